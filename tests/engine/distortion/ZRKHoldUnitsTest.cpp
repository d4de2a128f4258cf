/*
 * Checks two hold units, ZRKNoiseDegredation and ZRKSampleDegredation, against the models in
 * reference::HoldUnit and against themselves. The usual pattern is a twin run: two units get the
 * same setup, one takes a copy of the input in blocks of uneven lengths, the other takes it sample
 * by sample, and the outputs must be equal. A unit carries a held value, a counter and an amount
 * ramp from one sample to the next, so twins have to start alike and see the same samples in
 * order. Other tests read hold lengths from holdCounter, or feed silence, signed zeros, NaN and
 * infinities.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <tuple>

#include "engine/distortion/ZRKNoiseDegredation.h"
#include "engine/distortion/ZRKSampleDegredation.h"
#include "support/HoldUnitReference.h"

namespace
{
    // Noise units and their reference models start from this one seed, so both make the same draws
    // in the same order; otherwise comparing them sample by sample would mean nothing.
    constexpr juce::int64 seed = 20240611;

    // Sets a unit up with a constant amount, for comparison with laws evaluated at one fixed
    // amount. Tests that need a moving amount call prepare and setSmoothedTarget themselves.
    template <typename Unit>
    void prepareUnit (Unit& unit, int type, float amount, float sampleRate)
    {
        unit.prepare (sampleRate, 512.0f);
        // Comes before setSmoothedTarget, so that the amount is set with smoothing already off.
        // prepare leaves the amount at 1.0, and a ramp from there would make the first samples
        // differ from a reference that is given the final amount from the start.
        unit.smoothingEnabled = false;
        unit.setSmoothedTarget (0, amount);
        unit.type = type;
    }

    template <typename Unit>
    void seedUnit (Unit& unit)
    {
        // The branch not taken is dropped at compile time for each unit type, so
        // ZRKSampleDegredation needs no random member for this to compile.
        if constexpr (std::is_same_v<Unit, ZRKNoiseDegredation>)
            unit.random.setSeed (seed);
        else
            juce::ignoreUnused (unit);
    }

    /** Runs samples through the unit in blocks of the given lengths, repeated as needed. */
    template <typename Unit>
    void processInBlocks (Unit& unit, std::vector<float>& samples, std::initializer_list<int> lengths)
    {
        size_t start = 0;

        // The list is walked to its end even when the samples run out, so later calls can get
        // length 0 and the units must accept empty blocks. With 900 samples and lengths 64, 17 and
        // 128, four rounds cover 836, the next 64 reaches 900, and 17 and 128 both shrink to 0. At
        // least one length must be positive, or the loop would not end.
        while (start < samples.size())
            for (const auto length : lengths)
            {
                const auto n = std::min ((size_t) length, samples.size() - start);
                unit.processBlock (samples.data() + start, (int) n);
                start += n;
            }
    }

    template <typename Unit>
    void expectMatchesReference (bool noise, const char* name)
    {
        for (const auto sampleRate : { 44100.0f, 22050.0f, 96000.0f })
            for (int type = 0; type < 6; ++type)
                for (const auto amount : { 0.0f, 0.3f, 1.0f })
                {
                    SCOPED_TRACE (testing::Message() << name << " type " << type << " amount " << amount << " rate " << sampleRate);
                    Unit single, blocks;
                    for (auto* unit : { &single, &blocks })
                    {
                        prepareUnit (*unit, type, amount, sampleRate);
                        seedUnit (*unit);
                    }

                    reference::HoldUnit expected (noise, type, sampleRate, seed);
                    // 350 samples of signal are followed by 50 of silence, so held values are also
                    // compared while the input is zero.
                    std::vector<float> input (400);
                    for (size_t i = 0; i < input.size(); ++i)
                        input[i] = i < 350 ? reference::testSignal ((int) i) : 0.0f;

                    auto blockOutput = input;
                    // These lengths add up to exactly 400, so one round covers the input: 1 and 63
                    // make up the first 64 samples, then come a block of 64, one of 65 and a long
                    // one.
                    processInBlocks (blocks, blockOutput, { 1, 63, 64, 65, 207 });

                    for (size_t i = 0; i < input.size(); ++i)
                    {
                        auto sample = input[i];
                        single.process (sample);
                        // The reference is a separate calculation and is matched within a
                        // tolerance, while two runs of the same unit must agree exactly. Both
                        // single and expected advance by one sample per pass, so neither call may
                        // be skipped or repeated.
                        ASSERT_NEAR (sample, expected.process (input[i], amount), 1e-4) << "sample " << i;
                        ASSERT_EQ (blockOutput[i], sample) << "sample " << i;
                    }
                }
    }

    /** With the amount ramping, blocks of any length give what single samples give. */
    template <typename Unit>
    void expectBlocksEqualSamplesWhileRamping()
    {
        for (int type = 0; type < 6; ++type)
        {
            SCOPED_TRACE (type);
            Unit single, blocks;
            for (auto* unit : { &single, &blocks })
            {
                // prepareUnit is not used here because it turns smoothing off. The amount has to
                // move from the 1.0 that prepare leaves towards 0.2 while the samples run.
                unit->prepare (48000.0f, 512.0f);
                seedUnit (*unit);
                unit->type = type;
                unit->setSmoothedTarget (0, 0.2f);
            }

            std::vector<float> input (700);
            for (size_t i = 0; i < input.size(); ++i)
                input[i] = reference::testSignal ((int) i * 3);

            auto blockOutput = input;
            // One round covers 498 of the 700 samples. The second round ends with the block of 300
            // cut to the 4 samples that are left.
            processInBlocks (blocks, blockOutput, { 5, 64, 128, 1, 300 });

            for (size_t i = 0; i < input.size(); ++i)
            {
                auto sample = input[i];
                single.process (sample);
                ASSERT_EQ (blockOutput[i], sample) << "sample " << i;
            }
        }
    }

    /** The samples at which a stream of distinct inputs produced a new output (a new held value). */
    int countChanges (ZRKSampleDegredation& unit, int numSamples)
    {
        int changes = 0;
        float last = 0.0f;

        for (int i = 0; i < numSamples; ++i)
        {
            // Inputs climb from 0.001 to 0.5 and wrap after 500 samples, so neighbours differ and
            // none equals the 0 that last starts from. Values 51 samples apart differ too, so
            // successive holds of that length are counted one by one.
            auto sample = 0.001f * (float) (i % 500 + 1);
            unit.process (sample);
            changes += sample != last ? 1 : 0;
            last = sample;
        }

        return changes;
    }
}

