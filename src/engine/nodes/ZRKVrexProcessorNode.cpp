/*
 * Distorts a stereo block through a chain of stages, with an optional delay behind it and an
 * optional split into three bands around either. Each block first turns the row values that
 * readRows stored in blockParameters, plus the mirrored node state, into settings for the stages,
 * delay and bands, then processes the audio between upsampling and downsampling. Split and
 * recombine points depend on flags that _configureBands sets, so it has to run before the audio
 * steps. Node state, note locks and host notifications are handled off the audio thread, which
 * receives them through atomics. A second set of stages follows the published settings for
 * display.
 */
#include "engine/nodes/ZRKVrexProcessorNode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/nodes/ZRKVrexFilterNode.h"
#include "engine/nodes/ZRKVrexInputNode.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKAudioThread.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "dsp/ZRKVectorClones.h"
#include "graph/ZRKNodeType.h"
#include "parameters/ZRKParameter.h"
#include "tables/ZRKNodeChannelMaps.h"
#include "tables/ZRKValueTypeNames.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

namespace
{
    // One over the square root of two. The allpass sections in _configureBands use it so that
    // their phase follows the crossovers they stand in for.
    constexpr float butterworthQ = 0.70710677f;
    constexpr float highestCrossover = 22050.0f;  // Hz
    // A band's fade begins 12 dB above this floor, so without any drive it runs from -12 dB down
    // to -24 dB.
    constexpr float bandGainFloorDecibels = -24.0f;
    constexpr float bandGainFadeWidthDecibels = 12.0f;
    // Half the trim is taken back after the stages: a trim of +12 dB gives -6 dB here, so 6 dB of
    // it remains in the level.
    constexpr float trimCompensationRatio = -0.5f;
    constexpr float feedbackDriveReduction = 0.125f;
    // A linked shape change or a new tail length reaches the host up to about 33 ms after the
    // block that caused it, later if the message thread is busy.
    constexpr int shapeLinkPollHz = 30;

    // The input gate: an expander at -54 dB, ratio 16, on each channel on its own.
    constexpr float gateAttackSeconds = 0.0125f;
    constexpr float gateReleaseSeconds = 0.025f;
    constexpr float gateThresholdDecibels = -54.0f;
    constexpr float gateRatio = 16.0f;

    /** Samples the gate runs at a time; its per-sample gains are not needed. */
    constexpr int gateChunkSize = 64;


    // Gives an invalid tree when there is no owner or no session, so callers test isValid before
    // they write. A ValueTree refers to shared data, so setting a property on the returned copy
    // changes the session itself.
    juce::ValueTree sessionTree (ZRKProcessorInterface* owner)
    {
        auto* session = owner != nullptr ? owner->getSessionState() : nullptr;
        return session != nullptr ? session->getTree() : juce::ValueTree();
    }

    // Pitch class 3 gives NOTE_3. Building an Identifier goes through the string pool, so this
    // belongs in the message-thread methods and not in a block.
    juce::Identifier noteKey (int pitchClass)
    {
        return juce::Identifier ("NOTE_" + juce::String (pitchClass));
    }

    // Key of the link flag, which sits in noteEnabled right behind the pitch classes, at index
    // numPitchClasses.
    const juce::Identifier linkNotesId { "LINK_NOTES" };

    /** True when some sample pair is exactly silent on both sides; a flag per sample, so it vectorises. */
    ZRK_VECTOR_CLONES
    bool anyStereoSilence (const float* left, const float* right, int numSamples) noexcept
    {
        // The bitwise operators avoid a branch per sample. Negative zero compares equal to zero
        // and counts as silent; a NaN does not.
        int silent = 0;

        for (int i = 0; i < numSamples; ++i)
            silent |= (left[i] == 0.0f) & (right[i] == 0.0f) ? 1 : 0;

        return silent != 0;
    }

    /**
        Flags (1) the samples whose count of stages run equals stage and that are not exactly silent
        on both sides: those still in the chain at that stage. A flag per sample, so it vectorises.
    */
    void markStillRunning (std::uint8_t* __restrict stillRunning, const std::uint8_t* __restrict stagesRun, int stage,
                           const float* left, const float* right, int numSamples) noexcept
    {
        // At stage 2 a sample with a count of 2 and any sound is flagged 1. One with a count of 1
        // dropped out earlier and stays 0 even though its index is still visited.
        for (int i = 0; i < numSamples; ++i)
            stillRunning[i] = (stagesRun[i] == stage) & ! ((left[i] == 0.0f) & (right[i] == 0.0f)) ? 1 : 0;
    }

    /** The index of the first flag equal to value from start on, or numSamples when there is none. */
    int findFlag (const std::uint8_t* flags, std::uint8_t value, int start, int numSamples) noexcept
    {
        // The loop over runs calls this with start equal to numSamples once a run reaches the end
        // of the chunk; returning numSamples is what ends that loop.
        if (start >= numSamples)
            return numSamples;

        // A byte search works for both values because markStillRunning writes exactly 0 or 1.
        const auto* found = static_cast<const std::uint8_t*> (std::memchr (flags + start, value, static_cast<size_t> (numSamples - start)));
        return found != nullptr ? static_cast<int> (found - flags) : numSamples;
    }

    /** The gain between stages while every sample runs every stage: each stage sees the last one's output inverted. */
    constexpr float stageInversion = -1.0f;

    /**
        Both channels times gain, as a multiplication (as juce::FloatVectorOperations::negate
        inverts), so that a NaN keeps its sign and a denormal follows the denormal mode.
    */
    ZRK_VECTOR_CLONES
    void multiplyStereo (float* __restrict left, float* __restrict right, float gain, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            left[i] *= gain;
            right[i] *= gain;
        }
    }

    /** Flips the sign of both channels' samples (NaNs and denormals included, bit for bit). */
    void invertStereo (float* __restrict left, float* __restrict right, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            left[i] = -left[i];
            right[i] = -right[i];
        }
    }
}

// Runs while the base class is still being constructed, so it takes what it needs from the channel
// maps and touches no member. A missing map or a channel count of zero leaves that bus out.
juce::AudioProcessor::BusesProperties ZRKVrexProcessorNode::_makeBuses()
{
    juce::AudioProcessor::BusesProperties buses;
    const auto* maps = ZRKNodeChannelMaps::forNodeId (ZRKVrexNodeId::processor);

    // withInput returns a changed copy instead of altering the object, hence the assignment back
    // to buses.
    if (maps != nullptr && maps->getNumInputChannels() > 0)
        buses = buses.withInput ("In", juce::AudioChannelSet::discreteChannels (maps->getNumInputChannels()), true);

    if (maps != nullptr && maps->getNumOutputChannels() > 0)
        buses = buses.withOutput ("Out", juce::AudioChannelSet::discreteChannels (maps->getNumOutputChannels()), true);

    return buses;
}

