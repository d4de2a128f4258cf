/*
 * Checks that the reported tail length follows the delay's bypass and feedback, and that the
 * listener hears of a change but not of an unchanged tail. Each step changes the settings, lets
 * their own notices drain, zeroes the counter and runs a silent block before it reads the tail.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ProcessorFixtures.h"
#include "support/ProcessorStates.h"

namespace
{
    /** Counts the change notices the processor gives its host. */
    struct HostDisplayCounter : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++count; }

        int count = 0;
    };

    void tailLengthRunBlock (juce::AudioProcessor& processor)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }
}

TEST (TailLength, FollowsTheFeedbackDelayAndTellsTheHostOfEachChange)
{
    auto processor = vrex::test::makePreparedProcessor();
    HostDisplayCounter host;
    processor->addListener (&host);

    auto* time = vrex::test::findParameter (*processor, "ZRKVrexProcessorNode_Main_DELAY_Time");
    ASSERT_TRUE (time->setCurrentMappingSkipModel (3));  // seconds
    // The mapping is chosen first, so that 0.5 is taken in its unit.
    time->setPlainValueNotifyingHost (0.5f);
    vrex::test::findParameter (*processor, "ZRKVrexProcessorNode_Main_DELAY_Feedback")->setPlainValueNotifyingHost (0.5f);
    auto& state = processor->getGraphManager()->getNodeForId (ZRKVrexNodeId::processor)->getNodeState();
    const auto& names = ZRKVrexProcessorNodeNames::get();

    tailLengthRunBlock (*processor);
    EXPECT_EQ (processor->getTailLengthSeconds(), 0.0) << "the delay is off by default";

    // The expected tail is in seconds. For feedback 0.5 it is 0.5 * (1 + 3 / 0.30103), about
    // 5.483. Feedback of 1.25 has no decay to compute, so 60 is expected; the last step keeps that
    // feedback to show that the bypass wins.
    struct Step { const char* name; double delayBypassed; float feedback; double expected; };

    // Feedback 0.5: one echo after 0.5 s, then 60 dB down after 3 / log10 (2) periods more.
    for (const auto& step : { Step { "delay on", 0.0, 0.5f, 0.5 * (1.0 + 3.0 / std::log10 (2.0)) },
                              Step { "feedback that never falls", 0.0, 1.25f, 60.0 },
                              Step { "delay off", 1.0, 1.25f, 0.0 } })
    {
        SCOPED_TRACE (step.name);
        state.setProperty (names.delayBypassed, step.delayBypassed, nullptr);
        vrex::test::findParameter (*processor, "ZRKVrexProcessorNode_Main_DELAY_Feedback")->setPlainValueNotifyingHost (step.feedback);
        // Notices caused by the settings must arrive before the counter is zeroed, or they would
        // pass for the block's own.
        vrex::test::pumpMessagesFor (20);
        host.count = 0;

        tailLengthRunBlock (*processor);
        EXPECT_NEAR (processor->getTailLengthSeconds(), step.expected, 1e-4);
        EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&host] { return host.count > 0; }));

        // A block that leaves the tail where it was tells the host nothing more.
        host.count = 0;
        tailLengthRunBlock (*processor);
        // Gives a late notice time to arrive before its absence is asserted.
        vrex::test::pumpMessagesFor (20);
        EXPECT_EQ (host.count, 0);
    }

    // The listener is declared after the processor and so destroyed before it; it has to be
    // unregistered while it still exists.
    processor->removeListener (&host);
}