TEST (ZRKNoiseDegredation, EveryTypeMatchesTheReference)
{
    expectMatchesReference<ZRKNoiseDegredation> (true, "noise");
}

TEST (ZRKSampleDegredation, EveryTypeMatchesTheReference)
{
    expectMatchesReference<ZRKSampleDegredation> (false, "sample rate");
}

TEST (ZRKHoldUnits, BlocksEqualSingleSamplesWhileTheAmountRamps)
{
    expectBlocksEqualSamplesWhileRamping<ZRKNoiseDegredation>();
    expectBlocksEqualSamplesWhileRamping<ZRKSampleDegredation>();
}

TEST (ZRKSampleDegredation, ReduxHoldsFiftyOneSamplesAtFullAmountAndNoneAtZero)
{
    ZRKSampleDegredation unit;
    prepareUnit (unit, 0, 1.0f, 44100.0f);
    // 10200 samples at 51 per hold make 200 holds. The margin of one allows for where the first
    // hold begins.
    EXPECT_NEAR (countChanges (unit, 51 * 200), 200, 1);

    // The same unit is prepared a second time, so a count of 1000 also shows that nothing held
    // from the first run delays the first new value.
    prepareUnit (unit, 0, 0.0f, 44100.0f);
    EXPECT_EQ (countChanges (unit, 1000), 1000);
}

