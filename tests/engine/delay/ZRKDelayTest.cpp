/*
 * Runs the delay line on known signals, and the note tracker on values and MIDI, and checks the
 * resulting echoes, ramps and delay times. The echo tests set up a delay, let processBlock
 * overwrite the input with the output, and read each echo's time and level from the energy of a
 * short burst. The tests on block length and wrap-around compare two runs for exact equality,
 * because neither may alter the sound. The tracker keeps its last note from one resolveSeconds
 * call to the next, and its tuned note may be read from another thread while that call runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/delay/ZRKDelay.h"
#include "engine/delay/ZRKDelayNoteTracker.h"
#include "engine/distortion/ZRKVrexProcessor.h"
#include "tables/ZRKValueTypeNames.h"

namespace
{
    constexpr float testRate = 48000.0f;
    constexpr int pulseWidth = 201;
    // The burst's energy is symmetric about sample 100, so an echo's centroid minus this offset
    // marks where the echo began.
    constexpr int pulseCentre = pulseWidth / 2;
    constexpr int leadIn = 1000;  // silence while the mix ramps to its target
    // Ten cycles over 200 samples make 20 samples a cycle, which is 2400 Hz at 48 kHz and lies
    // well between the fixture's 5 Hz and 20 kHz filters.
    constexpr float burstCycles = 10.0f;

    float burstShape (int i)
    {
        // Dividing by 200 rather than 201 puts sample 100 at phase 0.5, the top of the window, and
        // brings sample 200 back to zero, so the burst has no step at either end.
        const auto phase = static_cast<float> (i) / static_cast<float> (pulseWidth - 1);
        return 0.5f * (1.0f - std::cos (juce::MathConstants<float>::twoPi * phase)) * std::sin (juce::MathConstants<float>::twoPi * burstCycles * phase);
    }

    /** A delay at 48 kHz with wide-open filters and jumping values, all wet. */
    struct DelayFixture
    {
        ZRKDelay delay;

        DelayFixture (float seconds, float feedback, float spread, int mode)
        {
            delay.prepare (testRate, 512.0f);
            // Feedback, spread and time take their targets at once, so an echo's position does not
            // depend on a ramp; the mix still ramps, hence the lead-in.
            delay.smoothingEnabled = false;
            delay.setRampSeconds (ZRKDelay::rampSecondsForValueType (3));
            delay.setMixTarget (1.0f);
            // The order here is feedback, spread, seconds, which differs from the constructor's
            // own order; the three are floats, so a mix-up would compile.
            delay.setTargets (feedback, spread, seconds);
            delay.setFilters (20000.0f, 5.0f);
            delay.mode = mode;
        }

        /** A Hann-windowed burst of ten cycles (no DC, well inside both filters) on both channels after the lead-in. */
        std::pair<std::vector<float>, std::vector<float>> runPulse (float height, int numSamples)
        {
            // The buffer must hold at least the lead-in and the burst, 1201 samples, or the loop
            // below writes past its end.
            std::vector<float> left (static_cast<size_t> (numSamples), 0.0f);

            for (int i = 0; i < pulseWidth; ++i)
                left[static_cast<size_t> (leadIn + i)] = height * burstShape (i);

            auto right = left;
            // The block is processed in place, so what is returned is the output and the input
            // burst is gone.
            delay.processBlock (left.data(), right.data(), numSamples);
            return { left, right };
        }
    };

    /** Where the energy within [from, to) is centred (its centroid), and its RMS against the burst's. */
    std::pair<double, double> peakIn (const std::vector<float>& samples, int from, int to)
    {
        // The sums are kept in double: the longest run has over a million samples, and the
        // index-weighted sum would lose precision in float.
        double energy = 0.0, moment = 0.0, burstEnergy = 0.0;

        // The range is cut to the buffer, so callers may pass a window that reaches past either
        // end.
        for (int i = std::max (from, 0); i < std::min (to, static_cast<int> (samples.size())); ++i)
        {
            const auto x = static_cast<double> (samples[static_cast<size_t> (i)]);
            energy += x * x;
            moment += x * x * i;
        }

        for (int i = 0; i < pulseWidth; ++i)
            burstEnergy += static_cast<double> (burstShape (i)) * burstShape (i);

        // A silent range gives 0 for both results instead of dividing by zero. A burst scaled by
        // 0.5 has a quarter of the energy, and the square root turns that back into a level of
        // 0.5.
        return { energy > 0.0 ? moment / energy : 0.0, std::sqrt (energy / burstEnergy) };
    }

    // Rounding to the nearest sample absorbs the error of float times: 0.05f at 48 kHz gives 2400,
    // not a neighbour.
    int samplesOf (double seconds) { return static_cast<int> (std::lround (seconds * testRate)); }
}

