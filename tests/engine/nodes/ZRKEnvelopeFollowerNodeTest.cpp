/*
 * Drives the follower with blocks of constant magnitude, so that the expected envelope can be
 * worked out by hand. The node takes one level per block, moves its envelope towards it by the
 * attack or release coefficient, and writes the result in decibels, scaled to 0 to 1, over channel
 * 0. The coefficients depend on the block length, so they are read only after blocks have run.
 * Parameters are set before prepare, and the envelope carries over from block to block until
 * playback starts.
 */
#include <gtest/gtest.h>

#include "engine/nodes/ZRKEnvelopeFollowerNode.h"
#include "support/SignalNodeFixtures.h"
#include "tables/ZRKParameterKind.h"

namespace
{
    constexpr int attackKind = ZRKParameterKind::followerAttack, releaseKind = ZRKParameterKind::followerRelease, gainKind = ZRKParameterKind::followerGain;

    struct Follower : public vrex::test::SignalNodeServices<ZRKEnvelopeFollowerNode>
    {
        Follower() : SignalNodeServices (ZRKVrexNodeId::follower) {}

        /** Runs blocks of constant levels per channel; returns the last output value. */
        float runConstant (float left, float right, int numBlocks, int blockSize = 256)
        {
            float out = -1.0f;

            for (int b = 0; b < numBlocks; ++b)
            {
                // Channel 0 changes sign with every sample, so its plain average is 0; a level of
                // the expected size shows that the sign is dropped. At constant magnitude it does
                // not matter whether the level is a mean or a peak.
                auto buffer = makeBuffer (blockSize, [=] (int channel, int i)
                                          { return channel == 0 ? (i % 2 == 0 ? left : -left) : (channel == 1 ? right : 0.0f); });
                run (buffer);
                // Reads the last sample, so blockSize must be at least 1; the test with an empty
                // block calls run directly.
                out = buffer.getSample (0, blockSize - 1);
                EXPECT_EQ (buffer.getSample (0, 0), out) << "the output is constant within a block";
                EXPECT_EQ (buffer.getSample (1, 0), right) << "channel 1 keeps the input audio";
            }

            return out;
        }
    };

    /** 0.01^(1 / (blockRate x seconds)) in double precision. */
    double referenceCoefficient (double sampleRate, int blockSize, double seconds)
    {
        // After the given time 1% of the distance is left. For 0.025 s at 44100 Hz and 256
        // samples, 172.27 blocks per second make 4.307 blocks, and 0.01^(1/4.307) = 0.3432.
        return std::pow (0.01, 1.0 / (sampleRate / blockSize * seconds));
    }
}

TEST (ZRKEnvelopeFollowerNode, CoefficientsAtTheGivenTimesAndBlockRate)
{
    struct Case { float attack, release; double attackExpected, releaseExpected; };

    for (const auto& c : { Case { 0.025f, 0.1f, 0.3432, 0.7654 }, Case { 0.025f, 1.0f, 0.3432, 0.9736 } })
    {
        SCOPED_TRACE (c.release);
        Follower f;
        f.setPlain (attackKind, c.attack);
        f.setPlain (releaseKind, c.release);
        f.prepare (44100.0, 256);
        f.runConstant (0.0f, 0.0f, 40);

        auto& node = f.subject();
        // The literals pin the result independently of the formula in referenceCoefficient, which
        // then checks it more tightly.
        EXPECT_NEAR (node.attackCoefficient, c.attackExpected, 5e-5);
        EXPECT_NEAR (node.releaseCoefficient, c.releaseExpected, 5e-5);
        EXPECT_NEAR (node.attackCoefficient, referenceCoefficient (44100.0, 256, c.attack), 1e-6);
        EXPECT_NEAR (node.releaseCoefficient, referenceCoefficient (44100.0, 256, c.release), 1e-6);
    }
}

TEST (ZRKEnvelopeFollowerNode, SettledLevelsMapMinus72To0DecibelsOntoTheOutput)
{
    struct Case { const char* name; float left, right, gainDb; double expected; };
    const auto minus48 = std::pow (10.0f, -48.0f / 20.0f);

    // The output is (dB + 72) / 72. With one channel silent the level is the mean of the two, 0.5
    // or -6.02 dB, which gives 65.98 / 72 = 0.9164. The gain is added in decibels: -48 + 24 = -24
    // gives 48 / 72.
    for (const auto& c : { Case { "full scale both", 1.0f, 1.0f, 0.0f, 1.0 },
                           Case { "full scale left, silent right", 1.0f, 0.0f, 0.0f, (20.0 * std::log10 (0.5) + 72.0) / 72.0 },
                           Case { "-48 dB with +24 dB gain", minus48, minus48, 24.0f, 48.0 / 72.0 },
                           Case { "full scale with -72 dB gain", 1.0f, 1.0f, -72.0f, 0.0 } })
    {
        SCOPED_TRACE (c.name);
        Follower f;
        f.setPlain (gainKind, c.gainDb);
        f.prepare (44100.0, 256);
        const auto out = f.runConstant (c.left, c.right, 400);
        EXPECT_NEAR (out, c.expected, 1e-4);
    }

    // The gain parameter is left alone here, so this also fixes its default at 0 dB.
    Follower f;
    f.prepare (44100.0, 256);
    EXPECT_NEAR (f.runConstant (1.0f, 0.0f, 400), 0.9164, 1e-4);
}