TEST (ZRKSampleDegredation, CinderAndQuartzHoldLengthsFollowTheRate)
{
    // input is the constant level fed in, and length is the expected hold in samples at
    // sampleRate. Holds scale with the rate: 50 samples at 44.1 kHz become 100 at 88.2 kHz and 25
    // at 22.05 kHz.
    struct Case { int type; float input; float sampleRate; int length; };
    const Case cases[] {
        { 2, 0.0f, 44100.0f, 50 },  // "Cinder" on silence: 48b + 2 samples at 44.1 kHz
        { 2, 0.0f, 88200.0f, 100 },
        { 3, 0.0f, 44100.0f, 1 },   // "Quartz" on silence: one sample
        { 3, 10.0f, 44100.0f, 50 }, // "Quartz" at full scale: 49b + 1
        { 3, 10.0f, 22050.0f, 25 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << " input " << c.input << " rate " << c.sampleRate);
        ZRKSampleDegredation unit;
        prepareUnit (unit, c.type, 1.0f, c.sampleRate);

        std::vector<int> resets;
        // Ten hold lengths leave ample room for the three resets needed below.
        for (int i = 0; i < 10 * c.length; ++i)
        {
            auto sample = c.input;
            unit.process (sample);
            // The counter is read after process, so 0 marks a sample on which it started over. The
            // distance between two such samples is the hold length.
            if (unit.holdCounter == 0)
                resets.push_back (i);
        }

        // Has to end the test when resets are missing, because the next line reads resets[2]. The
        // stretch before the first reset is left out of the measurement, as it depends on the
        // state the unit starts in.
        ASSERT_GE (resets.size(), 3u);
        EXPECT_EQ (resets[2] - resets[1], c.length);
    }
}

TEST (ZRKSampleDegredation, CinderHoldsOnSilenceLastTheRoundedPeriodAtEveryAmountAndRate)
{
    // On silence the period is 48b + 2; amounts in steps of 1/512 put it on many half-integers,
    // where the rounding to a whole number of samples (ties to even) is decided.
    constexpr int cinderType = 2;
    // With a power of two, the amounts and the products 48 * step / 512 = 3 * step / 32 are exact
    // in float, so the period carries no rounding error before it is scaled to the rate.
    constexpr int amountSteps = 512;

    for (const auto sampleRate : { 22050.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f })
        for (int step = 0; step <= amountSteps; ++step)
        {
            const auto amount = (float) step / (float) amountSteps;
            const auto period = 48.0f * amount + 2.0f;
            // Amount 0.5 gives a period of 26, which becomes 13 samples at 22.05 kHz and 52 at
            // 88.2 kHz. The division stays ahead of the multiplication, since another order could
            // put a near tie on the other side of the half. The shortest case, period 2 at 22.05
            // kHz, gives 1 and so just meets the lower limit.
            const auto expected = std::max (1, (int) std::nearbyint ((double) period / 44100.0 * (double) sampleRate));
            SCOPED_TRACE (testing::Message() << "amount " << amount << " rate " << sampleRate);

            ZRKSampleDegredation unit;
            prepareUnit (unit, cinderType, amount, sampleRate);
            std::vector<int> resets;

            // Runs until the third reset, not for a fixed count, because the holds range from 1
            // sample to 109 (a period of 50 at 96 kHz is 108.8 samples).
            for (int i = 0; resets.size() < 3; ++i)
            {
                auto silence = 0.0f;
                unit.process (silence);
                if (unit.holdCounter == 0)
                    resets.push_back (i);
            }

            ASSERT_EQ (resets[2] - resets[1], expected);
        }
}

TEST (ZRKNoiseDegredation, RepeatDecisionsFollowTheRate)
{
    // rint(44100/fs): every sample at 48 kHz and 44.1 kHz, every second sample at 22.05 kHz.
    struct Case { float sampleRate; std::vector<int> counters; };
    // 44100/48000 is about 0.92 and rounds to 1. At 88.2 kHz the quotient is 0.5, which rint takes
    // to the even 0, and the counter must still read 0 after every sample. At 22.05 kHz it
    // alternates between 1 and 0.
    const Case cases[] { { 48000.0f, { 0, 0, 0, 0 } }, { 44100.0f, { 0, 0, 0, 0 } }, { 22050.0f, { 1, 0, 1, 0 } },
                         { 88200.0f, { 0, 0, 0, 0 } } };

    // No seed is set for these two types, since the expected counters are the same whatever the
    // unit draws.
    for (const auto type : { 1, 5 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << "type " << type << " rate " << c.sampleRate);
            ZRKNoiseDegredation unit;
            prepareUnit (unit, type, 0.5f, c.sampleRate);
            std::vector<int> counters;

            for (int i = 0; i < 4; ++i)
            {
                auto sample = 0.5f;
                unit.process (sample);
                counters.push_back (unit.holdCounter);
            }

            EXPECT_EQ (counters, c.counters);
        }
}

