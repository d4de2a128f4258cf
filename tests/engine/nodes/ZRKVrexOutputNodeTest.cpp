/*
 * Feeds an output node a dry pair on channels 0 and 1 and a wet pair on channels 2 and 3, and
 * reads the mix back from channels 0 and 1 of the same buffer. The tests cover the wet path's
 * gain, DC filter and limiting options, the mix with the dry pair, and the meter and display copy
 * beside them. Parameters are mostly set before prepare; where one changes later, further blocks
 * run until its ramp has ended. Expected values come from the input function itself or from the
 * saturation formulas written out here.
 */
#include <gtest/gtest.h>

#include "engine/nodes/ZRKVrexOutputNode.h"
#include "support/SignalNodeFixtures.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKVrexOutputNodeNames.h"

namespace
{
    constexpr int wetDryKind = ZRKParameterKind::outputWetDry, outputGainKind = ZRKParameterKind::outputGain, limitingKind = ZRKParameterKind::limitingOption;
    constexpr int outputNodeBlockSize = 256;

    /** Dry: a 0.3 sine at 220 Hz; wet: a 0.6 sine at 330 Hz on 0.1 of DC, scaled by wetScale. */
    std::function<float (int, int)> signals (float wetScale = 1.0f)
    {
        // The scale is captured by value because the returned function outlives this call. Adding
        // the channel number to the phase sets the two wet channels one radian apart, so a swap of
        // left and right would show.
        return [wetScale] (int channel, int i)
        {
            const auto t = static_cast<double> (i) / 44100.0;

            if (channel < 2)
                return static_cast<float> (0.3 * std::sin (juce::MathConstants<double>::twoPi * 220.0 * t));

            if (channel < 4)
                return wetScale * static_cast<float> (0.1 + 0.6 * std::sin (juce::MathConstants<double>::twoPi * 330.0 * t + channel));

            return 0.0f;
        };
    }

    struct OutputNode : public vrex::test::SignalNodeServices<ZRKVrexOutputNode>
    {
        OutputNode() : SignalNodeServices (ZRKVrexNodeId::output) {}

        // The buffer is filled again for each block, since run overwrites it. An empty function
        // may be passed as the fill; the saturator test uses that for its silent lead-in.
        juce::AudioBuffer<float> runBlocks (int numBlocks, const std::function<float (int, int)>& fill)
        {
            juce::AudioBuffer<float> buffer;

            for (int b = 0; b < numBlocks; ++b)
            {
                buffer = makeBuffer (outputNodeBlockSize, fill);
                run (buffer);
            }

            return buffer;
        }

        void setDcFilter (bool on) { subject().getNodeState().setProperty (ZRKVrexOutputNodeNames::get().dcFilterActive, on, nullptr); }
    };
}

TEST (ZRKVrexOutputNode, DryMixPassesTheDryInputExactlyWhateverTheWetProcessing)
{
    struct Case { float gainDb; int option; bool dc; };

    for (const auto& c : { Case { 0.0f, 0, false }, Case { 24.0f, 1, true }, Case { -30.0f, 2, true }, Case { 24.0f, 2, false } })
    {
        SCOPED_TRACE (juce::String (c.gainDb) + " dB, option " + juce::String (c.option));
        OutputNode n;
        n.setPlain (wetDryKind, 0.0f);
        n.setPlain (outputGainKind, c.gainDb);
        n.setPlain (limitingKind, static_cast<float> (c.option));
        n.setDcFilter (c.dc);
        n.prepare (44100.0, outputNodeBlockSize);

        // At a scale of 4 the wet pair can reach 2.8, far above full scale, so even a small leak
        // into the dry mix breaks the exact comparison below.
        const auto fill = signals (4.0f);
        const auto out = n.runBlocks (40, fill);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < outputNodeBlockSize; ++i)
                ASSERT_EQ (out.getSample (channel, i), fill (channel, i)) << channel << ", " << i;
    }
}

// The wet/dry parameter is left alone here, so the first half also relies on a new node being
// fully wet. With limiting and the DC filter off, the 0.1 offset of the wet signal has to survive
// as well.
TEST (ZRKVrexOutputNode, FullyWetWithoutProcessingPassesTheWetInputAndTheGainFloorSilencesIt)
{
    OutputNode n;
    n.setPlain (limitingKind, 0.0f);
    n.setDcFilter (false);
    n.prepare (44100.0, outputNodeBlockSize);
    const auto fill = signals();
    auto out = n.runBlocks (40, fill);

    for (int i = 0; i < outputNodeBlockSize; ++i)
        ASSERT_FLOAT_EQ (out.getSample (0, i), fill (2, i)) << i;

    // The gain changes on a running node, so the first of these blocks still fade out. The last
    // one must be exactly zero, as the floor mutes instead of applying a gain of 0.001.
    n.setPlain (outputGainKind, -60.0f);
    out = n.runBlocks (40, fill);
    EXPECT_EQ (out.getMagnitude (0, 0, outputNodeBlockSize), 0.0f);
    EXPECT_EQ (out.getMagnitude (1, 0, outputNodeBlockSize), 0.0f);
    EXPECT_EQ (n.subject().outputLevelDb.load(), -100.0f) << "silence meters -100 dB";
}