ZRKVrexProcessorNode::ZRKVrexProcessorNode (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorNodeBase (ZRKVrexNodeId::processor, ZRKNodeType::distortion, _makeBuses(), processorInterface)
{
    for (auto& gain : bandGains)
    {
        // The middle band keeps these limits. For the two outer bands _configureBands moves them
        // down by the input drive whenever multiband is active.
        gain.minDecibels = bandGainFloorDecibels;
        gain.fadeStartDecibels = bandGainFloorDecibels + bandGainFadeWidthDecibels;
    }

    // Trims, band gains and crossovers start each prepared stream at the levels of its first
    // block, not with a ramp from where prepare leaves them.
    for (auto* gain : { &trimGain, &trimCompensationGain, &bandGains[0], &bandGains[1], &bandGains[2] })
        gain->startsAtFirstTargets = true;

    splitter.startsAtFirstTargets = true;
    refilter.startsAtFirstTargets = true;

    oversampler.factorExponent = 1;
    // Binds the atomic mirrors that processBlock reads to the node state, so it has to happen
    // before any block runs.
    initialiseNodeState();

    // The value-type names the blocks compare against are built here, on the message thread: the
    // first block must not be the one that creates them (the heap and the string pool).
    ZRKValueTypeNames::get();

    // Started last, so the callback finds the node's state and limits already set up.
    startTimerHz (shapeLinkPollHz);
}

ZRKVrexProcessorNode::~ZRKVrexProcessorNode()
{
    // Stopped before any member is destroyed, so that no callback can reach a half-destroyed node.
    stopTimer();
}

//==============================================================================
void ZRKVrexProcessorNode::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    ZRKProcessorNodeBase::prepareToPlay (sampleRate, maximumBlockSize);

    // The gate works on the host's buffer ahead of upsampling, so its detectors need the host rate
    // and not the oversampled one.
    const auto hostRate = static_cast<float> (sampleRate);
    for (auto* detector : { &inputGate.leftDetector, &inputGate.rightDetector })
    {
        detector->sampleRate = hostRate;
        detector->envelope = detector->resetValue;
    }

    inputGate.curve = expanderCurve;
    inputGate.stereoLinked = false;
    inputGate.setParameters (gateAttackSeconds, gateReleaseSeconds, gateThresholdDecibels, gateRatio, 0.0f);

    // Prepared ahead of the parts below because its result decides their rate and block size. If
    // it is active and reports 96000 Hz and 1024 samples for a host at 48000 Hz and 512, the
    // stages, bands, delay and gains are all prepared for 96000 Hz and 1024.
    oversampler.prepare (hostRate, static_cast<float> (maximumBlockSize));
    const auto rate = oversampler.isActive() ? static_cast<float> (oversampler.oversampledRate) : hostRate;
    const auto workBlockSize = oversampler.isActive() ? oversampler.oversampledBlockSize : maximumBlockSize;
    const auto block = static_cast<float> (workBlockSize);

    for (auto& stage : stages)
        stage.prepare (rate, block);

    splitter.prepare (rate, block);
    refilter.prepare (rate, block);
    // Allocated here so that splitting a block needs no memory. processBlock limits its length to
    // these sizes.
    lowBandBuffer.setSize (2, workBlockSize, false, true, false);
    highBandBuffer.setSize (2, workBlockSize, false, true, false);
    // setSize does nothing when the size is unchanged, so the clearing is needed to drop what an
    // earlier stream left behind.
    lowBandBuffer.clear();
    highBandBuffer.clear();

    for (auto& gain : bandGains)
        gain.prepare (rate, block);

    feedbackStage.prepare (rate, block);
    delay.prepare (rate, block);
    trimGain.prepare (rate, block);
    trimCompensationGain.prepare (rate, block);

    constexpr double latencyRounding = 1.5e-8;
    // The host takes whole samples, so a fractional latency is rounded to the nearest: 10.25
    // becomes 10 and 10.75 becomes 11. Without oversampling the node reports none.
    const auto latency = oversampler.isActive()
                             ? static_cast<int> (std::lround (static_cast<double> (oversampler.getLatencySamples()) + latencyRounding))
                             : 0;

    if (latency != getLatencySamples())
        setLatencySamples (latency);

    resetVoices();
}

// Settings come first and audio second. The steps are order dependent: the shape link may rewrite
// a row that the stages and delay read, and the band flags decide where the signal is split and
// put back together.
void ZRKVrexProcessorNode::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // JUCE's callback lock is re-entrant, so a caller on the same thread that already holds it
    // does not block here.
    const juce::ScopedLock lock (getCallbackLock());

    if (! beginBlock (buffer))
        return;

    // Everything below writes to channels 0 and 1 and needs at least one sample.
    if (buffer.getNumChannels() < 2 || buffer.getNumSamples() == 0)
        return;

    // The later casts to int cut off the fraction, so a row that arrives as 2.9999998 would select
    // algorithm 2. Rounding once here makes it 3 for the gate test, the stages and the display
    // alike.
    blockParameters[positiveAlgorithmRow] = std::round (blockParameters[positiveAlgorithmRow]);
    blockParameters[negativeAlgorithmRow] = std::round (blockParameters[negativeAlgorithmRow]);

    // One polarity using the gated algorithm is enough to gate the input, and the gate then covers
    // the whole signal, not just that polarity.
    if (static_cast<int> (blockParameters[positiveAlgorithmRow]) == gatedAlgorithm
        || static_cast<int> (blockParameters[negativeAlgorithmRow]) == gatedAlgorithm)
    {
        auto* left = buffer.getWritePointer (0);
        auto* right = buffer.getWritePointer (1);
        float unusedGains[2][gateChunkSize];

        // The chunks match the fixed gain arrays on the stack. A block of 150 samples runs as 64,
        // 64 and 22, with the detectors' envelopes carrying on from one chunk to the next.
        for (int start = 0; start < buffer.getNumSamples(); start += gateChunkSize)
            inputGate.processBlock (left + start, right + start, unusedGains[0], unusedGains[1],
                                    std::min (gateChunkSize, buffer.getNumSamples() - start));
    }

    oversampler.upsample (buffer);
    auto& work = oversampler.workingBuffer;
    // The band buffers have the length fixed in prepareToPlay. Taking the shorter length keeps the
    // split from writing past them when a larger block arrives.
    const auto numSamples = std::min (work.getNumSamples(), lowBandBuffer.getNumSamples());
    auto* left = work.getWritePointer (0);
    auto* right = work.getWritePointer (1);

    trimGain.setGainDecibels (blockParameters[trimRow]);
    trimCompensationGain.setGainDecibels (trimCompensationRatio * blockParameters[trimRow]);

    // Modulation may carry the count outside the row's range.
    activeStageCount = juce::jlimit (1, maxStages, static_cast<int> (blockParameters[stageCountRow] + 1.0f));

    // Comes before the stages and the delay are configured, because it may replace one of the two
    // shape rows for this same block.
    if (blockParameters[shapeLinkRow] != 0.0f)
        _applyShapeLink (buffer);

    // Also sets up feedbackStage, which _configureDelay may hand to the delay right after.
    _configureStages();

    // The bypass is stored as a number: zero means the delay runs, any other value bypasses it.
    const auto delayOn = delayBypassed.get() == 0.0f;

    if (delayOn)
        _configureDelay (midi);

    // Relaxed order is enough since the tail stands alone: no other data is published along with
    // it. A bypassed delay contributes a tail of zero.
    tailSeconds.store (delayOn ? delay.getTailSeconds() : 0.0, std::memory_order_relaxed);

    // Sets the split and recombine flags tested below, and the filters and gains those steps use.
    _configureBands();

    // Splitting ahead of the trim leaves only the middle band in left and right, so the low and
    // high bands bypass the trim, the stages and the compensation.
    if (splitAtInput)
        _splitInto (left, right, numSamples, false);

    trimGain.processBlock (left, right, numSamples);
    _runStages (left, right, numSamples);
    trimCompensationGain.processBlock (left, right, numSamples);

    // With the bands around the distortion only, they are put together here so that the delay
    // receives the full signal.
    if (recombineBeforeDelay)
        _recombine (left, right, numSamples);

    // Here the full signal has been distorted, and the split keeps the outer bands out of the
    // delay.
    if (splitBeforeDelay)
        _splitInto (left, right, numSamples, false);

    if (delayOn)
        delay.processBlock (left, right, numSamples);

    if (recombineAfterDelay)
        _recombine (left, right, numSamples);

    if (splitAtEnd)
    {
        // No _recombine follows on this route, so the middle gain is applied during the split. The
        // refilter setting has no effect here.
        _splitInto (left, right, numSamples, true);

        if (! multibandSolo)
            _addOuterBands (left, right, numSamples);
    }

    // Checked after the last use of the filters, so a bad value that entered them in this block is
    // gone before the next one.
    if (multibandActive)
        _clearNonFiniteBandFilters();

    oversampler.downsample (buffer);
}