TEST (ZRKNoiseDegredation, RepeatRunsLongerThanHalfABlockHoldTheLastFreshValue)
{
    // At full amount three samples in four repeat, so among a few hundred thousand samples some
    // runs of repeats reach across most of a 64-sample block; each must hold the fresh value
    // from before the run, however far back it lies.
    constexpr int numSamples = 300000;
    constexpr int blockSize = 64;
    ZRKNoiseDegredation unit;
    prepareUnit (unit, 1, 1.0f, 44100.0f);
    seedUnit (unit);
    reference::HoldUnit expected (true, 1, 44100.0f, seed);

    std::vector<float> samples (numSamples);
    for (int i = 0; i < numSamples; ++i)
        samples[(size_t) i] = reference::testSignal (i);

    // processInBlocks overwrites samples in place, so the reference needs this untouched copy.
    const auto input = samples;
    processInBlocks (unit, samples, { blockSize });

    int longestRun = 0, run = 0;

    for (size_t i = 0; i < samples.size(); ++i)
    {
        ASSERT_NEAR (samples[i], expected.process (input[i], 1.0f), 1e-4) << "sample " << i;
        // Counts repeats, not equal samples: 33 equal outputs in a row give a run of 32. The first
        // sample has no predecessor and counts as 0.
        run = i > 0 && samples[i] == samples[i - 1] ? run + 1 : 0;
        longestRun = std::max (longestRun, run);
    }

    // With a repeat chance of 3/4, 32 repeats in a row have a probability of 0.75^32, about
    // 0.0001. Some 75000 fresh values among 300000 samples each open a run, so seven or eight runs
    // this long are to be expected. A much smaller numSamples could leave none, and the test would
    // no longer reach far back.
    EXPECT_GE (longestRun, blockSize / 2);
}

TEST (ZRKNoiseDegredation, RepeatedNegativeZeroKeepsItsSignInBlocks)
{
    // After a run of -0 input the held value is -0; repeats that reach back past the start of a
    // block's group of samples must hand it on as -0, as single samples do.
    for (const auto type : { 1, 5 })
    {
        SCOPED_TRACE (type);
        ZRKNoiseDegredation single, blocks;
        for (auto* unit : { &single, &blocks })
        {
            prepareUnit (*unit, type, 1.0f, 44100.0f);
            seedUnit (*unit);
        }

        // The first 64 samples, exactly one block, carry signal and the rest are -0, so values
        // held from the signal have to cross a block boundary before -0 takes over.
        std::vector<float> input (512, -0.0f);
        for (size_t i = 0; i < 64; ++i)
            input[i] = reference::testSignal ((int) i);

        auto blockOutput = input;
        processInBlocks (blocks, blockOutput, { 64 });

        for (size_t i = 0; i < input.size(); ++i)
        {
            auto sample = input[i];
            single.process (sample);
            ASSERT_EQ (blockOutput[i], sample) << "sample " << i;
            // -0 and 0 compare equal, so the check above cannot notice a lost sign.
            ASSERT_EQ (std::signbit (blockOutput[i]), std::signbit (sample)) << "sample " << i;
        }
    }
}