TEST (ZRKVrexOutputNode, LimitingOptionsNeverExceedTheirCeilingUpToPlus24Dbfs)
{
    // The saturators are bounded by 1 and their output is divided by the drive, so the drive fixes
    // the ceiling: 1 / 1.05925 is 0.94406, or -0.5 dBFS.
    const auto ceiling = 1.0f / ZRKVrexOutputNode::saturationDrive;
    EXPECT_NEAR (ceiling, 0.94406, 1e-5);

    for (const int option : { 1, 2 })
    {
        for (const float inputDb : { 0.0f, 6.0f, 12.0f, 24.0f })
        {
            SCOPED_TRACE (juce::String ("option ") + juce::String (option) + " at +" + juce::String (inputDb) + " dBFS");
            OutputNode n;
            n.setPlain (limitingKind, static_cast<float> (option));
            n.prepare (44100.0, outputNodeBlockSize);

            // A sine that starts at full level (no attack time for the detectors) plus an offset step.
            const auto amplitude = juce::Decibels::decibelsToGain (inputDb);
            // A fixed seed gives each option and level the same noise, so a failure can be
            // repeated.
            juce::Random random (42);
            float largest = 0.0f;

            for (int b = 0; b < 60; ++b)
            {
                auto buffer = n.makeBuffer (outputNodeBlockSize, [&] (int channel, int i)
                {
                    if (channel < 2 || channel > 3)
                        return 0.0f;

                    const auto sine = std::sin (0.05f * static_cast<float> (b * outputNodeBlockSize + i) + static_cast<float> (channel));
                    // Every seventh block, from the fourth on, swaps the sine for a constant. The
                    // random factor stays between 0.5 and 1, so the input keeps close to the
                    // stated level without going above it.
                    return amplitude * (b % 7 == 3 ? 1.0f : sine) * (0.5f + 0.5f * random.nextFloat());
                });
                n.run (buffer);
                // The peak is taken over all 60 blocks, so an overshoot in the very first samples
                // counts too.
                largest = juce::jmax (largest, buffer.getMagnitude (0, 0, outputNodeBlockSize), buffer.getMagnitude (1, 0, outputNodeBlockSize));
            }

            EXPECT_LE (largest, ceiling);
            // The lower bound keeps a muted output from passing as a limited one.
            EXPECT_GT (largest, 0.5f);
        }
    }
}

TEST (ZRKVrexOutputNode, SaturatorsOfTheOptionsMatchTheirLaws)
{
    // A short burst after silence: the detectors start at 0 and their gain stays 1 for the first
    // samples of a quiet signal, so the output shows the saturators alone.
    const auto k = ZRKVrexOutputNode::saturationDrive;

    for (const int option : { 1, 2 })
    {
        SCOPED_TRACE (option);
        OutputNode n;
        n.setPlain (limitingKind, static_cast<float> (option));
        n.setDcFilter (false);
        n.prepare (44100.0, outputNodeBlockSize);
        // Silent blocks let the parameter ramps finish while the detectors stay at zero.
        n.runBlocks (40, {});

        auto buffer = n.makeBuffer (outputNodeBlockSize, [] (int channel, int) { return channel == 2 ? 0.2f : 0.0f; });
        n.run (buffer);

        const auto& limiter = n.subject().limiter;
        ASSERT_EQ (limiter.gain[0], 1.0f) << "a quiet signal is not limited";
        const double u = k * 0.2;
        // With u about 0.2119, option 1 gives tanh (u) / k, near 0.1971. Option 2 puts tan before
        // the rational curve, which nearly cancels its bend at low level and gives about 0.2003.
        const double expected = option == 1 ? std::tanh (u) / k : [u] { const double t = std::tan (u); return t * (t * t + 27.0) / (9.0 * t * t + 27.0); }() / k;
        EXPECT_NEAR (buffer.getSample (0, 5), expected, 1e-6);
    }

    // Beyond 3 in either direction the curve is held at 1 or -1. At 3 the formula gives 3 * 36 /
    // 108 = 1, so the two parts meet without a step; at 0.5 it gives 0.5 * 27.25 / 29.25, about
    // 0.4658.
    EXPECT_EQ (ZRKVrexOutputNode::softClip (3.5f), 1.0f);
    EXPECT_EQ (ZRKVrexOutputNode::softClip (-3.5f), -1.0f);
    EXPECT_FLOAT_EQ (ZRKVrexOutputNode::softClip (3.0f), 1.0f);
    EXPECT_NEAR (ZRKVrexOutputNode::softClip (0.5f), 0.5 * (0.25 + 27.0) / (9.0 * 0.25 + 27.0), 1e-7);
}