void ZRKVrexProcessorNode::_clearNonFiniteBandFilters() noexcept
{
    // A NaN or infinity that reached a band filter would stay in its state for good.
    splitter.clearNonFiniteState();
    refilter.clearNonFiniteState();
}

//==============================================================================
void ZRKVrexProcessorNode::_applyShapeLink (const juce::AudioBuffer<float>& buffer) noexcept
{
    auto& handler = getParameterHandler();
    auto* positive = handler.getParameter (positiveShapeRow);
    auto* negative = handler.getParameter (negativeShapeRow);

    if (positive == nullptr || negative == nullptr)
        return;

    // With a memory of 0.2 and 0.2, moving the positive shape to 0.5 copies 0.5 to the negative
    // one; moving only the negative shape to 0.7 copies 0.7 to the positive one. If neither moved
    // since the memory was taken, two different values stay different. If both moved to the same
    // value, nothing needs copying.
    const auto positiveValue = positive->getValue();
    const auto negativeValue = negative->getValue();
    auto linkedRow = -1;

    // When both moved, the positive shape wins.
    if (positiveValue != linkMemory[0])
        linkedRow = negativeValue != positiveValue ? negativeShapeRow : -1;
    else if (negativeValue != linkMemory[1])
        linkedRow = positiveShapeRow;

    if (linkedRow >= 0)
    {
        // The copy takes effect in this block, whatever the message thread does (an offline
        // render may not let it run); only telling the host waits for it.
        auto* linked = handler.getParameter (linkedRow);
        linked->setValue (linkedRow == negativeShapeRow ? positiveValue : negativeValue);
        // blockParameters holds what a row reader gives, not the parameter's raw value, so the
        // changed row is read again instead of copied across.
        blockParameters[static_cast<size_t> (linkedRow)] = ZRKRowReader (handler, ZRKRowReader::Source::block, &buffer) (linkedRow);
        // Each row has its own bit, and fetch_or keeps one already waiting. Several changes
        // between two timer ticks therefore merge into a single notification per row.
        pendingLinkNotifications.fetch_or (_linkNotificationBit (linkedRow));
    }

    // Read back after the copy, so that the value just written is not taken for a new move in the
    // next block.
    linkMemory = { positive->getValue(), negative->getValue() };
}

void ZRKVrexProcessorNode::timerCallback()
{
    // Reading and clearing in one step loses nothing: a bit that the audio thread sets afterwards
    // waits for the next tick.
    const auto pending = pendingLinkNotifications.exchange (0);

    // The listeners get the value the parameter has now, which may be newer than the one that set
    // the bit.
    for (auto row : { positiveShapeRow, negativeShapeRow })
        if ((pending & _linkNotificationBit (row)) != 0)
            if (auto* parameter = getParameterHandler().getParameter (row))
                parameter->sendValueChangedMessageToListeners (parameter->getValue());

    _tellHostOfTailChange();
}

void ZRKVrexProcessorNode::_tellHostOfTailChange()
{
    const auto tail = getTailLengthSeconds();

    // Exact comparison is enough because the question is just whether the value changed. A tail
    // that changes in many blocks is reported at most once per tick.
    if (tail == notifiedTailSeconds)
        return;

    notifiedTailSeconds = tail;
    auto* processor = getOwner() != nullptr ? getOwner()->getProcessor() : nullptr;

    // JUCE 7.0.5 has no detail for a tail change: the latency detail is the one that makes the
    // VST2 wrapper tell its host to read the processing details (tail included) again.
    if (processor != nullptr)
        processor->updateHostDisplay (juce::AudioProcessor::ChangeDetails().withLatencyChanged (true));
}

void ZRKVrexProcessorNode::_configureStages() noexcept
{
    const auto stereoMode = static_cast<int> (blockParameters[stereoModeRow]);
    const auto crossfade = blockParameters[blendModeRow] != 0.0f;
    const auto positiveAlgorithm = static_cast<int> (blockParameters[positiveAlgorithmRow]);
    const auto negativeAlgorithm = static_cast<int> (blockParameters[negativeAlgorithmRow]);

    auto configure = [&] (ZRKVrexProcessor& stage)
    {
        // Blend is set as a smoothed target, so a change glides in, while the modes and algorithms
        // are handed over as they are.
        stage.stereoMode = stereoMode;
        stage.summerLeft.setSmoothedTarget (0, blockParameters[blendRow]);
        stage.summerRight.setSmoothedTarget (0, blockParameters[blendRow]);
        stage.summerLeft.smoothCrossfade = crossfade;
        stage.summerRight.smoothCrossfade = crossfade;
        stage.positiveBank.setAlgorithm (blockParameters[positiveShapeRow], positiveAlgorithm);
        stage.negativeBank.setAlgorithm (blockParameters[negativeShapeRow], negativeAlgorithm);
    };

    // Stages beyond the active count are configured too, so that raising the count brings in
    // stages that already have the current settings.
    for (auto& stage : stages)
        configure (stage);

    configure (feedbackStage);

    _publishDisplaySettings (blockParameters, activeStageCount, stages[0].getSampleRate(), static_cast<float> (getBlockSize()));
    // The release store comes after the values above and pairs with the acquire load in
    // updateDisplayStages: a reader that sees ready also sees values at least as new as the first
    // block's.
    displaySettings.ready.store (true, std::memory_order_release);
}