TEST (ZRKNoiseDegredation, BlocksEqualSingleSamplesOnNonFiniteHugeAndSilentInput)
{
    // The repeat laws run eight samples side by side and the draws come in groups: bad samples,
    // runs of silence and huge values anywhere in a group, with the amount ramping and with
    // decisions every sample or every second one, must give what single samples give.
    const auto sameOutput = [] (float a, float b)
    {
        // Plain equality would reject two matching NaNs, as NaN is unequal to itself, and would
        // accept zeros of opposite sign.
        return (std::isnan (a) && std::isnan (b)) || (a == b && std::signbit (a) == std::signbit (b));
    };

    for (const auto sampleRate : { 44100.0f, 22050.0f })
        for (int type = 0; type < 6; ++type)
        {
            SCOPED_TRACE (testing::Message() << "type " << type << " rate " << sampleRate);
            ZRKNoiseDegredation single, blocks;
            for (auto* unit : { &single, &blocks })
            {
                unit->prepare (sampleRate, 512.0f);
                seedUnit (*unit);
                unit->type = type;
                unit->setSmoothedTarget (0, 0.9f);
            }

            std::vector<float> input (900);
            for (size_t i = 0; i < input.size(); ++i)
            {
                // 97 leaves a remainder of 1 when divided by 8, so from one period to the next the
                // bad samples move one place along in groups of eight. Ten periods, the last one
                // partial, take the NaN through all eight places counted from the start of the
                // input.
                const auto bad = i % 97;
                input[i] = bad == 3    ? std::numeric_limits<float>::quiet_NaN()
                         : bad == 17   ? std::numeric_limits<float>::infinity()
                         : bad == 30   ? -std::numeric_limits<float>::infinity()
                         : bad == 41   ? -1.0e30f
                         : bad >= 60 && bad < 75 ? (bad % 2 == 0 ? 0.0f : -0.0f)
                         : 2.0f * reference::testSignal ((int) i);
            }

            auto blockOutput = input;
            // The second round cuts 300 to the last 171 samples and leaves an empty block for the
            // 7.
            processInBlocks (blocks, blockOutput, { 5, 64, 13, 1, 128, 300, 7 });

            for (size_t i = 0; i < input.size(); ++i)
            {
                auto sample = input[i];
                single.process (sample);
                ASSERT_PRED2 (sameOutput, blockOutput[i], sample) << "sample " << i;
            }
        }
}

TEST (ZRKHoldUnits, UnknownTypeLeavesSamplesAndRampAlone)
{
    ZRKNoiseDegredation noise;
    ZRKSampleDegredation sampleRate;
    noise.prepare (44100.0f, 64.0f);
    sampleRate.prepare (44100.0f, 64.0f);
    noise.setSmoothedTarget (0, 0.0f);
    sampleRate.setSmoothedTarget (0, 0.0f);
    // 6 and -1 lie just outside the types 0 to 5. The target of 0 differs from the 1.0 that
    // prepare leaves, so a ramp that moved during the ten samples would show in the current values
    // checked at the end.
    noise.type = 6;
    sampleRate.type = -1;

    for (int i = 0; i < 10; ++i)
    {
        auto a = 0.7f, b = -0.3f;
        noise.process (a);
        sampleRate.process (b);
        ASSERT_EQ (a, 0.7f);
        ASSERT_EQ (b, -0.3f);
    }

    EXPECT_EQ (noise.smoothedValues[0].getCurrentValue(), 1.0f);
    EXPECT_EQ (sampleRate.smoothedValues[0].getCurrentValue(), 1.0f);
}

TEST (ZRKHoldUnits, ClearedUnitsAreSilentOnSilenceButHeldValuesOutliveTheInput)
{
    for (int type = 0; type < 6; ++type)
    {
        SCOPED_TRACE (type);
        ZRKNoiseDegredation noise;
        ZRKSampleDegredation sampleRate;
        // The noise unit is not seeded, because a cleared unit fed zeros has to return zeros
        // whatever it draws.
        prepareUnit (noise, type, 1.0f, 44100.0f);
        prepareUnit (sampleRate, type, 1.0f, 44100.0f);

        for (int i = 0; i < 200; ++i)
        {
            auto a = 0.0f, b = 0.0f;
            noise.process (a);
            sampleRate.process (b);
            ASSERT_EQ (a, 0.0f);
            ASSERT_EQ (b, 0.0f);
        }
    }

    // "Redux" at full amount keeps the last loud value for up to 51 samples of silence.
    ZRKSampleDegredation redux;
    prepareUnit (redux, 0, 1.0f, 44100.0f);
    // 60 samples are more than one hold of 51 and fewer than two, so the loud value has been taken
    // up and the next sample still falls inside a hold.
    for (int i = 0; i < 60; ++i)
    {
        auto loud = 0.9f;
        redux.process (loud);
    }

    auto silence = 0.0f;
    redux.process (silence);
    EXPECT_NE (silence, 0.0f);
}

