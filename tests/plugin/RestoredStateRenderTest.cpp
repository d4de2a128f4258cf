#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ProcessorFixtures.h"
#include "support/ProcessorStates.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    constexpr double restoredRenderRate = 48000.0;
    constexpr int restoredRenderBlockSize = 512;
    constexpr int restoredRenderNumBlocks = 40;

    /** Far beyond a restore, even in sanitizer builds. */
    constexpr int hostCallTimeoutMs = 60000;

    /** The block before which a slow message thread gets to what the restore posted. */
    constexpr int lateMessageBlock = 12;

    struct ParameterText { const char* name; const char* text; };

    /** A state as a user saves it: parameters set by the texts they show, and the switches. */
    struct SavedSettings
    {
        const char* description;
        std::vector<ParameterText> parameters;
        bool filterOn;
        int oversamplingExponent;
    };

    const SavedSettings distortedWithDry { "distortion mixed with the dry signal",
                                           { { "Distortion Drive", "12 dB" }, { "Global Output", "-6 dB" }, { "Global Dry Wet", "70%" },
                                             { "Stages", "2" }, { "Positive Type", "5" }, { "Distortion Positive Shape", "0.4" } },
                                           false, 0 };

    const SavedSettings filteredAtTwiceTheRate { "filter on, 2x oversampling",
                                                 { { "Distortion Drive", "12 dB" }, { "Global Dry Wet", "70%" } },
                                                 true, 1 };

    juce::AudioProcessorParameter* findParameterNamed (juce::AudioProcessor& processor, const juce::String& name)
    {
        for (auto* parameter : processor.getParameters())
            if (parameter->getName (1024) == name)
                return parameter;

        return nullptr;
    }

    juce::MemoryBlock saveState (const SavedSettings& settings)
    {
        auto processor = vrex::test::makePreparedProcessor (restoredRenderRate, restoredRenderBlockSize);

        for (const auto& setting : settings.parameters)
        {
            auto* parameter = findParameterNamed (*processor, setting.name);
            EXPECT_NE (parameter, nullptr) << setting.name;

            if (parameter != nullptr)
                parameter->setValueNotifyingHost (parameter->getValueForText (setting.text));
        }

        processor->getGraphManager()->setNodeBypassed (ZRKVrexNodeId::filter, ! settings.filterOn);
        vrex::test::setOversamplingExponent (*processor, settings.oversamplingExponent);

        juce::MemoryBlock state;
        processor->getStateInformation (state);
        return state;
    }

    /** Runs a host's call on a thread of its own, as a host that restores and renders off its message thread does. */
    template <typename Function>
    void onHostThread (Function&& function)
    {
        std::thread (std::forward<Function> (function)).join();
    }

    /** The same, while the message thread serves its queue: the plug-in hands its state calls to it. */
    template <typename Function>
    void onHostThreadBesideTheMessageThread (Function&& function)
    {
        std::atomic<bool> done { false };
        std::thread host ([&function, &done] { function(); done = true; });
        vrex::test::pumpMessagesUntil ([&done] { return done.load(); }, hostCallTimeoutMs);
        host.join();
    }

    /**
        Renders a tone offline through a new instance right after the host restored the state on
        a thread other than the message thread. The message thread runs what the restore posted
        before the first block, or only once the first blocks are rendered, as a busy one does.
        With reactivate, the host prepares the instance again between restore and render.
    */
    std::vector<float> renderRestored (const juce::MemoryBlock& state, bool reactivate, bool messageThreadComesLate)
    {
        auto processor = vrex::test::makePreparedProcessor (restoredRenderRate, restoredRenderBlockSize);
        processor->setNonRealtime (true);
        onHostThreadBesideTheMessageThread ([&processor, &state] { processor->setStateInformation (state.getData(), static_cast<int> (state.getSize())); });

        if (! messageThreadComesLate)
            vrex::test::pumpWaitingMessages();

        if (reactivate)
            onHostThread ([&processor]
            {
                processor->releaseResources();
                processor->prepareToPlay (restoredRenderRate, restoredRenderBlockSize);
            });

        std::vector<float> output;
        juce::AudioBuffer<float> buffer (2, restoredRenderBlockSize);
        juce::MidiBuffer midi;

        const auto renderBlocks = [&] (int first, int last)
        {
            onHostThread ([&]
            {
                for (int block = first; block < last; ++block)
                {
                    for (int ch = 0; ch < 2; ++ch)
                        for (int i = 0; i < restoredRenderBlockSize; ++i)
                            buffer.setSample (ch, i, static_cast<float> (0.5 * std::sin (juce::MathConstants<double>::twoPi * 220.0
                                                                                         * (block * restoredRenderBlockSize + i) / restoredRenderRate)));

                    midi.clear();
                    processor->processBlock (buffer, midi);

                    for (int ch = 0; ch < 2; ++ch)
                        output.insert (output.end(), buffer.getReadPointer (ch), buffer.getReadPointer (ch) + restoredRenderBlockSize);
                }
            });
        };

        renderBlocks (0, lateMessageBlock);
        vrex::test::pumpWaitingMessages();
        renderBlocks (lateMessageBlock, restoredRenderNumBlocks);
        return output;
    }
}

TEST (RestoredStateRender, AnOfflineRenderPlaysTheRestoredStateFromItsFirstBlockHoweverLateTheMessageThreadRuns)
{
    for (const auto* settings : { &distortedWithDry, &filteredAtTwiceTheRate })
    {
        const auto state = saveState (*settings);

        for (const auto reactivate : { false, true })
        {
            SCOPED_TRACE (juce::String (settings->description) + (reactivate ? ", prepared again after the restore" : ", rendered straight after the restore"));
            const auto onTime = renderRestored (state, reactivate, false);
            const auto late = renderRestored (state, reactivate, true);
            ASSERT_EQ (onTime.size(), late.size());

            auto firstDifference = onTime.size();

            for (size_t i = 0; i < onTime.size() && firstDifference == onTime.size(); ++i)
                if (onTime[i] != late[i])
                    firstDifference = i;

            EXPECT_EQ (firstDifference, onTime.size()) << "the renders part at block "
                                                       << firstDifference / (2 * restoredRenderBlockSize);

            // The render holds the distorted tone, not silence.
            auto peak = 0.0f;

            for (const auto sample : late)
                peak = std::max (peak, std::abs (sample));

            EXPECT_GT (peak, 0.05f);
        }
    }
}