// Both the audio thread and the display path publish through here. Each field is atomic on its
// own, so a reader can meet values from two successive blocks, which at worst shows in one drawing
// of the display.
void ZRKVrexProcessorNode::_publishDisplaySettings (const std::array<float, numRows>& rows, int stageCount, float sampleRate, float stageBlockSize) noexcept
{
    displaySettings.positiveAlgorithm.store (static_cast<int> (rows[positiveAlgorithmRow]), std::memory_order_relaxed);
    displaySettings.negativeAlgorithm.store (static_cast<int> (rows[negativeAlgorithmRow]), std::memory_order_relaxed);
    displaySettings.positiveAmount.store (rows[positiveShapeRow], std::memory_order_relaxed);
    displaySettings.negativeAmount.store (rows[negativeShapeRow], std::memory_order_relaxed);
    displaySettings.blend.store (rows[blendRow], std::memory_order_relaxed);
    displaySettings.crossfade.store (rows[blendModeRow] != 0.0f, std::memory_order_relaxed);
    displaySettings.stageCount.store (stageCount, std::memory_order_relaxed);
    displaySettings.trimDb.store (rows[trimRow], std::memory_order_relaxed);
    displaySettings.sampleRate.store (sampleRate, std::memory_order_relaxed);
    displaySettings.blockSize.store (stageBlockSize, std::memory_order_relaxed);
}

void ZRKVrexProcessorNode::_publishParameterDisplaySettings()
{
    auto& handler = getParameterHandler();
    // Rows without a parameter, or beyond the handler's count, keep this zero.
    std::array<float, numRows> rows {};

    for (int row = 0; row < std::min (static_cast<int> (numRows), handler.getNumRows()); ++row)
        if (auto* parameter = handler.getParameter (row))
            rows[static_cast<size_t> (row)] = parameter->getPlainValue();

    // Same rounding and stage count rule as in processBlock, so the display does not jump when the
    // first block takes over. A stage count row of 2 means three stages.
    rows[positiveAlgorithmRow] = std::round (rows[positiveAlgorithmRow]);
    rows[negativeAlgorithmRow] = std::round (rows[negativeAlgorithmRow]);
    const auto stageCount = juce::jlimit (1, maxStages, static_cast<int> (rows[stageCountRow] + 1.0f));
    // The node's own rate and block size belong to whichever thread prepares it: stand-ins serve
    // until the first block publishes the real ones.
    _publishDisplaySettings (rows, stageCount, unpreparedDisplayRate, static_cast<float> (unpreparedDisplayBlockSize));
}

// Works on displayStages alone, so drawing the curve never disturbs the state of the stages that
// process audio. What it needs from them comes through the published atomics.
bool ZRKVrexProcessorNode::updateDisplayStages()
{
    // Until the first block the parameters' own values stand in for the block's.
    if (! displaySettings.ready.load (std::memory_order_acquire))
        _publishParameterDisplaySettings();

    const auto rate = displaySettings.sampleRate.load (std::memory_order_relaxed);

    if (rate != displayStagesRate)
    {
        displayStagesRate = rate;

        for (auto& stage : displayStages)
        {
            stage.prepare (rate, displaySettings.blockSize.load (std::memory_order_relaxed));
            // The curve should show the settings themselves, not a ramp on the way to them.
            stage.disableSmoothing();
        }
    }

    for (auto& stage : displayStages)
    {
        stage.stereoMode = ZRKVrexProcessor::stereo;
        // Slot 0 is the blend, the same one _configureStages sets as a target; here it jumps
        // straight to its value.
        stage.summerLeft.smoothedValues[0].setValueImmediately (displaySettings.blend.load (std::memory_order_relaxed));
        stage.summerRight.smoothedValues[0].setValueImmediately (displaySettings.blend.load (std::memory_order_relaxed));
        stage.summerLeft.smoothCrossfade = displaySettings.crossfade.load (std::memory_order_relaxed);
        stage.summerRight.smoothCrossfade = stage.summerLeft.smoothCrossfade;
        stage.positiveBank.setAlgorithm (displaySettings.positiveAmount.load (std::memory_order_relaxed),
                                         displaySettings.positiveAlgorithm.load (std::memory_order_relaxed));
        stage.negativeBank.setAlgorithm (displaySettings.negativeAmount.load (std::memory_order_relaxed),
                                         displaySettings.negativeAlgorithm.load (std::memory_order_relaxed));
        stage.resetDegradationHold();
    }

    return true;
}

void ZRKVrexProcessorNode::_configureDelay (const juce::MidiBuffer& midi) noexcept
{
    const auto distortFeedback = blockParameters[distortFeedbackRow] != 0.0f;
    auto driveScale = 1.0f;

    if (distortFeedback)
    {
        // Maps a blend of -1 to 1 onto 0 to 1: at -1 the positive shape alone counts, at 1 the
        // negative one, and at 0 each counts half.
        const auto w = (blockParameters[blendRow] + 1.0f) * 0.5f;
        // More shape means less drive into the feedback. With a blend of 0, a positive shape of
        // 0.8 and a negative one of 0.4 average to 0.6, giving 1 - 0.125 * 0.6 = 0.925.
        driveScale = 1.0f - feedbackDriveReduction * ((1.0f - w) * blockParameters[positiveShapeRow] + w * blockParameters[negativeShapeRow]);
    }

    // A null stage switches the feedback distortion off, and the scale is then 1.
    delay.setFeedbackDistortion (distortFeedback ? &feedbackStage : nullptr, driveScale);

    auto* timeParameter = getParameterHandler().getParameter (delayTimeRow);
    const auto valueType = timeParameter != nullptr ? timeParameter->getSelectedMappingIndex() : 0;

    delay.setRampSeconds (ZRKDelay::rampSecondsForValueType (valueType));
    delay.setMixTarget (blockParameters[delayMixRow]);

    const auto& typeName = _findValueTypeName (timeParameter != nullptr ? timeParameter->getSelectedMapping().typeName : juce::String());
    // The block keeps its own note set and fills it from the published mask, so it never waits for
    // the message thread to release noteLockSetGuard. The acquire pairs with the release stores in
    // setNoteStates and readNodeState.
    blockNoteLockSet.setPitchClassMask (noteLockMask.load (std::memory_order_acquire));
    const auto seconds = noteTracker.resolveSeconds (blockParameters[delayTimeRow], valueType, typeName, midi, blockNoteLockSet,
                                                     static_cast<double> (getEffectiveBpm()));

    // Copied after resolveSeconds, so the delay gets the tracker's state from after this block's
    // MIDI.
    delay.noteLockActive = noteTracker.noteLockActive;
    delay.setTargets (blockParameters[delayFeedbackRow], blockParameters[delaySpreadRow], seconds);
    delay.setFilters (blockParameters[delayLowpassRow], blockParameters[delayHighpassRow]);
    // Any value other than ping-pong falls back to stereo, so the delay cannot be given a mode
    // outside these two.
    delay.mode = static_cast<int> (blockParameters[delayModeRow]) == ZRKDelay::pingPongMode ? ZRKDelay::pingPongMode : ZRKDelay::stereoMode;
}