TEST (ZRKVrexOutputNode, DcFilterRemovesAConstantOnlyWhenOnAndNeverFromTheDisplayCopy)
{
    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on);
        OutputNode n;
        n.setPlain (limitingKind, 0.0f);
        n.setDcFilter (on);
        n.prepare (44100.0, outputNodeBlockSize);

        // Two seconds of a constant 0.5 on the wet pair.
        const auto out = n.runBlocks (350, [] (int channel, int) { return channel == 2 || channel == 3 ? 0.5f : 0.0f; });

        if (on)
            EXPECT_LT (std::abs (out.getSample (0, outputNodeBlockSize - 1)), 1e-4f);
        else
            EXPECT_FLOAT_EQ (out.getSample (0, outputNodeBlockSize - 1), 0.5f);

        // This holds for both switch positions, so the display copy must show the offset even
        // while the output has lost it.
        EXPECT_FLOAT_EQ (n.subject().displayBuffer.getSample (0, outputNodeBlockSize - 1), 0.5f);
    }
}

TEST (ZRKVrexOutputNode, DcFilterSwitchFollowsItsPropertyThroughStateLoads)
{
    OutputNode n;
    auto& node = n.subject();
    auto& state = node.getNodeState();
    const auto& key = ZRKVrexOutputNodeNames::get().dcFilterActive;

    EXPECT_TRUE (static_cast<bool> (state.getProperty (key)));
    EXPECT_TRUE (node.dcFilterSwitch.get());

    // A property change reaches the switch at once, without a call to readNodeState. The read that
    // follows must keep the stored false and not fall back to the default.
    state.setProperty (key, false, nullptr);
    EXPECT_FALSE (node.dcFilterSwitch.get());
    node.readNodeState (false);
    EXPECT_FALSE (node.dcFilterSwitch.get());

    state.removeProperty (key, nullptr);
    node.readNodeState (false);
    EXPECT_TRUE (node.dcFilterSwitch.get()) << "a state without the property turns the filter on";
    // The read also writes the default back into the state, as a real bool.
    EXPECT_TRUE (state.getProperty (key).isBool());
}

TEST (ZRKVrexOutputNode, MeterReadsTheOutputRmsAndViewsGetNothingWhileInactive)
{
    OutputNode n;
    n.setPlain (wetDryKind, 0.0f);
    n.prepare (44100.0, outputNodeBlockSize);
    n.runBlocks (200, signals());

    auto& node = n.subject();
    // A 0.3 sine on both dry channels over whole blocks: RMS 0.3/sqrt2, within a block's partial cycle.
    EXPECT_NEAR (node.outputLevelDb.load(), 20.0 * std::log10 (0.3 / std::sqrt (2.0)), 0.3);
    // Nothing here switches the two views on, and 200 processed blocks must not start them by
    // themselves.
    EXPECT_FALSE (node.oscilloscope.isActive());
    EXPECT_FALSE (node.analyser->isRunning());

    auto empty = n.makeBuffer (0);
    n.run (empty);
    EXPECT_EQ (node.outputLevelDb.load(), -100.0f);
}

TEST (ZRKVrexOutputNode, BlocksOfEveryLimitingOptionAllocateNothing)
{
    for (const int option : { 0, 1, 2 })
    {
        SCOPED_TRACE (option);
        OutputNode n;
        n.setPlain (limitingKind, static_cast<float> (option));
        // An even mix keeps both the dry and the wet path busy, and a scale of 3 takes the wet
        // peaks to about 2.1, so the limiting options have work to do.
        n.setPlain (wetDryKind, 0.5f);
        n.prepare (44100.0, outputNodeBlockSize);

        auto buffer = n.makeBuffer (outputNodeBlockSize, signals (3.0f));
        juce::MidiBuffer midi;
        EXPECT_EQ (n.allocationsOverBlocks (buffer, midi), 0);
    }
}
