/*
 * Filters a stereo block with either two IIR filters in series or the morph filter, depending on
 * the type number. When the multiband split is on, only the middle band goes through the amplitude
 * modulation, the filter and the dry/wet mix, while the low and high bands wait in their own
 * buffers to be added back. The cutoff arrives in Hz, as a note or as an offset from the last note
 * played, and the two note forms are snapped to the enabled pitch classes. Edits to those switches
 * reach the audio code only as an atomic bit mask.
 */
#include "engine/nodes/ZRKVrexFilterNode.h"

#include <algorithm>
#include <limits>

#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "engine/nodes/ZRKMultibandSnapshot.h"
#include "engine/nodes/ZRKNodeBuses.h"
#include "filters/ZRKIIRDesign.h"
#include "filters/ZRKMorphFilterType.h"
#include "filters/ZRKSingleStageSeries.h"
#include "graph/ZRKNodeType.h"
#include "parameters/ZRKParameter.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    // These numbers index both values and the parameter rows, so the order must match the rows and
    // numRows must stay last.
    enum FilterRow { dryWetRow = 0, cutoffRow, resonanceRow, modeRow, spreadRow, morphRow, numRows };

    /** The morph filter's type for each of the node's types 6 to 23. */
    constexpr int morphTypes[] {
        // The position selects the filter: type 6 takes the first entry and type 8 the third,
        // bass. Reordering the list would change what an existing mode value plays.
        ZRKMorphFilterType::classic, ZRKMorphFilterType::crest, ZRKMorphFilterType::bass,
        ZRKMorphFilterType::shifty, ZRKMorphFilterType::transfer, ZRKMorphFilterType::scatter,
        ZRKMorphFilterType::variNotch, ZRKMorphFilterType::midVowel, ZRKMorphFilterType::lowVowel,
        ZRKMorphFilterType::phaser, ZRKMorphFilterType::lowpassPhaser, ZRKMorphFilterType::flutter,
        ZRKMorphFilterType::snarl, ZRKMorphFilterType::howl, ZRKMorphFilterType::overtone,
        ZRKMorphFilterType::lowpassScan, ZRKMorphFilterType::peakScan, ZRKMorphFilterType::bandpassScan
    };

    /** The pitch of A4 and its frequency. */
    constexpr float concertPitch = 69.0f, concertHz = 440.0f;

    /** The highest MIDI note. */
    constexpr int highestNote = 127;

    /** The amplitude modulation fades over this cutoff range (Hz), from 0 dB to the gain's floor. */
    constexpr float ampModFadeStartHz = 625.0f, ampModFadeEndHz = 10000.0f;

    /** The amplitude modulation's gain floor and the start of its fade. */
    constexpr float ampModMinDecibels = -90.0f, ampModFadeStartDecibels = -78.0f;

    /** Each band gain mutes at -24 dB and fades in over the 12 dB above. */
    constexpr float bandMinDecibels = -24.0f, bandFadeStartDecibels = -12.0f;

    /** The peak type's gain: 1.25 dB at the lowest resonance (0.707), 16 dB at the highest (6). */
    constexpr float peakBaseDecibels = 1.25f, peakDecibelRange = 14.75f, lowestResonance = 0.707f, resonanceRange = 5.293f;

    /** The two peaks' Q as fractions of the resonance, and the dual notch's frequency factors. */
    constexpr float peakQA = 0.5f, peakQB = 0.25f, dualNotchLow = 0.5f, dualNotchHigh = 2.0f;

    // Bit n stands for pitch class n, so classes 0 and 7 give 1 + 128 = 129. The entry after the
    // last pitch class, which holds the link switch, is left out.
    constexpr std::uint32_t maskOf (const ZRKPitchSnapSet& set) noexcept
    {
        std::uint32_t mask = 0;

        for (size_t pitchClass = 0; pitchClass < ZRKPitchSnapSet::numPitchClasses; ++pitchClass)
            if (set.noteEnabled[pitchClass])
                mask |= 1u << pitchClass;

        return mask;
    }

    float noteToHz (float note) noexcept
    {
        // Twelve notes double the frequency: note 81 gives 880 Hz.
        return concertHz * std::pow (2.0f, (note - concertPitch) / 12.0f);
    }
}