TEST (ZRKDelay, SpreadMovesTheTapsApart)
{
    struct Case { float spread; double leftSeconds; double rightSeconds; };
    // The left tap sits at time x (1 - spread / 2) and the right one at time x (1 + spread / 2). A
    // spread of 0.5 on 0.1 s gives 0.075 s and 0.125 s.
    const Case cases[] {
        { 0.0f, 0.1, 0.1 },
        { 1.0f, 0.05, 0.15 },
        { -1.0f, 0.15, 0.05 },
        { 0.5f, 0.075, 0.125 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.spread);
        // Without feedback each tap gives a single echo, so the centroid of the whole remaining
        // buffer is that echo's position.
        DelayFixture fixture (0.1f, 0.0f, c.spread, ZRKDelay::stereoMode);
        const auto [left, right] = fixture.runPulse (0.5f, samplesOf (0.2) + leadIn + pulseWidth);
        // The search starts after the input burst, at sample 1201. The earliest echo, at 0.05 s,
        // begins at 1000 + 2400 = 3400, so none is cut off.
        const auto start = leadIn + pulseWidth;
        const auto end = static_cast<int> (left.size());

        EXPECT_NEAR (peakIn (left, start, end).first - leadIn - pulseCentre, samplesOf (c.leftSeconds), 2);
        EXPECT_NEAR (peakIn (right, start, end).first - leadIn - pulseCentre, samplesOf (c.rightSeconds), 2);
        EXPECT_NEAR (peakIn (left, start, end).second, 0.5, 0.01);
        EXPECT_NEAR (peakIn (right, start, end).second, 0.5, 0.01);
    }
}

TEST (ZRKDelay, ATapBeyondTheLineReadsTheLinesOldestSample)
{
    // The longest time with full spread asks one tap for 36 s from a 24 s line.
    struct Case { float spread; double leftSeconds; double rightSeconds; };
    // The near tap lands at 24 x 0.5 = 12 s. The far one would need 24 x 1.5 s and is held at the
    // line's length.
    const Case cases[] { { 1.0f, 12.0, ZRKDelay::maxSeconds }, { -1.0f, ZRKDelay::maxSeconds, 12.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.spread);
        DelayFixture fixture (ZRKDelay::maxSeconds, 0.0f, c.spread, ZRKDelay::stereoMode);
        // Half a second beyond the line's length leaves room for the latest echo to come out
        // whole.
        const auto [left, right] = fixture.runPulse (0.5f, samplesOf (ZRKDelay::maxSeconds + 0.5) + leadIn + pulseWidth);
        const auto start = leadIn + pulseWidth;
        const auto end = static_cast<int> (left.size());

        EXPECT_NEAR (peakIn (left, start, end).first - leadIn - pulseCentre, samplesOf (c.leftSeconds), 2);
        EXPECT_NEAR (peakIn (right, start, end).first - leadIn - pulseCentre, samplesOf (c.rightSeconds), 2);
        EXPECT_NEAR (peakIn (left, start, end).second, 0.5, 0.01);
        EXPECT_NEAR (peakIn (right, start, end).second, 0.5, 0.01);
    }
}