// Returns a reference into the shared names and not to the argument, so it stays valid after the
// caller's string is gone. An empty or unknown name is treated as Time.
const juce::Identifier& ZRKVrexProcessorNode::_findValueTypeName (const juce::String& name) noexcept
{
    // Making an Identifier from a string goes through the string pool (a lock, maybe the heap): the
    // block compares against the shared names instead.
    const auto& names = ZRKValueTypeNames::get();

    for (const auto* candidate : { &names.NoteToMS, &names.Hz, &names.Time, &names.SyncRate, &names.SyncRateWhole,
                                   &names.SyncRateTriplet, &names.SyncRateDotted, &names.TimeInverted, &names.SyncRateZeroStart,
                                   &names.SyncRateInverted, &names.SyncRateWholeInverted, &names.SyncRateTripletInverted,
                                   &names.SyncRateDottedInverted })
        if (candidate->toString() == name)
            return *candidate;

    return names.Time;
}

// The mirrors are read one by one, so a snapshot taken during a state change may hold old and new
// values together. The crossovers are the stored ones, before the limits that _configureBands
// applies.
ZRKMultibandSnapshot ZRKVrexProcessorNode::getMultibandSnapshot() const noexcept
{
    ZRKMultibandSnapshot snapshot;
    snapshot.active = multibandActiveState.get();
    snapshot.solo = multibandSoloState.get();
    snapshot.distortion = multibandDistortionState.get();
    snapshot.feedback = multibandFeedbackState.get();
    snapshot.refilter = multibandRefilterState.get();
    snapshot.crossover1 = crossover1State.get();
    snapshot.crossover2 = crossover2State.get();
    snapshot.bandGainsDb[0] = band1GainState.get();
    snapshot.bandGainsDb[1] = band2GainState.get();
    snapshot.bandGainsDb[2] = band3GainState.get();
    return snapshot;
}

void ZRKVrexProcessorNode::_configureBands() noexcept
{
    auto* graph = getOwner() != nullptr ? getOwner()->getGraphManager() : nullptr;
    auto* filterNode = graph != nullptr ? graph->getNodeForId (ZRKVrexNodeId::filter) : nullptr;

    // The mirrors are copied once per block. If the state changes halfway through, the split and
    // the recombine of this block still follow the same settings.
    multibandActive = multibandActiveState.get();
    multibandRefilter = multibandRefilterState.get();
    multibandSolo = multibandSoloState.get();
    multibandDistortion = multibandDistortionState.get();
    multibandFeedback = multibandFeedbackState.get();
    // Stays null when there is no filter node or it has another type; the bands are then not left
    // to it.
    const auto* filter = dynamic_cast<const ZRKVrexFilterNode*> (filterNode);
    filterTakesBands = filter != nullptr && filter->multibandFilter.get();

    // While multiband is active, distortion and feedback choose the route. Both on: split at the
    // input, recombine after the delay. Distortion only: recombine before the delay. Feedback
    // only: split before the delay, recombine after it. Neither: split at the end, unless the
    // filter node takes the bands. No combination splits or recombines twice, which matters
    // because there is one pair of band buffers.
    splitAtInput = multibandActive && multibandDistortion;
    splitBeforeDelay = multibandActive && ! multibandDistortion && multibandFeedback;
    recombineBeforeDelay = multibandActive && multibandDistortion && ! multibandFeedback;
    recombineAfterDelay = multibandActive && multibandFeedback;
    // filter is dereferenced only when filterTakesBands is true, which already implies that it is
    // not null. A bypassed filter node leaves the splitting to this node.
    splitAtEnd = multibandActive && ! multibandDistortion && ! multibandFeedback
                 && (! filterTakesBands || filter->isNodeBypassed());

    // The flags above are all false by now, so no band filter or band gain runs and their settings
    // can stay as they are.
    if (! multibandActive)
        return;

    const auto low = crossover1State.get();
    auto high = crossover2State.get();
    // Keeps the crossovers at least an octave apart: 300 and 400 Hz become 300 and 600 Hz. With
    // 300 and 30000 Hz the upper one is limited to 22050 Hz.
    high = high < 2.0f * low ? 2.0f * low : std::min (high, highestCrossover);
    highCrossover = high;

    // The low band never passes through the upper crossover, so an allpass at that frequency gives
    // it the matching phase shift. Without it the three bands would not add up evenly around the
    // crossovers.
    splitter.lowBandAllpass.setParameters (zrkAllpass, high, butterworthQ, 0.0f, 0.0f);
    splitter.lowCrossoverLowpass.setTypeAndFrequency (zrkLowpass, low);
    splitter.lowCrossoverHighpass.setTypeAndFrequency (zrkHighpass, low);
    splitter.highCrossoverLowpass.setTypeAndFrequency (zrkLowpass, high);
    splitter.highCrossoverHighpass.setTypeAndFrequency (zrkHighpass, high);

    // On the second pass the middle band is filtered at both crossovers again, which removes what
    // the processing added outside its range. The outer bands get allpasses at the same two
    // frequencies to keep their phase in step.
    refilter.lowBandAllpassLow.setParameters (zrkAllpass, low, butterworthQ, 0.0f, 0.0f);
    refilter.lowBandAllpassHigh.setParameters (zrkAllpass, high, butterworthQ, 0.0f, 0.0f);
    refilter.midBandHighpass.setTypeAndFrequency (zrkHighpass, low);
    refilter.midBandLowpass.setTypeAndFrequency (zrkLowpass, high);
    refilter.highBandAllpassLow.setParameters (zrkAllpass, low, butterworthQ, 0.0f, 0.0f);
    refilter.highBandAllpassHigh.setParameters (zrkAllpass, high, butterworthQ, 0.0f, 0.0f);

    // Undistorted outer bands go back to the level they had before the input node's drive.
    auto drive = 0.0f;

    // Only a split around the distortion needs this. An input drive below 0 dB counts as none, so
    // the outer bands are never raised to make up for it.
    if (multibandDistortion && graph != nullptr)
        if (const auto* inputNode = dynamic_cast<const ZRKVrexInputNode*> (graph->getNodeForId (ZRKVrexNodeId::input)))
            drive = std::max (0.0f, inputNode->driveGain.lastDecibels);

    // The floor moves along with the gain. With 6 dB of drive a band gain of -24 dB becomes -30
    // dB, and so does the floor, so the lowest setting still lands exactly on it; the fade then
    // starts at -18 dB.
    const auto floor = bandGainFloorDecibels - drive;

    for (auto band : { lowBand, highBand })
    {
        bandGains[static_cast<size_t> (band)].minDecibels = floor;
        bandGains[static_cast<size_t> (band)].fadeStartDecibels = floor + bandGainFadeWidthDecibels;
    }

    bandGains[lowBand].setGainDecibels (band1GainState.get() - drive);
    bandGains[highBand].setGainDecibels (band3GainState.get() - drive);
    // The middle band keeps the input drive, because it is the one that goes through the stages.
    bandGains[middleBand].setGainDecibels (band2GainState.get());
}