ZRKVrexFilterNode::ZRKVrexFilterNode (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorNodeBase (ZRKVrexNodeId::filter, ZRKNodeType::filter, makeNodeBuses<BusesProperties> (ZRKVrexNodeId::filter), processorInterface)
{
    for (auto& gain : bandGains)
    {
        // These replace ZRKGain's own range. At -18 dB the fade factor is (-18 + 24) / 12 = 0.5,
        // so the gain is about 0.063 instead of 0.126.
        gain.minDecibels = bandMinDecibels;
        gain.fadeStartDecibels = bandFadeStartDecibels;
    }

    // Each prepared stream starts at the first block's settings, without a ramp from where prepare leaves them.
    iirFilterA.startsAtFirstTargets = true;
    iirFilterB.startsAtFirstTargets = true;
    morphFilter.startsAtFirstTargets = true;
    dryWet.startsAtFirstTargets = true;
    ampModGain.startsAtFirstTargets = true;
    bandSplitter.startsAtFirstTargets = true;

    for (auto& gain : bandGains)
        gain.startsAtFirstTargets = true;

    // NaN marks an entry that _snap has still to work out. No note number can be mistaken for it.
    snapCache.fill (std::numeric_limits<float>::quiet_NaN());
    // Binds ampModLevel and multibandFilter to the node state, which processBlock relies on.
    initialiseNodeState();
}

ZRKVrexFilterNode::~ZRKVrexFilterNode() = default;

//==============================================================================
void ZRKVrexFilterNode::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    ZRKProcessorNodeBase::prepareToPlay (sampleRate, maximumBlockSize);
    const auto rate = static_cast<float> (sampleRate);
    const auto maximumBlock = static_cast<float> (maximumBlockSize);

    iirFilterA.prepare (rate, maximumBlock);
    iirFilterB.prepare (rate, maximumBlock);
    morphFilter.prepare (rate, maximumBlock);
    dryWet.prepare (rate, maximumBlock);
    ampModOscillator.prepare (rate, maximumBlock);
    ampModOscillator.singleShape = true;
    ampModGain.prepare (rate, maximumBlock);
    ampModGain.minDecibels = ampModMinDecibels;
    ampModGain.fadeStartDecibels = ampModFadeStartDecibels;
    bandSplitter.prepare (rate, maximumBlock);

    for (auto& gain : bandGains)
        gain.prepare (rate, maximumBlock);

    // processBlock writes the outer bands here through raw pointers, so a block must not be longer
    // than maximumBlockSize.
    for (auto* band : { &lowBandBuffer, &highBandBuffer })
    {
        band->setSize (2, maximumBlockSize);
        band->clear();
    }

    resetVoices();
}

void ZRKVrexFilterNode::resetProcessingState()
{
    // Clears the filters and the splitter only. The dry/wet mix, the gains and the amplitude
    // modulation's oscillator carry on as they were.
    iirFilterA.clearState();
    iirFilterB.clearState();
    morphFilter.clearSectionStates();
    bandSplitter.clearState();
}