TEST (ZRKHoldUnits, NonFiniteInputLeavesNoHeldValueBehind)
{
    const float bad[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity() };

    for (int type = 0; type < 6; ++type)
        for (const auto value : bad)
        {
            SCOPED_TRACE (testing::Message() << "type " << type << " value " << value);
            ZRKNoiseDegredation noise;
            ZRKSampleDegredation sampleRate;
            prepareUnit (noise, type, 1.0f, 44100.0f);
            prepareUnit (sampleRate, type, 1.0f, 44100.0f);

            // 64 bad samples outlast even the 51-sample hold of "Redux", so that unit has come to
            // a new hold while only bad input was arriving.
            for (int i = 0; i < 64; ++i)
            {
                auto a = value, b = value;
                noise.process (a);
                sampleRate.process (b);
            }

            // Checked before any good sample arrives, since a later fresh value could cover up a
            // NaN or an infinity that had been stored.
            EXPECT_TRUE (std::isfinite (noise.heldValue));
            EXPECT_TRUE (std::isfinite (sampleRate.heldValue));

            for (int i = 0; i < 200; ++i)
            {
                auto a = reference::testSignal (i), b = a;
                noise.process (a);
                sampleRate.process (b);
                ASSERT_TRUE (std::isfinite (a)) << "sample " << i;
                ASSERT_TRUE (std::isfinite (b)) << "sample " << i;
            }
        }
}

TEST (ZRKSampleDegredation, CinderAndQuartzChunksWithNonFiniteSamplesEqualSingleSamples)
{
    // A chunk holding a NaN or an infinity works its hold lengths out the exact way for all its
    // samples; one sample at a time, only that sample does. Both must agree everywhere else too.
    const float bad[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity() };

    for (const auto type : { 2, 3 })
        for (const auto sampleRate : { 44100.0f, 48000.0f })
        {
            SCOPED_TRACE (testing::Message() << "type " << type << " rate " << sampleRate);
            ZRKSampleDegredation single, blocks;
            for (auto* unit : { &single, &blocks })
            {
                unit->prepare (sampleRate, 512.0f);
                unit->type = type;
                unit->setSmoothedTarget (0, 0.7f);
            }

            std::vector<float> input (900);
            // The bad values take turns: NaN at sample 40, infinity at 137, minus infinity at 234,
            // then NaN again at 331.
            for (size_t i = 0; i < input.size(); ++i)
                input[i] = i % 97 == 40 ? bad[(i / 97) % 3] : reference::testSignal ((int) i * 2);

            auto blockOutput = input;
            processInBlocks (blocks, blockOutput, { 64, 17, 128 });

            for (size_t i = 0; i < input.size(); ++i)
            {
                auto sample = input[i];
                single.process (sample);
                // NaN never equals itself and needs its own check. Infinities compare as usual and
                // go through the exact comparison.
                if (std::isnan (sample))
                    ASSERT_TRUE (std::isnan (blockOutput[i])) << "sample " << i;
                else
                    ASSERT_EQ (blockOutput[i], sample) << "sample " << i;
            }

            // Equal outputs do not prove equal state: a counter that is off may show only in a
            // later block. The equality also fails if either held value is NaN.
            EXPECT_EQ (blocks.heldValue, single.heldValue);
            EXPECT_EQ (blocks.holdCounter, single.holdCounter);
        }
}

TEST (ZRKSampleDegredation, CinderStaysWithinAMillionthOfTheDoublePrecisionLaw)
{
    constexpr int cinderType = 2;
    constexpr int numSamples = 2000;

    for (const auto sampleRate : { 44100.0f, 96000.0f })
        for (const auto amount : { 0.1f, 0.3f, 0.7f, 1.0f })
        {
            SCOPED_TRACE (testing::Message() << "amount " << amount << " rate " << sampleRate);
            ZRKSampleDegredation unit;
            prepareUnit (unit, cinderType, amount, sampleRate);
            reference::HoldUnit expected (false, cinderType, sampleRate, seed);

            std::vector<float> samples (numSamples);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = reference::testSignal ((int) i);

            auto output = samples;
            processInBlocks (unit, output, { 64 });
            double worst = 0.0;

            // The subtraction is done in double, so rounding the reference to float does not add
            // to an error measured against 1e-6.
            for (size_t i = 0; i < samples.size(); ++i)
                worst = std::max (worst, std::abs ((double) output[i] - expected.process (samples[i], amount)));

            EXPECT_LT (worst, 1e-6);
        }
}