//==============================================================================
void ZRKVrexProcessorNode::_splitInto (float* left, float* right, int numSamples, bool applyMiddleGain) noexcept
{
    auto* lowLeft = lowBandBuffer.getWritePointer (0);
    auto* lowRight = lowBandBuffer.getWritePointer (1);
    auto* highLeft = highBandBuffer.getWritePointer (0);
    auto* highRight = highBandBuffer.getWritePointer (1);

    // The input doubles as the middle band's output, so that band carries on through the chain in
    // place. The low and high bands wait in their own buffers until _addOuterBands, which means a
    // second split before then would overwrite them.
    splitter.processBlock (left, right, lowLeft, lowRight, left, right, highLeft, highRight, numSamples);
    // The outer gains are applied at the split because nothing later in this node scales those
    // bands.
    bandGains[lowBand].processBlock (lowLeft, lowRight, numSamples);
    bandGains[highBand].processBlock (highLeft, highRight, numSamples);

    // On the routes that end in _recombine the middle gain waits until then, so that it sets the
    // level after the distortion or delay and not the drive into it.
    if (applyMiddleGain)
        bandGains[middleBand].processBlock (left, right, numSamples);
}

void ZRKVrexProcessorNode::_recombine (float* left, float* right, int numSamples) noexcept
{
    // Applied before the outer bands are added, as it would otherwise scale them too.
    bandGains[middleBand].processBlock (left, right, numSamples);

    if (multibandRefilter)
        refilter.processBlock (lowBandBuffer.getWritePointer (0), lowBandBuffer.getWritePointer (1), left, right,
                               highBandBuffer.getWritePointer (0), highBandBuffer.getWritePointer (1), numSamples);

    // With solo on, the outer bands are still split and filtered, which keeps their filters
    // running, but they are left out of the sum.
    if (! multibandSolo)
        _addOuterBands (left, right, numSamples);
}

void ZRKVrexProcessorNode::_addOuterBands (float* left, float* right, int numSamples) noexcept
{
    // Both bands already carry their gains, so a plain sum is enough.
    juce::FloatVectorOperations::add (left, lowBandBuffer.getReadPointer (0), numSamples);
    juce::FloatVectorOperations::add (right, lowBandBuffer.getReadPointer (1), numSamples);
    juce::FloatVectorOperations::add (left, highBandBuffer.getReadPointer (0), numSamples);
    juce::FloatVectorOperations::add (right, highBandBuffer.getReadPointer (1), numSamples);
}

// The chunk length is also the size of the flag arrays in _runStagesOnChunk, so longer pieces must
// not be passed there. The stages keep their own state across chunks, while the record of silent
// samples starts afresh in each.
void ZRKVrexProcessorNode::_runStages (float* left, float* right, int numSamples) noexcept
{
    for (int start = 0; start < numSamples; start += stageChunkSize)
        _runStagesOnChunk (left + start, right + start, std::min (stageChunkSize, numSamples - start));
}

void ZRKVrexProcessorNode::_runStagesOnChunk (float* left, float* right, int numSamples) noexcept
{
    // A sample that reaches a stage exactly silent on both sides leaves the chain there: the later
    // stages neither process it nor invert it. While no sample has left, each stage runs over the
    // whole chunk; after that, over the runs of samples still in the chain, in order, which gives
    // every stage the same samples as running sample by sample.
    std::array<std::uint8_t, stageChunkSize> stagesRun;
    auto everySampleRunning = true;

    for (int stage = 0; stage < activeStageCount; ++stage)
    {
        auto& processor = stages[static_cast<size_t> (stage)];

        if (everySampleRunning)
        {
            // Tested again before each stage, since a stage can itself turn a sample into exact
            // silence.
            if (! anyStereoSilence (left, right, numSamples))
            {
                processor.processBlock (left, right, numSamples);
                multiplyStereo (left, right, stageInversion, numSamples);
                continue;
            }

            everySampleRunning = false;
            // Up to here all samples went through the same number of stages, which is the index of
            // the current one. If the first silence shows up before stage 2, each count starts at
            // 2.
            stagesRun.fill (static_cast<std::uint8_t> (stage));
        }

        // Processing a run changes only its own samples, so the flags of the later ones hold.
        std::array<std::uint8_t, stageChunkSize> stillRunning;
        markStillRunning (stillRunning.data(), stagesRun.data(), stage, left, right, numSamples);

        // Walks the unbroken runs of flagged samples. Flags 1, 1, 0, 1 give one run over samples 0
        // and 1 and another over sample 3.
        for (int first = findFlag (stillRunning.data(), 1, 0, numSamples); first < numSamples;)
        {
            const auto end = findFlag (stillRunning.data(), 0, first, numSamples);

            processor.processBlock (left + first, right + first, end - first);

            for (int i = first; i < end; ++i)
            {
                left[i] = -left[i];
                right[i] = -right[i];
                // A sample skipped here keeps its lower count, so it no longer matches the index
                // of any later stage and stays out for good.
                ++stagesRun[static_cast<size_t> (i)];
            }

            first = findFlag (stillRunning.data(), 1, end, numSamples);
        }
    }

    // Every other stage sees the signal inverted; an odd count of stages run inverts once more.
    if (everySampleRunning)
    {
        // Three stages flip the sign three times, which leaves the signal inverted; one more flip
        // restores it. After an even number the sign is already right.
        if ((activeStageCount & 1) != 0)
            invertStereo (left, right, numSamples);

        return;
    }

    // The counts now differ between samples, so each is corrected by its own. A sample that ran
    // through three stages is flipped back; one that left the chain is zero, so at most the sign
    // of that zero changes.
    for (int i = 0; i < numSamples; ++i)
    {
        if ((stagesRun[static_cast<size_t> (i)] & 1) != 0)
        {
            left[i] = -left[i];
            right[i] = -right[i];
        }
    }
}