TEST (ZRKDelay, PingPongAlternatesSidesAndAppliesTheGainOncePerRoundTrip)
{
    constexpr float period = 0.05f;
    constexpr float height = 0.1f;
    DelayFixture fixture (period, 0.5f, 0.0f, ZRKDelay::pingPongMode);
    // The fourth echo starts four periods after the lead-in, and the extra half period of 1200
    // samples holds its 201 samples and the search window around it.
    const auto [left, right] = fixture.runPulse (height, leadIn + samplesOf (4.5 * period));

    // Expected per period k: which side carries the pulse and at what height (saturation ~ linear here).
    struct Case { int periods; bool onLeft; float level; };
    // The burst enters both channels, yet the first echo is on the left alone. With a feedback of
    // 0.5 the level falls to a quarter, the square of 0.5, from one pair of echoes to the next:
    // 0.1, 0.1, 0.025, 0.025.
    const Case cases[] {
        { 1, true, height },
        { 2, false, height },
        { 3, true, 0.25f * height },
        { 4, false, 0.25f * height },
    };

    const auto periodSamples = samplesOf (period);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.periods);
        // For the second echo this is 1000 + 100 + 2 x 2400 = 5900.
        const auto centre = leadIn + pulseCentre + c.periods * periodSamples;
        const auto& loud = c.onLeft ? left : right;
        const auto& quiet = c.onLeft ? right : left;
        // A window of 201 samples to either side takes in the burst with its filter ringing and
        // stays far from the neighbouring echoes, 2400 samples away.
        const auto [index, level] = peakIn (loud, centre - pulseWidth, centre + pulseWidth);

        // Each pass through the loop's filters adds under a sample of group delay.
        EXPECT_NEAR (index, centre, c.periods);
        EXPECT_NEAR (level, c.level, 0.03 * c.level);
        EXPECT_LT (peakIn (quiet, centre - pulseWidth / 2, centre + pulseWidth / 2).second, 0.01 * c.level);
    }
}

TEST (ZRKDelay, TimeAndSpreadRampOverTheValueTypesLengthFeedbackOverTheStandardOne)
{
    struct Case { int valueType; int steps; };
    // At 88.2 kHz 881 steps are just under 10 ms, 4410 are 50 ms and 8820 are 100 ms. Value types
    // from 3 up share the longest ramp.
    const Case cases[] {
        { 0, 881 }, { 1, 881 }, { 2, 4410 }, { 3, 8820 }, { 4, 8820 }, { 7, 8820 },
    };

    auto stepsUntilSettled = [] (ZRKDelay& delay, int index)
    {
        int steps = 0;
        float left = 0.0f, right = 0.0f;

        // The limit turns a ramp that never ends into a wrong count, so the test fails instead of
        // hanging.
        while (delay.smoothedValues[static_cast<size_t> (index)].isSmoothing() && steps < 100000)
        {
            // Blocks of one sample make the number of calls equal to the number of samples.
            delay.processBlock (&left, &right, 1);
            ++steps;
        }

        return steps;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.valueType);
        ZRKDelay delay;
        delay.prepare (88200.0f, 512.0f);
        delay.setRampSeconds (ZRKDelay::rampSecondsForValueType (c.valueType));
        // This starts three ramps together. Spread and time share a length, so once spread has
        // settled time must have settled too, and the shorter feedback ramp is over by then.
        delay.setTargets (0.5f, 0.5f, 0.5f);

        EXPECT_EQ (stepsUntilSettled (delay, ZRKDelay::spreadValue), c.steps);
        EXPECT_FALSE (delay.smoothedValues[ZRKDelay::timeValue].isSmoothing());
        // Only feedback gets a new target here, so the second count is its ramp alone: 511 samples
        // whatever the value type.
        delay.setTargets (0.25f, 0.5f, 0.5f);
        EXPECT_EQ (stepsUntilSettled (delay, ZRKDelay::feedbackValue), 511);
    }
}

TEST (ZRKDelay, ChangingTheRampLengthJumpsToTheTargetsBeforeTheNextRamp)
{
    ZRKDelay delay;
    delay.prepare (88200.0f, 512.0f);
    delay.setRampSeconds (ZRKDelay::rampSecondsForValueType (3));
    delay.setTargets (0.0f, 0.0f, 2.0f);

    std::vector<float> left (100, 0.0f), right (100, 0.0f);
    // 100 samples are a small part of the 8820-sample ramp, so the time is still on its way to 2 s
    // when the length changes.
    delay.processBlock (left.data(), right.data(), 100);
    ASSERT_TRUE (delay.smoothedValues[ZRKDelay::timeValue].isSmoothing());

    delay.setRampSeconds (ZRKDelay::rampSecondsForValueType (2));
    EXPECT_EQ (delay.smoothedValues[ZRKDelay::timeValue].getCurrentValue(), 2.0f);
    EXPECT_FALSE (delay.smoothedValues[ZRKDelay::timeValue].isSmoothing());

    // The same length again changes nothing, so a running ramp carries on.
    delay.setTargets (0.0f, 0.0f, 0.01f);
    delay.processBlock (left.data(), right.data(), 100);
    delay.setRampSeconds (ZRKDelay::rampSecondsForValueType (2));
    EXPECT_TRUE (delay.smoothedValues[ZRKDelay::timeValue].isSmoothing());
}