TEST (ZRKSampleDegredation, PairBlocksEqualTwoBlockRunsAndSingleSamplesBitForBit)
{
    // Two units on one input (the stage's two polarities), each with its own ramp and hold: the
    // pair run must give each exactly what it gives alone, block by block or sample by sample.
    // Ramps last 256 samples at 44.1 kHz, so a ramping unit settles part way through.
    constexpr int cinderType = 2, quartzType = 3;
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    // head is the number of samples the second unit gets before the comparison starts, which puts
    // its hold, and its ramp if it has one, ahead of the first unit's. A bad value of 0 means that
    // no bad samples are mixed in.
    struct Case { const char* name; int secondType; bool firstRamps; bool secondRamps; int head; float bad; };
    const Case cases[] {
        { "ramping", cinderType, true, true, 0, 0.0f },
        { "settled", cinderType, false, false, 0, 0.0f },
        { "only the second unit ramps", cinderType, false, true, 0, 0.0f },
        { "only the first unit ramps", cinderType, true, false, 30, 0.0f },
        { "second unit ahead in its hold", cinderType, false, false, 23, 0.0f },
        { "ramping, second unit ahead", cinderType, true, true, 40, 0.0f },
        { "NaN", cinderType, true, true, 5, nan },
        { "infinity", cinderType, false, false, 0, -inf },
        { "huge", cinderType, true, true, 0, 1.0e30f },
        { "second unit on another law", quartzType, true, true, 0, inf },
    };

    // Any NaN stands for every NaN; everything else, the sign of zero included, must match bit for bit.
    auto bitsOf = [] (float v)
    {
        // This pattern is itself a NaN, so it cannot coincide with the bits of a number.
        uint32_t bits = 0xffffffffu;
        if (! std::isnan (v))
            std::memcpy (&bits, &v, sizeof bits);
        return bits;
    };

    for (const auto& c : cases)
        for (const auto sampleRate : { 44100.0f, 48000.0f, 96000.0f })
        {
            SCOPED_TRACE (testing::Message() << c.name << " rate " << sampleRate);
            ZRKSampleDegredation pairFirst, pairSecond, blockFirst, blockSecond, singleFirst, singleSecond;

            // Three ways of running, each with a first and a second unit. Units in the same role
            // must get the same settings and head samples, or the comparisons below would fail for
            // reasons of setup.
            for (auto* unit : { &pairFirst, &blockFirst, &singleFirst, &pairSecond, &blockSecond, &singleSecond })
            {
                const auto second = unit == &pairSecond || unit == &blockSecond || unit == &singleSecond;
                unit->prepare (sampleRate, 512.0f);
                unit->smoothingEnabled = second ? c.secondRamps : c.firstRamps;
                unit->type = second ? c.secondType : cinderType;
                unit->setSmoothedTarget (0, second ? 0.6f : 0.7f);

                for (int i = 0; second && i < c.head; ++i)
                {
                    auto sample = reference::testSignal (i + 1000);
                    unit->process (sample);
                }
            }

            // Silence in the middle, a bad sample now and then.
            std::vector<float> input (1100);
            // Silence is tested first and wins over a bad sample: the bad places are 70, 201, 332
            // and so on, but 594 lies in the silent stretch and stays 0.
            for (size_t i = 0; i < input.size(); ++i)
                input[i] = i >= 500 && i < 700 ? 0.0f : (i % 131 == 70 && c.bad != 0.0f ? c.bad : reference::testSignal ((int) i));

            // The units write in place, so each block run gets its own copy, and input stays
            // intact for the single-sample runs afterwards.
            auto first = input, second = input, blockFirstOutput = input, blockSecondOutput = input;
            size_t start = 0;

            for (int round = 0; start < input.size(); ++round)
            {
                const int lengths[] { 64, 17, 128, 1, 200 };
                const auto n = (int) std::min ((size_t) lengths[round % 5], input.size() - start);
                pairFirst.processPairBlock (pairSecond, first.data() + start, second.data() + start, n);
                blockFirst.processBlock (blockFirstOutput.data() + start, n);
                blockSecond.processBlock (blockSecondOutput.data() + start, n);
                start += (size_t) n;
            }

            for (size_t i = 0; i < input.size(); ++i)
            {
                auto a = input[i], b = input[i];
                singleFirst.process (a);
                singleSecond.process (b);

                for (const auto& [pair, block, single] : { std::tuple { first[i], blockFirstOutput[i], a },
                                                          std::tuple { second[i], blockSecondOutput[i], b } })
                {
                    ASSERT_EQ (bitsOf (pair), bitsOf (block)) << "sample " << i;
                    ASSERT_EQ (bitsOf (pair), bitsOf (single)) << "sample " << i;
                }
            }

            // The state left behind must agree as well, or the next block would diverge. Comparing
            // bits also catches a held zero with the wrong sign.
            EXPECT_EQ (bitsOf (pairFirst.heldValue), bitsOf (singleFirst.heldValue));
            EXPECT_EQ (pairFirst.holdCounter, singleFirst.holdCounter);
            EXPECT_EQ (bitsOf (pairSecond.heldValue), bitsOf (singleSecond.heldValue));
            EXPECT_EQ (pairSecond.holdCounter, singleSecond.holdCounter);
        }
}

