/*
 * Exercises the filter node through a fixture that fills a buffer, runs one block in place and
 * hands the output back. The cutoff tests read the frequency the node worked out from parameter,
 * notes and pitch classes, while the response tests measure the settled level of the output. The
 * band test runs a separate splitter on the same input as reference. Other tests cover the saved
 * state, the locks that hold values through a preset load, and allocations. Settings are mostly
 * made before prepare, and enough blocks are run for the filters to settle.
 */
#include <gtest/gtest.h>

#include "engine/nodes/ZRKVrexFilterNode.h"
#include "filters/ZRKMBSplitterFilter.h"
#include "support/SignalNodeFixtures.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

namespace
{
    constexpr int dryWetKind = ZRKParameterKind::filterDryWet, cutoffKind = ZRKParameterKind::filterCutoff, resonanceKind = ZRKParameterKind::filterResonance, modeKind = ZRKParameterKind::filterMode;
    constexpr int filterNodeBlockSize = 256;
    constexpr double filterNodeSampleRate = 44100.0;

    // Equal temperament around note 69 at 440 Hz: note 60 gives 261.63 Hz and note 72 gives 523.25
    // Hz. Fractional notes work as well.
    double noteHz (double note) { return 440.0 * std::pow (2.0, (note - 69.0) / 12.0); }

    struct FilterNode : public vrex::test::SignalNodeServices<ZRKVrexFilterNode>
    {
        FilterNode() : SignalNodeServices (ZRKVrexNodeId::filter) {}

        /** Runs blocks of a signal given per (channel, absolute sample); returns the last block. */
        juce::AudioBuffer<float> runBlocks (int numBlocks, const std::function<float (int, int)>& signal)
        {
            juce::AudioBuffer<float> buffer;

            for (int b = 0; b < numBlocks; ++b)
            {
                // The absolute sample restarts at 0 with every call of runBlocks, so a caller that
                // runs block by block has to add its own offset to keep a signal continuous.
                // Channels from 2 up get silence.
                buffer = makeBuffer (filterNodeBlockSize, [&] (int channel, int i) { return channel < 2 ? signal (channel, b * filterNodeBlockSize + i) : 0.0f; });
                run (buffer);
                ++blocksRun;
            }

            return buffer;
        }

        /** The largest magnitude of channel 0 over the last numBlocks of a run of a sine. */
        float settledPeak (double hz, float amplitude, int numBlocks = 200, int measuredBlocks = 20)
        {
            float largest = 0.0f;

            for (int b = 0; b < numBlocks; ++b)
            {
                // Each call runs a single block, so i stays within 0 to 255 and the block offset
                // is added here. Without it the sine would jump at every block border and excite
                // the filter anew.
                const auto out = runBlocks (1, [=] (int, int i)
                                            { return amplitude * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * hz * (b * filterNodeBlockSize + i) / filterNodeSampleRate)); });

                // Only the final blocks count, after the onset has died away. The default 20
                // blocks are 5120 samples, about 116 periods at 1 kHz, enough to catch the crest
                // closely.
                if (b >= numBlocks - measuredBlocks)
                    largest = juce::jmax (largest, out.getMagnitude (0, 0, filterNodeBlockSize));
            }

            return largest;
        }

        int blocksRun = 0;
    };
}