//==============================================================================
void ZRKVrexFilterNode::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedLock lock (getCallbackLock());

    if (! beginBlock (buffer))
        return;

    const auto numSamples = buffer.getNumSamples();
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    filterType = juce::roundToInt (values[modeRow]);

    const auto* cutoffParameter = getParameterHandler().getParameter (cutoffRow);
    // Without a parameter to ask, the cutoff value is taken as Hz.
    const auto mapping = cutoffParameter != nullptr ? cutoffParameter->getSelectedMappingIndex() : hertzMapping;

    // Notes that arrive under another mapping are not remembered, so after a switch to this one
    // the offset counts from the last note tracked before.
    if (mapping == semitoneOffsetMapping)
        _trackNotes (midi);

    const auto cutoff = cutoffHz (values[cutoffRow], mapping);
    // The entry now holds Hz instead of the row's value, so readRows must refill it before the
    // next conversion. Otherwise note 69 would become 440 and then be taken as note 440.
    values[cutoffRow] = cutoff;

    const auto multiband = ZRKMultibandSnapshot::read (getOwner());
    const bool split = multibandFilter.get() && multiband.active;
    // With multiband distortion or feedback on, the three bands are summed here without gains, and
    // solo has no effect.
    const bool applyBandGains = ! (multiband.distortion || multiband.feedback);
    auto* lowLeft = lowBandBuffer.getWritePointer (0);
    auto* lowRight = lowBandBuffer.getWritePointer (1);
    auto* highLeft = highBandBuffer.getWritePointer (0);
    auto* highRight = highBandBuffer.getWritePointer (1);

    if (split)
    {
        bandSplitter.setCrossoverFrequencies (multiband.crossover1, multiband.crossover2);
        // The middle band goes back into left and right, so everything up to the final sum works
        // on that band alone.
        bandSplitter.processBlock (left, right, lowLeft, lowRight, left, right, highLeft, highRight, numSamples);
    }

    shownMix = values[dryWetRow];
    dryWet.setSmoothedTarget (0, values[dryWetRow]);
    // The dry copy is taken after the split and before the amplitude modulation. The dry part is
    // therefore the unmodulated middle band, and mixing cannot bring the outer bands in twice.
    dryWet.dryBuffer.copyFrom (0, 0, left, numSamples);
    dryWet.dryBuffer.copyFrom (1, 0, right, numSamples);

    if (const auto level = ampModLevel.get(); level > 0.0f)
        _modulateAmplitude (cutoff, level, left, right, numSamples);

    _filter (cutoff, left, right, numSamples);
    dryWet.process (left, right, numSamples);
    // This waits until the filters have run, so that a bad value from this block is removed before
    // the next one starts.
    _clearNonFiniteFilterState();
    _publishResponse();

    if (! split)
        return;

    if (applyBandGains)
    {
        for (size_t band = 0; band < bandGains.size(); ++band)
            bandGains[band].setGainDecibels (multiband.bandGainsDb[band]);

        // All three gains run even under solo, which keeps the outer bands' ramps moving while
        // they are not heard.
        bandGains[0].processBlock (lowLeft, lowRight, numSamples);
        bandGains[1].processBlock (left, right, numSamples);
        bandGains[2].processBlock (highLeft, highRight, numSamples);

        // Leaving before the sum keeps only the middle band in the buffer.
        if (multiband.solo)
            return;
    }

    juce::FloatVectorOperations::add (left, lowLeft, numSamples);
    juce::FloatVectorOperations::add (left, highLeft, numSamples);
    juce::FloatVectorOperations::add (right, lowRight, numSamples);
    juce::FloatVectorOperations::add (right, highRight, numSamples);
}

float ZRKVrexFilterNode::cutoffHz (float cutoffValue, int mapping) noexcept
{
    if (mapping == noteNumberMapping)
        return noteToHz (_snap (cutoffValue));

    // With note 60 tracked and an offset of 12, the pitch is 72, about 523.25 Hz if snapping
    // leaves it there. The limit keeps the sum within the MIDI notes.
    if (mapping == semitoneOffsetMapping)
        return noteToHz (_snap (juce::jlimit (0.0f, static_cast<float> (highestNote), static_cast<float> (trackedNote) + cutoffValue)));

    return cutoffValue;
}

void ZRKVrexFilterNode::_trackNotes (const juce::MidiBuffer& midi) noexcept
{
    // A note-on of any channel: status byte 0x9n, then the note and a velocity that is not 0.
    constexpr juce::uint8 statusKindMask = 0xf0, noteOnStatus = 0x90;
    constexpr int noteOnLength = 3;

    // The last note-on in the block wins. Note-offs are ignored, so the cutoff stays at the note
    // after its release.
    for (const auto metadata : midi)
    {
        const auto* data = metadata.data;

        if (metadata.numBytes >= noteOnLength && (data[0] & statusKindMask) == noteOnStatus && data[2] != 0)
            trackedNote = data[1];
    }
}

//==============================================================================
void ZRKVrexFilterNode::_refreshSnapCache() noexcept
{
    // Pairs with the release store in _publishNoteMask. The audio code rebuilds its own set from
    // the mask and so never reads noteLockSet while it is being edited.
    const auto mask = noteMask.load (std::memory_order_acquire);

    if (mask == audioNoteMask)
        return;

    audioNoteMask = mask;

    for (size_t pitchClass = 0; pitchClass < ZRKPitchSnapSet::numPitchClasses; ++pitchClass)
        audioSnapSet.noteEnabled[pitchClass] = (mask & (1u << pitchClass)) != 0;

    // The cached notes belong to the old mask and must go with it.
    snapCache.fill (std::numeric_limits<float>::quiet_NaN());
}