//==============================================================================
void ZRKVrexProcessorNode::readRows (const ZRKRowReader& read)
{
    // A row without a parameter is not read and keeps the value it had. The smaller of the two
    // counts keeps the index inside both the array and the handler.
    auto& handler = getParameterHandler();
    const auto rows = std::min (static_cast<int> (numRows), handler.getNumRows());

    for (int row = 0; row < rows; ++row)
        if (handler.getParameter (row) != nullptr)
            blockParameters[static_cast<size_t> (row)] = read (row);
}

// Drops the audio and levels remembered by the delay, the band filters, the gate and the
// oversampler. Parameter values, filter settings and the multiband state are left alone.
void ZRKVrexProcessorNode::resetProcessingState()
{
    delay.clear();
    splitter.clearState();

    for (auto* filter : { &refilter.lowBandAllpassLow, &refilter.lowBandAllpassHigh, &refilter.highBandAllpassLow, &refilter.highBandAllpassHigh })
        filter->clearState();

    refilter.midBandHighpass.clearState();
    refilter.midBandLowpass.clearState();

    for (auto* detector : { &inputGate.leftDetector, &inputGate.rightDetector })
        detector->envelope = detector->resetValue;

    oversampler.reset();
}

//==============================================================================
ZRKVrexProcessorNode::MultibandSettings ZRKVrexProcessorNode::_readMultibandState() const
{
    const auto& names = ZRKVrexProcessorNodeNames::get();
    // The cast is there because getNodeState is not const. The tree is only read from, and the
    // missing keys fall back to the defaults without being added.
    auto state = const_cast<ZRKVrexProcessorNode*> (this)->getNodeState();
    auto number = [&state] (const juce::Identifier& key, float fallback)
    {
        return static_cast<float> (static_cast<double> (state.getProperty (key, fallback)));
    };
    auto flag = [&state] (const juce::Identifier& key, bool fallback) { return static_cast<bool> (state.getProperty (key, fallback)); };

    MultibandSettings settings;
    settings.crossover1 = number (names.multibandCrossover1, ZRKVrexProcessorNodeNames::defaultMultibandCrossover1);
    settings.crossover2 = number (names.multibandCrossover2, ZRKVrexProcessorNodeNames::defaultMultibandCrossover2);
    settings.band1Gain = number (names.multibandBand1Gain, ZRKVrexProcessorNodeNames::defaultMultibandBandGain);
    settings.band2Gain = number (names.multibandBand2Gain, ZRKVrexProcessorNodeNames::defaultMultibandBandGain);
    settings.band3Gain = number (names.multibandBand3Gain, ZRKVrexProcessorNodeNames::defaultMultibandBandGain);
    settings.active = flag (names.multibandActive, ZRKVrexProcessorNodeNames::defaultMultibandActive);
    settings.solo = flag (names.multibandSolo, ZRKVrexProcessorNodeNames::defaultMultibandSolo);
    settings.refilter = flag (names.multibandRefilter, ZRKVrexProcessorNodeNames::defaultMultibandRefilter);
    settings.distortion = flag (names.multibandDistortion, ZRKVrexProcessorNodeNames::defaultMultibandDistortion);
    settings.feedback = flag (names.multibandFeedback, ZRKVrexProcessorNodeNames::defaultMultibandFeedback);
    return settings;
}

void ZRKVrexProcessorNode::_writeMultibandState (const MultibandSettings& settings)
{
    const auto& names = ZRKVrexProcessorNodeNames::get();
    auto& state = getNodeState();
    // Values go through the tree, where the mirrors bound in initialiseNodeState refer to the same
    // keys. The null undo manager keeps these writes out of any undo history.
    auto number = [&state] (const juce::Identifier& key, float value) { state.setProperty (key, static_cast<double> (value), nullptr); };
    auto flag = [&state] (const juce::Identifier& key, bool value) { state.setProperty (key, value, nullptr); };

    number (names.multibandCrossover1, settings.crossover1);
    number (names.multibandCrossover2, settings.crossover2);
    number (names.multibandBand1Gain, settings.band1Gain);
    number (names.multibandBand2Gain, settings.band2Gain);
    number (names.multibandBand3Gain, settings.band3Gain);
    flag (names.multibandActive, settings.active);
    flag (names.multibandSolo, settings.solo);
    flag (names.multibandRefilter, settings.refilter);
    flag (names.multibandDistortion, settings.distortion);
    flag (names.multibandFeedback, settings.feedback);
}

void ZRKVrexProcessorNode::writeNodeState()
{
    ZRKAudioThread::assertNotAudioThread();
    auto& state = getNodeState();

    {
        // The lock covers just the copy from the note set and is released before the session is
        // touched.
        const juce::ScopedLock snapLock (noteLockSetGuard);

        for (int pitchClass = 0; pitchClass < ZRKPitchSnapSet::numPitchClasses; ++pitchClass)
            state.setProperty (noteKey (pitchClass), noteLockSet.noteEnabled[static_cast<size_t> (pitchClass)], nullptr);

        state.setProperty (linkNotesId, noteLockSet.noteEnabled[ZRKPitchSnapSet::numPitchClasses], nullptr);
    }

    auto session = sessionTree (getOwner());

    // Writes the current value back, or false when there is none, so that the property exists in
    // the session from then on.
    if (session.isValid())
        session.setProperty (noteLockDelayId, static_cast<bool> (session.getProperty (noteLockDelayId, false)), nullptr);
}

void ZRKVrexProcessorNode::setNoteStates (const NoteStates& states)
{
    ZRKAudioThread::assertNotAudioThread();
    auto& state = getNodeState();
    const juce::ScopedLock snapLock (noteLockSetGuard);

    // Compares only as many entries as states has. The set and the published mask are left alone
    // when the notes are the same.
    if (! std::equal (states.begin(), states.end(), noteLockSet.noteEnabled.begin()))
    {
        // The cached results were worked out for the old notes, so they go before the new ones are
        // stored.
        noteLockSet.cache.clear();
        std::copy (states.begin(), states.end(), noteLockSet.noteEnabled.begin());
        // Published after the set is updated. The next block that loads the mask snaps to the new
        // notes without taking the lock.
        noteLockMask.store (noteLockSet.pitchClassMask(), std::memory_order_release);
    }

    // Written even if the notes did not change, so the tree matches the set in any case.
    for (int pitchClass = 0; pitchClass < ZRKPitchSnapSet::numPitchClasses; ++pitchClass)
        state.setProperty (noteKey (pitchClass), noteLockSet.noteEnabled[static_cast<size_t> (pitchClass)], nullptr);
}