TEST (ZRKEnvelopeFollowerNode, EnvelopeRisesWithAttackAndFallsWithReleaseOnClearedBlocks)
{
    Follower f;
    f.setPlain (attackKind, 0.025f);
    f.setPlain (releaseKind, 0.1f);
    f.prepare (44100.0, 256);
    f.runConstant (0.0f, 0.0f, 4);

    auto& node = f.subject();
    f.runConstant (1.0f, 1.0f, 1);
    // The envelope becomes level + (envelope - level) x coefficient; from 0 towards 1 that is 1 -
    // coefficient.
    EXPECT_NEAR (node.envelope, 1.0 - node.attackCoefficient, 1e-6) << "one block of attack from 0";

    f.runConstant (1.0f, 1.0f, 300);
    const auto settled = node.envelope;

    auto cleared = f.makeBuffer (256, [] (int, int) { return 1.0f; });
    cleared.clear();   // flagged as cleared: level 0 whatever the samples held
    f.run (cleared);
    EXPECT_NEAR (node.envelope, settled * node.releaseCoefficient, 1e-6);

    // With a release coefficient of about 0.765 per block, -72 dB is reached after some 31 blocks,
    // so 400 leave a wide margin.
    for (int b = 0; b < 400; ++b)
    {
        auto silent = f.makeBuffer (256);
        f.run (silent);
    }

    auto last = f.makeBuffer (256);
    f.run (last);
    EXPECT_EQ (last.getSample (0, 10), 0.0f) << "below -72 dB the output is 0";
    // Even when the value is 0 the output must not be left flagged as cleared.
    EXPECT_FALSE (last.hasBeenCleared());
}

TEST (ZRKEnvelopeFollowerNode, TempoSyncedAttackAndChangedBlockLength)
{
    Follower f;
    // The mapping is switched first, so that 6.0 is taken as a step of the tempo-synced scale and
    // not as seconds.
    ASSERT_TRUE (f.parameter (attackKind).setCurrentMappingSkipModel (1));
    f.setPlain (attackKind, 6.0f);
    f.prepare (48000.0, 256);
    f.runConstant (0.0f, 0.0f, 40);

    auto& node = f.subject();
    EXPECT_NEAR (node.attackSeconds, 0.0625f, 1e-7) << "1/32 note at 120 BPM: 3000 samples at 48 kHz";

    const auto before = node.releaseCoefficient;
    // The node was prepared for 256 samples, yet the coefficients must follow the length of the
    // block that arrives. Half the length doubles the block rate and so gives the square root of
    // the coefficient: 0.7654 would become 0.8749.
    f.runConstant (0.0f, 0.0f, 1, 128);
    EXPECT_EQ (node.coefficientBlockSize, 128);
    EXPECT_NEAR (node.releaseCoefficient, referenceCoefficient (48000.0, 128, node.releaseSeconds), 1e-6);
    EXPECT_GT (node.releaseCoefficient, before) << "shorter blocks, more of them per second, each doing less";
}

TEST (ZRKEnvelopeFollowerNode, EmptyBlockHoldsTheEnvelopeAndStillPushesItsValue)
{
    Follower f;
    f.prepare (44100.0, 256);
    f.runConstant (1.0f, 1.0f, 20);
    auto& node = f.subject();
    const auto held = node.envelope;
    const auto& ring = *node.getOutputHistories().front();
    const auto countBefore = ring.count.load();

    auto empty = f.makeBuffer (0);
    f.run (empty);
    // A block without samples takes no time, so the exponent is 0 and 0.01^0 = 1. A coefficient of
    // 1 keeps the envelope exactly where it was.
    EXPECT_EQ (node.attackCoefficient, 1.0f);
    EXPECT_EQ (node.releaseCoefficient, 1.0f);
    EXPECT_EQ (node.envelope, held);
    // The history gains one entry even for an empty block, but its count stops at the capacity.
    EXPECT_EQ (ring.count.load(), juce::jmin (countBefore + 1, ring.capacity));
}

TEST (ZRKEnvelopeFollowerNode, PlaybackStartRestartsFromSilence)
{
    Follower f;
    f.prepare (44100.0, 256);
    f.runConstant (1.0f, 1.0f, 50);
    auto& node = f.subject();
    ASSERT_GT (node.envelope, 0.5f);

    node.transportStateChanged (true);
    f.runConstant (0.0f, 0.0f, 1);
    // An ordinary release would leave most of the envelope after one block; exactly 0 shows that
    // the start of playback reset it.
    EXPECT_EQ (node.envelope, 0.0f);
    EXPECT_EQ (node.publishedOutput.load(), 0.0f);
}

TEST (ZRKEnvelopeFollowerNode, BlocksAllocateNothing)
{
    Follower f;
    f.prepare (44100.0, 256);
    // Buffer and MIDI are made before the measured call, so their own allocations do not count.
    auto buffer = f.makeBuffer (256, [] (int, int i) { return i % 3 == 0 ? 0.7f : -0.2f; });
    juce::MidiBuffer midi;
    EXPECT_EQ (f.allocationsOverBlocks (buffer, midi), 0);
}