TEST (ZRKVrexFilterNode, CutoffFromOffsetsNotesAndHertzWithTrackingAndSnapping)
{
    struct Case
    {
        const char* name;
        int mapping;
        float value;
        std::vector<std::pair<int, juce::uint8>> noteOns;   // note, velocity; in one block
        std::vector<int> enabledClasses;
        double expectedHz;
    };

    // Mapping 0 is an offset in semitones from the last note played, which counts as 60 before any
    // note; 1 is hertz and 2 a note number. The sum is limited to 0 to 127, so 100 + 40 = 140
    // becomes 127. Snapping comes after the offset: 57 + 2 = 59 goes up to 60. Note 69 lies 9
    // above one C and 3 below the next, so it goes to 72.
    const Case cases[] {
        { "offset 0, no note yet", 0, 0.0f, {}, {}, noteHz (60) },
        { "offset +60", 0, 60.0f, {}, {}, noteHz (120) },
        { "offset -60", 0, -60.0f, {}, {}, noteHz (0) },
        { "note 100 + 40 limited to 127", 0, 40.0f, { { 100, 90 } }, {}, noteHz (127) },
        { "last non-zero velocity wins", 0, 0.0f, { { 50, 10 }, { 62, 100 }, { 70, 0 } }, {}, noteHz (62) },
        { "offset snapped to C", 0, 2.0f, { { 57, 80 } }, { 0 }, noteHz (60) },
        { "note 69 unsnapped", 2, 69.0f, {}, {}, 440.0 },
        { "note 69 snaps to C above", 2, 69.0f, {}, { 0 }, noteHz (72) },
        { "hertz ignores notes and classes", 1, 1234.5f, { { 30, 100 } }, { 0, 7 }, 1234.5 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FilterNode n;

        // Hertz is the mapping the parameter starts with, so only the others are switched to. This
        // comes before setPlain, because the value is meant in the new mapping.
        if (c.mapping != 1)
        {
            ASSERT_TRUE (n.parameter (cutoffKind).setCurrentMappingSkipModel (c.mapping));
        }

        n.setPlain (cutoffKind, c.value);

        for (const auto pitchClass : c.enabledClasses)
            n.subject().setNoteEnabled (pitchClass, true);

        n.prepare (filterNodeSampleRate, filterNodeBlockSize);
        // Lets the parameter arrive at its value before the notes come, so that the next block
        // shows the effect of the notes alone.
        n.runBlocks (30, [] (int, int) { return 0.0f; });

        juce::MidiBuffer midi;
        int position = 0;

        // Rising positions fix the order of the notes within the block, which the case about the
        // last velocity depends on. The note on with velocity 0 counts as a release and must not
        // become the reference note.
        for (const auto& [note, velocity] : c.noteOns)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, velocity), position++);

        auto buffer = n.makeBuffer (filterNodeBlockSize);
        n.run (buffer, midi);

        // Read after the very block that brought the notes: the cutoff has to follow them within
        // that block, without a glide.
        const auto cutoff = n.subject().values[1];
        // The tolerance is relative, since float precision scales with the frequency.
        EXPECT_NEAR (cutoff, c.expectedHz, c.expectedHz * 2e-6);

        if (c.mapping == 2 && c.enabledClasses.empty())
        {
            // An unsnapped 69 has to give 440 exactly, not just within the tolerance above.
            EXPECT_EQ (cutoff, 440.0f);
        }
    }
}

TEST (ZRKVrexFilterNode, ChangedPitchClassesReachTheNextBlock)
{
    FilterNode n;
    ASSERT_TRUE (n.parameter (cutoffKind).setCurrentMappingSkipModel (2));
    n.setPlain (cutoffKind, 69.0f);
    n.subject().setNoteEnabled (0, true);
    n.prepare (filterNodeSampleRate, filterNodeBlockSize);
    n.runBlocks (30, [] (int, int) { return 0.0f; });
    EXPECT_NEAR (n.subject().values[1], noteHz (72), 1e-3);

    n.subject().setNoteEnabled (0, false);
    // 69 is itself an A, class 9, so with only that class enabled it stays in place. A snap kept
    // from before would still give note 72.
    n.subject().setNoteEnabled (9, true);
    n.runBlocks (1, [] (int, int) { return 0.0f; });
    EXPECT_EQ (n.subject().values[1], 440.0f) << "the cached snap of 69 went with the old classes";
}

TEST (ZRKVrexFilterNode, ResonantPeaksOfTheIirTypes)
{
    // The gain at the cutoff of the two sections in series: each lowpass or bandpass gives Q there,
    // each peak its gain in dB.
    struct Case { const char* name; int type; float resonance; double expectedDb; };

    // Two sections in series double the decibels: Q = 4 gives 12.04 dB each and 24.08 dB together.
    // For the peak type the resonance sets the gain instead, from 1.25 dB per section at 0.707 to
    // 16 dB at 6.
    for (const auto& c : { Case { "lowpass", 0, 4.0f, 2.0 * 20.0 * std::log10 (4.0) },
                           Case { "band pass", 2, 3.0f, 2.0 * 20.0 * std::log10 (3.0) },
                           Case { "peak at the highest resonance", 5, 6.0f, 32.0 },
                           Case { "peak at the lowest resonance", 5, 0.707f, 2.5 } })
    {
        SCOPED_TRACE (c.name);
        FilterNode n;
        n.setPlain (cutoffKind, 1000.0f);
        n.setPlain (resonanceKind, c.resonance);
        n.setPlain (modeKind, static_cast<float> (c.type));
        n.prepare (filterNodeSampleRate, filterNodeBlockSize);

        // A quiet input leaves headroom: 32 dB is a factor of 39.8, so even the highest peak stays
        // near 0.4.
        const auto amplitude = 0.01f;
        const auto peak = n.settledPeak (1000.0, amplitude);
        EXPECT_NEAR (20.0 * std::log10 (peak / amplitude), c.expectedDb, 0.1);
    }
}