void ZRKVrexProcessorNode::setLinkNotes (bool link)
{
    ZRKAudioThread::assertNotAudioThread();

    {
        const juce::ScopedLock snapLock (noteLockSetGuard);
        // The mask is not published again because the link flag is not one of the pitch classes
        // the blocks take from it.
        noteLockSet.noteEnabled[ZRKPitchSnapSet::numPitchClasses] = link;
    }

    getNodeState().setProperty (linkNotesId, link, nullptr);
}

ZRKNoteLockTarget::NoteStates ZRKVrexProcessorNode::getNoteStates() const
{
    // The copy is made under the lock and returned by value, so the caller never sees a
    // half-changed set.
    const juce::ScopedLock snapLock (noteLockSetGuard);
    NoteStates states {};
    std::copy_n (noteLockSet.noteEnabled.begin(), states.size(), states.begin());
    return states;
}

bool ZRKVrexProcessorNode::getLinkNotes() const
{
    const juce::ScopedLock snapLock (noteLockSetGuard);
    return noteLockSet.noteEnabled[ZRKPitchSnapSet::numPitchClasses];
}

void ZRKVrexProcessorNode::beforeStateLoad()
{
    // Has to be taken while the tree still holds the old settings. readNodeState puts them back if
    // the multiband settings are locked.
    multibandSnapshot = _readMultibandState();
}

void ZRKVrexProcessorNode::readNodeState (bool ignoreLocks)
{
    ZRKAudioThread::assertNotAudioThread();
    auto& state = getNodeState();
    const auto session = sessionTree (getOwner());
    // No session, or a session without the property, counts as unlocked.
    const auto noteLock = session.isValid() && static_cast<bool> (session.getProperty (noteLockDelayId, false));

    // Unlocked, the loaded tree sets the notes. Locked, it goes the other way: the current notes
    // overwrite what was loaded, so that the tree and the set agree in both cases.
    if (ignoreLocks || ! noteLock)
    {
        // Filled from the tree before the lock is taken, which keeps the locked part down to the
        // copy and the mask.
        ZRKPitchSnapSet loaded;

        for (int pitchClass = 0; pitchClass < ZRKPitchSnapSet::numPitchClasses; ++pitchClass)
            loaded.noteEnabled[static_cast<size_t> (pitchClass)] = static_cast<bool> (state.getProperty (noteKey (pitchClass), false));

        loaded.noteEnabled[ZRKPitchSnapSet::numPitchClasses] = static_cast<bool> (state.getProperty (linkNotesId, false));

        // The blocks take the pitch classes from the published mask, without waiting for this lock.
        const juce::ScopedLock snapLock (noteLockSetGuard);
        noteLockSet.noteEnabled = loaded.noteEnabled;
        noteLockMask.store (noteLockSet.pitchClassMask(), std::memory_order_release);
    }
    else
    {
        const juce::ScopedLock snapLock (noteLockSetGuard);

        for (int pitchClass = 0; pitchClass < ZRKPitchSnapSet::numPitchClasses; ++pitchClass)
            state.setProperty (noteKey (pitchClass), noteLockSet.noteEnabled[static_cast<size_t> (pitchClass)], nullptr);

        state.setProperty (linkNotesId, noteLockSet.noteEnabled[ZRKPitchSnapSet::numPitchClasses], nullptr);
    }

    // Reading and writing back fills in keys that the loaded state lacks and stores each value as
    // a number or a flag, even if it was loaded as text.
    _writeMultibandState (_readMultibandState());

    const auto multibandLock = session.isValid() && static_cast<bool> (session.getProperty (multibandLockId, false));

    // Comes after the clean-up above so that the snapshot has the last word. With the lock on, a
    // lower crossover of 200 Hz stays at 200 Hz although the loaded state says 500 Hz. ignoreLocks
    // lets the loaded values stand.
    if (multibandLock && ! ignoreLocks)
        _writeMultibandState (multibandSnapshot);

    restoreParameterValueTypes();
}

// Puts the defaults into the tree and ties each atomic mirror to its key. It overwrites whatever
// the keys held, so it suits construction and not a later refresh.
void ZRKVrexProcessorNode::initialiseNodeState()
{
    const auto& names = ZRKVrexProcessorNodeNames::get();
    auto& state = getNodeState();

    auto initialiseNumber = [&state] (ZRKAtomicCachedValue<float>& mirror, const juce::Identifier& key, float fallback)
    {
        // The property is set before the mirror is bound, so the mirror finds a value of the right
        // type from the start.
        state.setProperty (key, static_cast<double> (fallback), nullptr);
        mirror.referTo (state, key, fallback);
    };
    auto initialiseFlag = [&state] (ZRKAtomicCachedValue<bool>& mirror, const juce::Identifier& key, bool fallback)
    {
        state.setProperty (key, fallback, nullptr);
        mirror.referTo (state, key, fallback);
    };

    // Kept as a number and not as a flag, which is why processBlock compares it with zero.
    initialiseNumber (delayBypassed, names.delayBypassed, static_cast<float> (ZRKVrexProcessorNodeNames::defaultDelayBypassed));
    initialiseFlag (multibandActiveState, names.multibandActive, ZRKVrexProcessorNodeNames::defaultMultibandActive);
    initialiseFlag (multibandDistortionState, names.multibandDistortion, ZRKVrexProcessorNodeNames::defaultMultibandDistortion);
    initialiseFlag (multibandFeedbackState, names.multibandFeedback, ZRKVrexProcessorNodeNames::defaultMultibandFeedback);
    initialiseFlag (multibandRefilterState, names.multibandRefilter, ZRKVrexProcessorNodeNames::defaultMultibandRefilter);
    initialiseFlag (multibandSoloState, names.multibandSolo, ZRKVrexProcessorNodeNames::defaultMultibandSolo);
    initialiseNumber (crossover1State, names.multibandCrossover1, ZRKVrexProcessorNodeNames::defaultMultibandCrossover1);
    initialiseNumber (crossover2State, names.multibandCrossover2, ZRKVrexProcessorNodeNames::defaultMultibandCrossover2);
    initialiseNumber (band1GainState, names.multibandBand1Gain, ZRKVrexProcessorNodeNames::defaultMultibandBandGain);
    initialiseNumber (band2GainState, names.multibandBand2Gain, ZRKVrexProcessorNodeNames::defaultMultibandBandGain);
    initialiseNumber (band3GainState, names.multibandBand3Gain, ZRKVrexProcessorNodeNames::defaultMultibandBandGain);
}