TEST (ZRKDelay, MixLawBlendsDryAndWet)
{
    // A line whose wet output is silent for the first 0.1 s shows the dry factor alone.
    struct Case { float mix; double dryFactor; };
    // The dry factor is 1 - mix squared: a mix of 0.5 leaves 0.75 and a mix of 0.25 leaves 0.9375.
    const Case cases[] { { 0.0f, 1.0 }, { 0.5f, 0.75 }, { 1.0f, 0.0 }, { 0.25f, 1.0 - 0.0625 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mix);
        ZRKDelay delay;
        delay.prepare (testRate, 512.0f);
        delay.smoothingEnabled = false;
        delay.setRampSeconds (0.1f);
        delay.setTargets (0.0f, 0.0f, 0.1f);
        delay.setMixTarget (c.mix);

        // 1000 samples end well before the first echo at 4800. The constant inputs of 1 and -1 let
        // the last sample, where the mix has reached its target, show the dry factor directly.
        std::vector<float> left (1000, 1.0f), right (1000, -1.0f);
        delay.processBlock (left.data(), right.data(), 1000);
        EXPECT_NEAR (left.back(), c.dryFactor, 1e-6);
        EXPECT_NEAR (right.back(), -c.dryFactor, 1e-6);
    }
}

TEST (ZRKDelay, NonFiniteInputNeverCirculatesInTheLoop)
{
    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (bad);
        // With a feedback of 1 and a loop of 480 samples, a bad value that got into the line would
        // come round again without fading.
        DelayFixture fixture (0.01f, 1.0f, 0.0f, ZRKDelay::stereoMode);
        std::vector<float> left (2000, 0.0f), right (2000, 0.0f);
        left[10] = bad;
        fixture.delay.processBlock (left.data(), right.data(), 2000);

        // The checks run on a second block, which has clean input, so a value that is not finite
        // there could only come from state kept by the delay.
        std::vector<float> laterLeft (5000, 0.25f), laterRight (5000, 0.25f);
        fixture.delay.processBlock (laterLeft.data(), laterRight.data(), 5000);

        for (size_t i = 0; i < laterLeft.size(); ++i)
            ASSERT_TRUE (std::isfinite (laterLeft[i]) && std::isfinite (laterRight[i])) << i;

        EXPECT_TRUE (std::isfinite (fixture.delay.outputLeft));
        // Being finite is not enough, since a loop that had fallen silent would pass as well; the
        // 0.25 input must still come through.
        EXPECT_GT (std::abs (laterLeft.back()), 0.1f);
    }
}

TEST (ZRKDelay, FeedbackStageDistortsOnlyWhenBothSidesCarrySignal)
{
    // A hard bit-depth law makes any pass through the stage visible.
    auto run = [] (bool withStage, float leftLevel)
    {
        // Stage and delay are built anew for each run, so the runs differ only in the stage and
        // the left level.
        ZRKVrexProcessor stage;
        stage.prepare (testRate, 512.0f);
        stage.positiveBank.setAlgorithm (1.0f, 18);
        stage.negativeBank.setAlgorithm (1.0f, 18);

        DelayFixture fixture (0.01f, 0.8f, 0.0f, ZRKDelay::stereoMode);
        fixture.delay.setFeedbackDistortion (withStage ? &stage : nullptr, 0.9f);
        std::vector<float> left (4800, 0.0f), right (4800, 0.0f);

        // The input lasts 480 samples, one loop period, and the block covers ten, so the later
        // echoes come from the feedback path alone.
        for (size_t i = 0; i < 480; ++i)
        {
            left[i] = leftLevel * std::sin (0.07f * static_cast<float> (i));
            right[i] = 0.3f * std::sin (0.05f * static_cast<float> (i));
        }

        fixture.delay.processBlock (left.data(), right.data(), static_cast<int> (right.size()));
        // The right channel carries the same input in the four runs, so a difference between two
        // of them shows what the stage did to the loop.
        return right;
    };

    // Left silent: what is fed back never passes the stage.
    EXPECT_EQ (run (true, 0.0f), run (false, 0.0f));

    // Both sides sounding: the fed-back signal is distorted.
    EXPECT_NE (run (true, 0.3f), run (false, 0.3f));
}