TEST (ZRKSampleDegredation, CinderAndQuartzHoldsOfEveryLengthEndAlikeInBlocksAndSingleSamples)
{
    // A slow sweep of the input level moves the hold lengths through every value from one sample
    // to the longest, so that holds end at every place in a chunk and run across chunk ends.
    constexpr int sweepLength = 6000;
    constexpr float loudest = 2.0f;
    constexpr int longestSeen = 40;

    for (const auto type : { 2, 3 })
        for (const auto sampleRate : { 44100.0f, 96000.0f })
        {
            SCOPED_TRACE (testing::Message() << "type " << type << " rate " << sampleRate);
            ZRKSampleDegredation single, blocks;
            prepareUnit (single, type, 1.0f, sampleRate);
            prepareUnit (blocks, type, 1.0f, sampleRate);

            std::vector<float> input (2 * sweepLength);
            for (size_t i = 0; i < input.size(); ++i)
            {
                // The level falls from 2 at the first sample through 1 at sample 3000 to 0 at
                // sample 6000, then climbs back. The cast to int comes before the subtraction
                // because the unsigned difference would wrap in the first half.
                const auto level = loudest * (float) std::abs ((int) (i % (2 * sweepLength)) - sweepLength) / (float) sweepLength;
                input[i] = i % 2 == 0 ? level : -level;
            }

            auto blockOutput = input;
            processInBlocks (blocks, blockOutput, { 64, 512, 17 });

            std::set<int> lengths;
            int lastReset = -1;

            for (size_t i = 0; i < input.size(); ++i)
            {
                auto sample = input[i];
                single.process (sample);
                ASSERT_EQ (blockOutput[i], sample) << "sample " << i;

                if (single.holdCounter == 0)
                {
                    // The first reset only sets the starting point; lengths are distances between
                    // two resets.
                    if (lastReset >= 0)
                        lengths.insert ((int) i - lastReset);
                    lastReset = (int) i;
                }
            }

            EXPECT_EQ (blocks.heldValue, single.heldValue);
            EXPECT_EQ (blocks.holdCounter, single.holdCounter);

            // At 44.1 kHz each length from 1 to 40 has to turn up. At 96 kHz the longest hold,
            // last in the ordered set, has to exceed a whole chunk plus two groups of lanes, so
            // that holds running past a chunk are covered.
            if (sampleRate == 44100.0f)
                for (int length = 1; length <= longestSeen; ++length)
                    EXPECT_TRUE (lengths.count (length) == 1) << "no hold of " << length << " samples";
            else
                EXPECT_GT (*lengths.rbegin(), 2 * ZRKSampleDegredation::holdLanes + ZRKHoldUnit::chunkSize);
        }
}