float ZRKVrexFilterNode::_snap (float pitch) noexcept
{
    _refreshSnapCache();

    // With no pitch class enabled the pitch keeps its fraction, so the cutoff can move smoothly
    // instead of in semitones.
    if (audioNoteMask == 0)
        return pitch;

    const auto rounded = std::round (pitch);

    // The cache is indexed by note number 0 to 127, so a pitch outside that range is worked out
    // each time.
    if (rounded < 0.0f || rounded > static_cast<float> (highestNote))
        return audioSnapSet.nearestEnabledNote (rounded);

    // Pitches that round to the same note share an entry: 61.3 and 60.8 both use entry 61.
    auto& cached = snapCache[static_cast<size_t> (rounded)];

    if (std::isnan (cached))
        cached = audioSnapSet.nearestEnabledNote (rounded);

    return cached;
}

//==============================================================================
void ZRKVrexFilterNode::_modulateAmplitude (float cutoff, float level, float* left, float* right, int numSamples) noexcept
{
    // A plain sine at the cutoff; the phase runs on from the previous block.
    ampModOscillator.rate = cutoff;
    ampModOscillator.shapeIndex = ZRKMorphingLFO::sine;
    ampModOscillator.mode = ZRKMorphingLFO::loop;
    ampModOscillator.morph = 0.0f;
    ampModOscillator.randomize = 0.0f;

    // The fade is 0 up to 625 Hz and 1 from 10 kHz. Halfway, at 5312.5 Hz, it is 0.5 and the
    // target is -45 dB. At the full -90 dB the gain is 0 and the modulation vanishes.
    const auto fade = (juce::jlimit (ampModFadeStartHz, ampModFadeEndHz, cutoff) - ampModFadeStartHz) / (ampModFadeEndHz - ampModFadeStartHz);
    ampModGain.setGainDecibels (ampModGain.minDecibels * fade);

    for (int i = 0; i < numSamples; ++i)
    {
        // Stretches the oscillator's 0..1 to -1..1, so the modulation both raises and lowers the
        // level.
        const auto s = 2.0f * ampModOscillator.getNextValue (1.0) - 1.0f;
        auto termLeft = std::abs (left[i]) * s * level;
        auto termRight = std::abs (right[i]) * s * level;
        ampModGain.processSample (termLeft, termRight);
        // Giving the term the sample's sign makes this a multiplication by 1 + s * level * gain.
        // For a sample of -0.5 with s 0.5, level 0.4 and gain 1, the term is 0.1 and the result
        // -0.6, which is -0.5 * 1.2.
        left[i] += left[i] >= 0.0f ? termLeft : -termLeft;
        right[i] += right[i] >= 0.0f ? termRight : -termRight;
    }
}

void ZRKVrexFilterNode::_filter (float cutoff, float* left, float* right, int numSamples) noexcept
{
    // An unknown type leaves the audio unfiltered. The check also keeps the index into morphTypes
    // within the table.
    if (filterType < 0 || filterType > lastType)
        return;

    const auto resonance = values[resonanceRow];
    const auto spread = values[spreadRow];

    if (filterType > lastIirType)
    {
        // Subtracting lastIirType + 1 makes the first morph type index 0.
        morphFilter.setParameters (morphTypes[filterType - lastIirType - 1], cutoff, resonance, spread, values[morphRow]);
        morphFilter.processBlock (left, right, numSamples);
        return;
    }

    switch (filterType)
    {
        // In this type and the next three both filters get the same settings, so running them in
        // series applies the same response twice.
        case 0:
            iirFilterA.setParameters (zrkLowpass, cutoff, resonance, spread, 0.0f);
            iirFilterB.setParameters (zrkLowpass, cutoff, resonance, spread, 0.0f);
            break;
        case 1:
            iirFilterA.setParameters (zrkHighpass, cutoff, resonance, spread, 0.0f);
            iirFilterB.setParameters (zrkHighpass, cutoff, resonance, spread, 0.0f);
            break;
        case 2:
            iirFilterA.setParameters (zrkBandpass, cutoff, resonance, spread, 0.0f);
            iirFilterB.setParameters (zrkBandpass, cutoff, resonance, spread, 0.0f);
            break;
        case 3:
            iirFilterA.setParameters (zrkNotch, cutoff, resonance, spread, 0.0f);
            iirFilterB.setParameters (zrkNotch, cutoff, resonance, spread, 0.0f);
            break;
        case 4:
            // The notches lie an octave below and above the cutoff: 1000 Hz gives 500 and 2000 Hz.
            iirFilterA.setParameters (zrkNotch, cutoff * dualNotchLow, resonance, spread, 0.0f);
            iirFilterB.setParameters (zrkNotch, cutoff * dualNotchHigh, resonance, spread, 0.0f);
            break;
        default:
        {
            // A resonance of 3.3535, the middle of the range, gives 1.25 + 7.375 = 8.625 dB. Each
            // filter gets this full gain, and their different Q values put a narrower peak on a
            // wider one.
            const auto gain = peakBaseDecibels + (resonance - lowestResonance) * peakDecibelRange / resonanceRange;
            iirFilterA.setParameters (zrkPeak, cutoff, resonance * peakQA, spread, gain);
            iirFilterB.setParameters (zrkPeak, cutoff, resonance * peakQB, spread, gain);
            break;
        }
    }

    // The cases above only set parameters; the audio of all IIR types passes through here.
    ZRKSingleStageSeries (iirFilterA, iirFilterB).processBlock (left, right, numSamples);
}