TEST (ZRKDelayNoteTracker, DelayTimeFollowsTheValueTypeAndTheNotesPlayed)
{
    const auto& names = ZRKValueTypeNames::get();
    auto noteOn = [] (int note, int velocity)
    {
        juce::MidiBuffer midi;
        // By the MIDI convention a note-on with velocity 0 counts as a note-off, which is what the
        // second case relies on.
        midi.addEvent (juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (velocity)), 0);
        return midi;
    };
    // Equal temperament with note 69 at 440 Hz; note 60 gives about 261.6 Hz, a period of 3.82 ms.
    auto period = [] (double note) { return 1.0 / (440.0 * std::pow (2.0, (note - 69.0) / 12.0)); };

    struct Case { const char* name; float value; int type; juce::Identifier typeName; juce::MidiBuffer midi; bool lockC; double seconds; bool tuned; };
    // Type 0 adds the value to the last note played, or to note 60 if there was none: 57 + 12 =
    // 69. Type 1 takes the value as the note itself. Snapping 69 to C goes up to 72, three
    // semitones away, not down to 60, nine away. At 30 BPM 32 bars of four beats would last 256 s,
    // so the result is held at 24 s.
    const Case cases[] {
        { "semitone, note 69", 0.0f, 0, names.NoteToMS, noteOn (69, 100), false, 1.0 / 440.0, true },
        { "semitone, velocity 0 ignored", 0.0f, 0, names.NoteToMS, noteOn (69, 0), false, period (60.0), true },
        { "semitone, no note", 0.0f, 0, names.NoteToMS, {}, false, period (60.0), true },
        { "semitone +12 from note 57", 12.0f, 0, names.NoteToMS, noteOn (57, 1), false, 1.0 / 440.0, true },
        { "semitone snapped to C", 0.0f, 0, names.NoteToMS, noteOn (69, 100), true, period (72.0), true },
        { "note number 69", 69.0f, 1, names.NoteToMS, {}, false, 1.0 / 440.0, true },
        { "Hz 5000", 5000.0f, 2, names.Hz, {}, false, 0.0002, false },
        { "seconds 2", 2.0f, 3, names.Time, {}, false, 2.0, false },
        { "32 bars at 30 BPM clamped", 30.0f, 4, names.SyncRate, {}, false, 24.0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new tracker for each case keeps the note of one case from becoming the last note of
        // the next.
        ZRKDelayNoteTracker tracker;
        ZRKPitchSnapSet snapSet;
        snapSet.noteEnabled[0] = c.lockC;
        // The value is passed by reference and may be overwritten with the resolved note, so a
        // copy protects the case table.
        auto value = c.value;
        const auto seconds = tracker.resolveSeconds (value, c.type, c.typeName, c.midi, snapSet, 30.0);

        // The tolerance is relative, because the times run from 0.2 ms to 24 s.
        EXPECT_NEAR (seconds, c.seconds, 1e-6 * c.seconds);
        EXPECT_EQ (tracker.noteLockActive, c.tuned);
    }
}

