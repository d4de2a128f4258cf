#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ProcessorFixtures.h"
#include "support/ProcessorStates.h"

namespace
{
    constexpr double shapeLinkRenderSampleRate = 48000.0;
    constexpr int shapeLinkRenderBlockSize = 256;
    constexpr int shapeLinkRenderNumBlocks = 12, shapeMoveBlock = 4;

    /** The message loop runs long enough between blocks for every timer of the plug-in to fire. */
    constexpr int playbackPauseMs = 60;

    /**
        Renders a tone through the distortion with a shape moved by automation halfway through;
        between blocks the message thread either never runs (an offline bounce) or runs as it
        does during playback. Returns the left output.
    */
    std::vector<float> render (bool shapeLink, bool offline)
    {
        auto processor = vrex::test::makePreparedProcessor (shapeLinkRenderSampleRate, shapeLinkRenderBlockSize);
        processor->setNonRealtime (offline);

        auto set = [&processor] (const char* id, float plainValue)
        {
            vrex::test::findParameter (*processor, id)->setPlainValueNotifyingHost (plainValue);
        };

        set ("ZRKVrexProcessorNode_Main_PosPolAlgoOption", 3.0f);
        set ("ZRKVrexProcessorNode_Main_NegPolAlgoOption", 3.0f);
        set ("ZRKVrexProcessorNode_Main_PosPolReduction", 0.2f);
        set ("ZRKVrexProcessorNode_Main_NegPolReduction", 0.2f);
        set ("ZRKVrexProcessorNode_Main_LinkAmounts", shapeLink ? 1.0f : 0.0f);
        processor->prepareToPlay (shapeLinkRenderSampleRate, shapeLinkRenderBlockSize);

        std::vector<float> output;
        juce::AudioBuffer<float> buffer (2, shapeLinkRenderBlockSize);
        juce::MidiBuffer midi;

        for (int b = 0; b < shapeLinkRenderNumBlocks; ++b)
        {
            if (b == shapeMoveBlock)
                set ("ZRKVrexProcessorNode_Main_NegPolReduction", 0.9f);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < shapeLinkRenderBlockSize; ++i)
                    buffer.setSample (ch, i, static_cast<float> (0.8 * std::sin (juce::MathConstants<double>::twoPi * 220.0 * (b * shapeLinkRenderBlockSize + i) / shapeLinkRenderSampleRate)));

            processor->processBlock (buffer, midi);
            output.insert (output.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + shapeLinkRenderBlockSize);

            if (! offline)
                vrex::test::pumpMessagesFor (playbackPauseMs);
        }

        // The host hears of the linked copy once the message thread runs.
        vrex::test::pumpMessagesFor (playbackPauseMs);
        EXPECT_NEAR (vrex::test::findParameter (*processor, "ZRKVrexProcessorNode_Main_PosPolReduction")->getPlainValue(), shapeLink ? 0.9f : 0.2f, 1e-5f);
        return output;
    }
}

TEST (ShapeLinkRender, OfflineRenderMatchesPlaybackSampleForSample)
{
    const auto offline = render (true, true);
    const auto playback = render (true, false);
    ASSERT_EQ (offline.size(), playback.size());

    for (size_t i = 0; i < offline.size(); ++i)
        ASSERT_EQ (offline[i], playback[i]) << i;

    // The link is audible in the render: without it the positive shape stays where it was.
    const auto unlinked = render (false, true);
    auto largestDifference = 0.0f;

    for (size_t i = 0; i < offline.size(); ++i)
        largestDifference = std::max (largestDifference, std::abs (offline[i] - unlinked[i]));

    EXPECT_GT (largestDifference, 1e-3f);
}