TEST (ZRKVrexFilterNode, AmplitudeModulationAtTheCutoffFadesWithItsFrequency)
{
    // A constant 0.5 through the modulation becomes 0.5 (1 + s m g); two highpasses at the cutoff
    // (Q 0.707 each, so Q squared at the cutoff) remove the constant and keep the sine at the cutoff.
    const auto q = 0.707f;

    const auto modulatedAmplitude = [q] (float cutoff, double level)
    {
        FilterNode n;
        n.setPlain (cutoffKind, cutoff);
        n.setPlain (resonanceKind, q);
        n.setPlain (modeKind, 1.0f);
        // The modulation level lives in the node's state, not in a parameter, and is set before
        // prepare.
        n.subject().getNodeState().setProperty (ZRKVrexFilterNodeNames::get().ampModLevel, level, nullptr);
        n.prepare (filterNodeSampleRate, filterNodeBlockSize);

        float largest = 0.0f;

        for (int b = 0; b < 300; ++b)
        {
            const auto out = n.runBlocks (1, [] (int, int) { return 0.5f; });

            // The last 20 of 300 blocks span about 116 ms, more than 11 periods at 100 Hz, so the
            // largest sample is close to the true amplitude. By then the step at the start of the
            // constant has died away.
            if (b >= 280)
                largest = juce::jmax (largest, out.getMagnitude (0, 0, filterNodeBlockSize));
        }

        return static_cast<double> (largest);
    };

    const auto at100 = modulatedAmplitude (100.0f, 1.0);
    // 0.5 x 0.707 x 0.707 is about 0.25, which means that the modulation is at full strength at
    // 100 Hz.
    EXPECT_NEAR (at100, 0.5 * q * q, 0.01) << "each sample times 1 + s";
    EXPECT_LT (modulatedAmplitude (100.0f, 0.0), 1e-4) << "level 0: no modulation, the constant is filtered away";

    const auto at1000 = modulatedAmplitude (1000.0f, 1.0);
    // Dividing by the 100 Hz result cancels the constant and the filter gain, leaving the fade
    // alone. It starts at 625 Hz and falls linearly with frequency to -90 dB at 10 kHz: 1000 - 625
    // = 375 of the 9375 Hz span gives -3.6 dB.
    EXPECT_NEAR (20.0 * std::log10 (at1000 / at100), -90.0 * 375.0 / 9375.0, 0.1) << "-3.6 dB at 1 kHz";
    EXPECT_LT (modulatedAmplitude (12000.0f, 1.0), 1e-4) << "silenced above 10 kHz";
}