TEST (ZRKDelayNoteTracker, LastNoteOnWinsAndPersistsAcrossBlocks)
{
    ZRKDelayNoteTracker tracker;
    ZRKPitchSnapSet snapSet;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 50, static_cast<juce::uint8> (90)), 0);
    midi.addEvent (juce::MidiMessage::noteOn (3, 64, static_cast<juce::uint8> (90)), 5);
    // The note-off comes last and names a third note, so a tracker that took any note event would
    // end on 72. The two note-ons use different channels, and the later one wins regardless.
    midi.addEvent (juce::MidiMessage::noteOff (1, 72), 9);

    auto value = 0.0f;
    tracker.resolveSeconds (value, 0, ZRKValueTypeNames::get().NoteToMS, midi, snapSet, 120.0);
    EXPECT_EQ (tracker.lastNoteNumber, 64);
    EXPECT_EQ (tracker.getTunedDelayNote(), 64);

    value = -2.0f;
    // The second block has no MIDI, so the offset of -2 applies to the remembered 64; the resolved
    // note 62 is also written back into value.
    tracker.resolveSeconds (value, 0, ZRKValueTypeNames::get().NoteToMS, {}, snapSet, 120.0);
    EXPECT_EQ (tracker.getTunedDelayNote(), 62);
    EXPECT_EQ (value, 62.0f);
}

TEST (ZRKDelayNoteTracker, TheTunedNoteCanBeReadWhileTheAudioThreadRetunes)
{
    // The editor reads the note while blocks retune it between two notes: it only ever sees one
    // of the notes the loop was tuned to (a race detector sees a plain int race here).
    ZRKDelayNoteTracker tracker;
    std::atomic<bool> stop { false };
    // Counting blocks keeps the reader going until the writer has made 10000 retunes, so the two
    // threads really overlap.
    std::atomic<int> blocksRun { 0 };

    std::thread audio ([&]
    {
        ZRKPitchSnapSet snapSet;

        for (int block = 0; ! stop.load(); ++block)
        {
            // Type 1 takes the value as an absolute note, so the tuned note alternates between 64
            // and 67.
            auto value = block % 2 == 0 ? 64.0f : 67.0f;
            tracker.resolveSeconds (value, 1, ZRKValueTypeNames::get().NoteToMS, {}, snapSet, 120.0);
            ++blocksRun;
        }
    });

    int strayNote = -1;

    // The note is read once and then compared; separate reads could each see a different retune.
    // The default note is allowed because the first block may not have run yet.
    while (blocksRun.load() < 10000 && strayNote < 0)
        if (const auto note = tracker.getTunedDelayNote(); note != ZRKDelayNoteTracker::defaultNote && note != 64 && note != 67)
            strayNote = note;

    // The thread is stopped and joined before the checks. A stray note is only recorded in the
    // loop, so no failure can leave the test while the thread still runs.
    stop = true;
    audio.join();
    EXPECT_EQ (strayNote, -1);
    EXPECT_TRUE (tracker.getTunedDelayNote() == 64 || tracker.getTunedDelayNote() == 67);
}