void ZRKVrexFilterNode::_clearNonFiniteFilterState() noexcept
{
    // A NaN or infinity that reached a filter would stay in its state for good: checked once a block.
    iirFilterA.clearStateIfNonFinite();
    iirFilterB.clearStateIfNonFinite();
    morphFilter.clearNonFiniteSectionStates();
    bandSplitter.clearNonFiniteState();
}

//==============================================================================
void ZRKVrexFilterNode::setNoteEnabled (int pitchClass, bool enabled)
{
    // The upper limit also shuts out the link switch, which sits at index numPitchClasses and is
    // changed through setLinkNotes.
    if (pitchClass < 0 || pitchClass >= ZRKPitchSnapSet::numPitchClasses)
        return;

    noteLockSet.noteEnabled[static_cast<size_t> (pitchClass)] = enabled;
    // Results cached for the old switches no longer hold. The node state is not written here;
    // writeNodeState does that.
    noteLockSet.cache.clear();
    _publishNoteMask();
}

void ZRKVrexFilterNode::setNoteStates (const NoteStates& states)
{
    if (! std::equal (states.begin(), states.end(), noteLockSet.noteEnabled.begin()))
    {
        noteLockSet.cache.clear();
        std::copy (states.begin(), states.end(), noteLockSet.noteEnabled.begin());
        _publishNoteMask();
    }

    auto& state = getNodeState();

    // Written even when no switch changed, so the state holds a property for each pitch class
    // afterwards.
    for (int pitchClass = 0; pitchClass < ZRKPitchSnapSet::numPitchClasses; ++pitchClass)
        state.setProperty (noteId (pitchClass), noteLockSet.noteEnabled[static_cast<size_t> (pitchClass)], nullptr);
}

ZRKNoteLockTarget::NoteStates ZRKVrexFilterNode::getNoteStates() const
{
    NoteStates states {};
    std::copy_n (noteLockSet.noteEnabled.begin(), states.size(), states.begin());
    return states;
}

void ZRKVrexFilterNode::setLinkNotes (bool link)
{
    // The link switch shares the array with the pitch classes but is not part of the mask, so
    // nothing needs publishing to the audio code.
    noteLockSet.noteEnabled[ZRKPitchSnapSet::numPitchClasses] = link;
    getNodeState().setProperty (linkNotesId, link, nullptr);
}

void ZRKVrexFilterNode::_publishResponse() noexcept
{
    ZRKMorphResponseSnapshot::Values published;
    published.type = filterType;
    published.sampleRate = static_cast<float> (getSampleRate());
    // For a morph type these are the coefficients left from earlier, because _filter returns
    // without touching the IIR filters. Only the type tells whether they describe the current
    // sound.
    published.left[0] = iirFilterA.coefficientsLeft;
    published.left[1] = iirFilterB.coefficientsLeft;
    published.right[0] = iirFilterA.coefficientsRight;
    published.right[1] = iirFilterB.coefficientsRight;
    iirResponse.publish (published);
    publishedMix.store (shownMix, std::memory_order_relaxed);
}

void ZRKVrexFilterNode::_publishNoteMask() noexcept
{
    // The whole set travels in one atomic word, so the audio code cannot see a half-finished edit.
    noteMask.store (maskOf (noteLockSet), std::memory_order_release);
}