TEST (ZRKVrexFilterNode, MiddleBandOnlyWithTheDistortionNodesBandGainsAndSolo)
{
    struct Case { const char* name; bool distortion, solo; double gains[3]; };
    const double g[3] { std::pow (10.0, -3.0 / 20.0), std::pow (10.0, -6.0 / 20.0), std::pow (10.0, 2.0 / 20.0) };

    // The gains are the factors expected for the low, middle and high band. Solo drops the outer
    // bands but keeps the middle band's own gain. When the distortion node splits as well, this
    // node only adds the bands up, so the gains and the solo switch set below must have no effect.
    for (const auto& c : { Case { "band gains", false, false, { g[0], g[1], g[2] } },
                           Case { "solo: middle band alone", false, true, { 0.0, g[1], 0.0 } },
                           Case { "distortion splits: sum without gains, solo ignored", true, true, { 1.0, 1.0, 1.0 } } })
    {
        SCOPED_TRACE (c.name);
        FilterNode n;
        const auto& names = ZRKVrexProcessorNodeNames::get();
        auto& state = n.stateOf (ZRKVrexNodeId::processor);
        state.setProperty (names.multibandActive, true, nullptr);
        state.setProperty (names.multibandDistortion, c.distortion, nullptr);
        state.setProperty (names.multibandFeedback, false, nullptr);
        state.setProperty (names.multibandSolo, c.solo, nullptr);
        state.setProperty (names.multibandCrossover1, 200.0, nullptr);
        state.setProperty (names.multibandCrossover2, 3000.0, nullptr);
        state.setProperty (names.multibandBand1Gain, -3.0, nullptr);
        state.setProperty (names.multibandBand2Gain, -6.0, nullptr);
        state.setProperty (names.multibandBand3Gain, 2.0, nullptr);
        n.setPlain (dryWetKind, 0.0f);   // all dry: the middle band comes out unfiltered
        n.prepare (filterNodeSampleRate, filterNodeBlockSize);

        ZRKMBSplitterFilter reference;
        reference.prepare (static_cast<float> (filterNodeSampleRate), static_cast<float> (filterNodeBlockSize));
        // A fixed seed makes the noise the same on every run, and noise reaches all three bands at
        // once.
        juce::Random random (7);
        const auto signal = [&random] (int, int) { return random.nextFloat() - 0.5f; };

        for (int b = 0; b < 40; ++b)
        {
            auto input = n.makeBuffer (filterNodeBlockSize, signal);
            // The copy is needed because run overwrites its buffer, while the reference has to see
            // the same input.
            auto buffer = input;
            n.run (buffer);
            reference.setCrossoverFrequencies (200.0f, 3000.0f);

            // Only the last block is compared, when the node has settled on its band settings.
            for (int i = 0; i < filterNodeBlockSize && b == 39; ++i)
            {
                float lowL, lowR, midL, midR, highL, highR;
                reference.processSample (input.getSample (0, i), input.getSample (1, i), lowL, lowR, midL, midR, highL, highR);
                const auto expected = c.gains[0] * lowL + c.gains[1] * midL + c.gains[2] * highL;
                ASSERT_NEAR (buffer.getSample (0, i), expected, 1e-5) << i;
            }

            // The earlier blocks pass through the reference with the results dropped. Its filters
            // have memory, so skipping these samples would leave its state different from the
            // node's when the comparison begins.
            for (int i = 0; i < filterNodeBlockSize && b < 39; ++i)
            {
                float lowL, lowR, midL, midR, highL, highR;
                reference.processSample (input.getSample (0, i), input.getSample (1, i), lowL, lowR, midL, midR, highL, highR);
            }
        }
    }
}

TEST (ZRKVrexFilterNode, StateDefaultsAndRoundTrip)
{
    FilterNode n;
    auto& node = n.subject();
    auto& state = node.getNodeState();
    const auto& names = ZRKVrexFilterNodeNames::get();
    auto& session = n.session.getTree();

    // The type matters too: the default has to be stored as a double, not as an integer 0.
    EXPECT_TRUE (state.getProperty (names.ampModLevel).isDouble());
    EXPECT_EQ (static_cast<double> (state.getProperty (names.ampModLevel)), 0.0);
    EXPECT_TRUE (static_cast<bool> (state.getProperty (names.multibandFilter)));
    EXPECT_TRUE (node.multibandFilter.get());

    // Removed first, so that the checks below show writeNodeState creating the property instead of
    // finding an old one.
    session.removeProperty (ZRKVrexFilterNode::noteLockFilterId, nullptr);
    node.setNoteEnabled (4, true);
    node.setLinkNotes (true);
    node.writeNodeState();
    EXPECT_TRUE (session.getProperty (ZRKVrexFilterNode::noteLockFilterId).isBool()) << "saving creates the lock as false";
    EXPECT_FALSE (static_cast<bool> (session.getProperty (ZRKVrexFilterNode::noteLockFilterId)));
    EXPECT_TRUE (static_cast<bool> (state.getProperty ("NOTE_4")));
    EXPECT_FALSE (static_cast<bool> (state.getProperty ("NOTE_3")));
    EXPECT_TRUE (static_cast<bool> (state.getProperty (ZRKVrexFilterNode::linkNotesId)));

    state.setProperty (names.ampModLevel, 0.1, nullptr);
    node.readNodeState (false);
    // Reading passes the level through a float and writes it back, so the state holds the double
    // nearest to what the node uses: 0.1f widened, not 0.1.
    EXPECT_EQ (static_cast<double> (state.getProperty (names.ampModLevel)), 0.10000000149011612);
    EXPECT_FLOAT_EQ (node.ampModLevel.get(), 0.1f);
    EXPECT_TRUE (node.getNoteLockSet().noteEnabled[4]) << "the notes read back as saved";
}