TEST (ZRKDelay, AnyBlockLengthGivesTheSameOutputAsSingleSamples)
{
    // Short and long times, ramping while the blocks run, with the loop's stage distorting: the
    // loop reads ahead of its own writes only where the taps lie far enough behind.
    for (const auto mode : { ZRKDelay::stereoMode, ZRKDelay::pingPongMode })
        for (const auto noteLock : { false, true })
            for (const auto seconds : { 0.00003f, 0.0004f, 0.02f })
            {
                // The times are about 1.4, 19 and 960 samples. With a spread of 0.7 the nearer tap
                // lies at 0.65 of that, so it is under one sample at the shortest time and 624
                // samples at the longest, farther back than the largest block.
                SCOPED_TRACE (testing::Message() << "mode " << mode << " note lock " << noteLock << " time " << seconds);

                auto run = [&] (const std::vector<int>& blockLengths)
                {
                    ZRKVrexProcessor stage;
                    stage.prepare (testRate, 512.0f);
                    stage.positiveBank.setAlgorithm (0.6f, 9);  // a fold
                    stage.negativeBank.setAlgorithm (0.5f, 26); // a held sample-rate law

                    ZRKDelay delay;
                    delay.prepare (testRate, 512.0f);
                    // The ramp takes about 240 samples, so it crosses the borders of the short
                    // blocks and ends inside a longer one.
                    delay.setRampSeconds (0.005f);
                    delay.setMixTarget (0.6f);
                    // A feedback above 1 keeps the loop loud, so a small difference between two
                    // runs would not fade away before the end.
                    delay.setTargets (1.1f, 0.7f, seconds);
                    delay.setFilters (8000.0f, 50.0f);
                    delay.mode = mode;
                    delay.noteLockActive = noteLock;
                    delay.setFeedbackDistortion (&stage, 1.3f);

                    std::vector<float> left (3000), right (3000);
                    for (size_t i = 0; i < left.size(); ++i)
                    {
                        // Silence on one side now and then, which keeps the stage out of the loop.
                        left[i] = i % 500 < 50 ? 0.0f : burstShape (static_cast<int> (i % pulseWidth));
                        // The shift of 37 samples makes the two sides differ, so swapped or
                        // mixed-up channels would show.
                        right[i] = 0.5f * burstShape (static_cast<int> ((i + 37) % pulseWidth));
                    }

                    size_t start = 0;
                    for (size_t block = 0; start < left.size(); ++block)
                    {
                        // The list of lengths is repeated, and the last block is cut to what is
                        // left: two rounds of 1212 samples and five more blocks reach 2817, so the
                        // final one has 183 instead of 307.
                        const auto n = std::min (static_cast<size_t> (blockLengths[block % blockLengths.size()]), left.size() - start);
                        delay.processBlock (left.data() + start, right.data() + start, static_cast<int> (n));
                        start += n;
                    }

                    return std::pair { left, right };
                };

                const auto singleSamples = run ({ 1 });
                const auto blocks = run ({ 1, 63, 64, 65, 200, 307, 512 });
                // The comparison is exact, with no tolerance: splitting the signal differently
                // must leave the arithmetic for each sample the same.
                ASSERT_EQ (blocks.first, singleSamples.first);
                ASSERT_EQ (blocks.second, singleSamples.second);
            }
}

TEST (ZRKDelay, TheLineWrappingAroundInsideABlockChangesNothing)
{
    // The same signal after silence gives the same output wherever the write position stands:
    // one run starts near the line's start, the other a few samples before its end, so that its
    // writes and reads wrap around inside the blocks. A low rate keeps the line short.
    constexpr float rate = 1000.0f;
    // The signal's first block has 100 samples, so the write position passes the line's end 30
    // samples into it. The taps, 10 and 15 samples back, cross the end a little later.
    constexpr int beforeEnd = 30;

    for (const auto mode : { ZRKDelay::stereoMode, ZRKDelay::pingPongMode })
    {
        SCOPED_TRACE (testing::Message() << "mode " << mode);

        auto run = [&] (int silentSamples)
        {
            ZRKDelay delay;
            delay.prepare (rate, 512.0f);
            // Five samples at this rate. Both runs begin with far more silence than that, so the
            // ramps are over before the signal starts and cannot tell the runs apart.
            delay.setRampSeconds (0.005f);
            delay.setMixTarget (0.7f);
            delay.setTargets (0.9f, 0.4f, 0.0125f);
            delay.setFilters (400.0f, 5.0f);
            delay.mode = mode;

            std::vector<float> silence (static_cast<size_t> (silentSamples), 0.0f);
            // The silence goes in pieces of at most 512 samples, the block size given to prepare.
            // One buffer serves as both channels, as both are silent.
            for (int start = 0; start < silentSamples; start += 512)
                delay.processBlock (silence.data() + start, silence.data() + start, std::min (512, silentSamples - start));

            std::vector<float> left (600), right (600);
            for (size_t i = 0; i < left.size(); ++i)
            {
                left[i] = burstShape (static_cast<int> (i % pulseWidth));
                right[i] = 0.5f * burstShape (static_cast<int> ((i + 37) % pulseWidth));
            }

            for (size_t start = 0; start < left.size(); start += 100)
                delay.processBlock (left.data() + start, right.data() + start, 100);

            return std::pair { left, right };
        };

        // This delay only supplies the line's length in samples, which is known once prepare has
        // run with the same rate.
        ZRKDelay probe;
        probe.prepare (rate, 512.0f);
        const auto nearTheEnd = run (probe.getLength() - beforeEnd);
        const auto nearTheStart = run (1000);
        ASSERT_EQ (nearTheEnd.first, nearTheStart.first);
        ASSERT_EQ (nearTheEnd.second, nearTheStart.second);
    }
}