void ZRKVrexFilterNode::writeNodeState()
{
    auto& state = getNodeState();

    for (int pitchClass = 0; pitchClass < ZRKPitchSnapSet::numPitchClasses; ++pitchClass)
        state.setProperty (noteId (pitchClass), noteLockSet.noteEnabled[static_cast<size_t> (pitchClass)], nullptr);

    state.setProperty (linkNotesId, noteLockSet.noteEnabled[ZRKPitchSnapSet::numPitchClasses], nullptr);

    if (auto* session = getOwner()->getSessionState())
    {
        // Reading the flag and writing it back keeps its value and creates it as false where it
        // was missing.
        const bool noteLock = session->getTree().getProperty (noteLockFilterId, false);
        session->getTree().setProperty (noteLockFilterId, noteLock, nullptr);
    }
}

void ZRKVrexFilterNode::beforeStateLoad()
{
    // Kept before the load replaces the property, so that readNodeState can put it back when the
    // multiband lock is on.
    rememberedMultibandFilter = getNodeState().getProperty (ZRKVrexFilterNodeNames::get().multibandFilter, true);
}

void ZRKVrexFilterNode::readNodeState (bool ignoreLocks)
{
    auto& state = getNodeState();
    auto* session = getOwner()->getSessionState();
    const auto sessionFlag = [session] (const juce::Identifier& key)
    {
        // Without a session the locks count as off.
        return session != nullptr && static_cast<bool> (session->getTree().getProperty (key, false));
    };

    if (ignoreLocks || ! sessionFlag (noteLockFilterId))
    {
        auto loaded = noteLockSet;

        // A missing property reads as off. A state without note properties therefore gives an
        // empty mask, which turns snapping off.
        for (int pitchClass = 0; pitchClass < ZRKPitchSnapSet::numPitchClasses; ++pitchClass)
            loaded.noteEnabled[static_cast<size_t> (pitchClass)] = state.getProperty (noteId (pitchClass), false);

        // The masks are compared so that an unchanged set keeps its cache. They do not cover the
        // link switch, which is set separately below.
        if (maskOf (loaded) != maskOf (noteLockSet))
        {
            noteLockSet.cache.clear();
            noteLockSet.noteEnabled = loaded.noteEnabled;
            _publishNoteMask();
        }

        setLinkNotes (state.getProperty (linkNotesId, false));
    }
    else
    {
        // With the lock on, the current switches overwrite the loaded ones in the state, so both
        // agree again.
        writeNodeState();
    }

    const auto& names = ZRKVrexFilterNodeNames::get();
    // Passing through float stores exactly the value the audio code uses: 0.1 becomes about
    // 0.1000000015. A missing property becomes 0.
    const auto level = static_cast<float> (static_cast<double> (state.getProperty (names.ampModLevel, 0.0)));
    state.setProperty (names.ampModLevel, static_cast<double> (level), nullptr);

    const bool splitMiddle = state.getProperty (names.multibandFilter, true);
    state.setProperty (names.multibandFilter, splitMiddle, nullptr);

    // Must follow the write above, which would otherwise replace the remembered setting with the
    // loaded one.
    if (! ignoreLocks && sessionFlag (multibandLockId))
        state.setProperty (names.multibandFilter, rememberedMultibandFilter, nullptr);

    restoreParameterValueTypes();
}

void ZRKVrexFilterNode::initialiseNodeState()
{
    auto& state = getNodeState();
    const auto& names = ZRKVrexFilterNodeNames::get();
    state.setProperty (names.ampModLevel, static_cast<double> (ZRKVrexFilterNodeNames::defaultAmpModLevel), nullptr);
    // The cached value follows the property from here on, so a level written by readNodeState
    // reaches processBlock without another call.
    ampModLevel.referTo (state, names.ampModLevel, ZRKVrexFilterNodeNames::defaultAmpModLevel);
    state.setProperty (names.multibandFilter, ZRKVrexFilterNodeNames::defaultMultibandFilter, nullptr);
    multibandFilter.referTo (state, names.multibandFilter, ZRKVrexFilterNodeNames::defaultMultibandFilter);
}

//==============================================================================
void ZRKVrexFilterNode::readRows (const ZRKRowReader& read)
{
    // Stores the values as they come; processBlock rounds the mode and converts the cutoff.
    for (int row = 0; row < numRows; ++row)
        values[static_cast<size_t> (row)] = read (row);
}
