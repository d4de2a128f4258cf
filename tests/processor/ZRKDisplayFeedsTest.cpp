#include <gtest/gtest.h>

#include "core/ZRKProcessorInterface.h"
#include "processor/ZRKDisplayFeeds.h"
#include "support/FakeProcessorInterface.h"
#include "support/ProcessorFixtures.h"

using namespace vrex::test;

TEST (ZRKDisplayFeeds, ProcessorWithoutGraphReadsAsSilenceAndNothing)
{
    FakeProcessorInterface processor;
    ZRKDisplayFeeds feeds (processor);

    EXPECT_EQ (feeds.getInputLevelDb(), -60.0f);
    EXPECT_EQ (feeds.getOutputLevelDb(), -60.0f);
    EXPECT_FALSE (feeds.getMultibandSnapshot().active);
    EXPECT_FALSE (feeds.updateDisplayStages());
    EXPECT_EQ (feeds.getDisplayStageCount(), 0);
    EXPECT_EQ (feeds.getDisplayStage (0), nullptr);
    EXPECT_EQ (feeds.getOscilloscope(), nullptr);
    EXPECT_EQ (feeds.getAnalyser(), nullptr);

    std::complex<float> left, right;
    feeds.getMorphFilterResponseAt (1000.0f, left, right);
    EXPECT_EQ (left, 1.0f);
    EXPECT_EQ (right, 1.0f);
}

TEST (ZRKDisplayFeeds, ReadsWhatTheNodesPublishAfterABlock)
{
    auto processor = makePreparedProcessor();
    ZRKDisplayFeeds feeds (*processor);

    auto buffer = makeConstant (512, 0.5f);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    EXPECT_NEAR (feeds.getInputLevelDb(), juce::Decibels::gainToDecibels (0.5f), 6.0); // the input drive starts at +3 dB
    EXPECT_GT (feeds.getOutputLevelDb(), -60.0f);
    EXPECT_NE (feeds.getOscilloscope(), nullptr);
    EXPECT_TRUE (feeds.updateDisplayStages());
    EXPECT_GE (feeds.getDisplayStageCount(), 1);
    EXPECT_NE (feeds.getDisplayStage (feeds.getDisplayStageCount() - 1), nullptr);
    EXPECT_EQ (feeds.getDisplayStage (6), nullptr);
}