TEST (ZRKVrexFilterNode, PresetLoadsHonourTheNoteAndMultibandLocks)
{
    FilterNode n;
    auto& node = n.subject();
    auto& state = node.getNodeState();
    const auto& names = ZRKVrexFilterNodeNames::get();
    auto& session = n.session.getTree();

    // Follows the order of a real preset load. beforeStateLoad has to come before the tree
    // changes, since it is the last moment at which the values to be kept under a lock are still
    // present; readNodeState then either restores them or takes the preset's.
    const auto load = [&] (bool ignoreLocks, const std::function<void()>& applyPreset)
    {
        node.beforeStateLoad();
        applyPreset();
        node.readNodeState (ignoreLocks);
    };

    node.setNoteEnabled (5, true);

    // Lock off: a preset without notes disables every class.
    load (false, [&] { for (int p = 0; p < 12; ++p) state.removeProperty (ZRKVrexFilterNode::noteId (p), nullptr); });
    EXPECT_FALSE (node.getNoteLockSet().noteEnabled[5]);

    // Lock on: the preset's NOTE_3 gives way to the present flags, unless locks are ignored.
    session.setProperty (ZRKVrexFilterNode::noteLockFilterId, true, nullptr);
    node.setNoteEnabled (7, true);
    load (false, [&] { state.setProperty ("NOTE_3", true, nullptr); });
    // The lock has to win in the saved state as well as in the node, otherwise the next save would
    // carry the preset's notes.
    EXPECT_FALSE (static_cast<bool> (state.getProperty ("NOTE_3")));
    EXPECT_TRUE (static_cast<bool> (state.getProperty ("NOTE_7")));
    EXPECT_FALSE (node.getNoteLockSet().noteEnabled[3]);

    // The lock is still on in the session here; only the argument lets the preset through.
    load (true, [&] { state.setProperty ("NOTE_3", true, nullptr); });
    EXPECT_TRUE (node.getNoteLockSet().noteEnabled[3]);

    // Multiband lock: the switch keeps its value through a load that brings another.
    state.setProperty (names.multibandFilter, false, nullptr);
    session.setProperty (ZRKVrexFilterNode::multibandLockId, true, nullptr);
    load (false, [&] { state.setProperty (names.multibandFilter, true, nullptr); });
    // Tree and node are checked separately, because the node holds its own copy of the switch and
    // the two must agree after the load.
    EXPECT_FALSE (static_cast<bool> (state.getProperty (names.multibandFilter)));
    EXPECT_FALSE (node.multibandFilter.get());

    load (true, [&] { state.setProperty (names.multibandFilter, true, nullptr); });
    EXPECT_TRUE (node.multibandFilter.get());
}

TEST (ZRKVrexFilterNode, BlocksOfTheHeaviestSettingsAllocateNothing)
{
    // Runs the same settings with two filter types, 5 being the peak type measured above.
    for (const int type : { 5, 18 })
    {
        SCOPED_TRACE (type);
        FilterNode n;
        const auto& names = ZRKVrexProcessorNodeNames::get();
        auto& state = n.stateOf (ZRKVrexNodeId::processor);
        state.setProperty (names.multibandActive, true, nullptr);
        state.setProperty (names.multibandCrossover1, 200.0, nullptr);
        state.setProperty (names.multibandCrossover2, 3000.0, nullptr);
        n.subject().getNodeState().setProperty (ZRKVrexFilterNodeNames::get().ampModLevel, 0.5, nullptr);
        // With the offset mapping and one enabled class, the note in each block leads through both
        // the note tracking and the snapping.
        ASSERT_TRUE (n.parameter (cutoffKind).setCurrentMappingSkipModel (0));
        n.subject().setNoteEnabled (2, true);
        n.setPlain (modeKind, static_cast<float> (type));
        // A mix between 0 and 1 needs the dry and the filtered signal together, so neither path
        // can be skipped.
        n.setPlain (dryWetKind, 0.7f);
        n.prepare (filterNodeSampleRate, filterNodeBlockSize);

        auto buffer = n.makeBuffer (filterNodeBlockSize, [] (int channel, int i) { return channel < 2 ? std::sin (0.01f * static_cast<float> (i)) : 0.0f; });
        juce::MidiBuffer midi;
        // The event is added before the measured call, so that the growth of the MIDI buffer is
        // not counted.
        midi.addEvent (juce::MidiMessage::noteOn (1, 48, static_cast<juce::uint8> (100)), 3);
        EXPECT_EQ (n.allocationsOverBlocks (buffer, midi), 0);
    }
}
