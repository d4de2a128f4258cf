#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "processor/ZRKFunctionalFadeOut.h"
#include "support/MessagePump.h"
#include "support/ProcessorFixtures.h"
#include "support/ProcessorStates.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    constexpr double restoredRenderRate = 48000.0;
    constexpr int restoredRenderBlockSize = 512;
    constexpr int restoredRenderNumBlocks = 40;

    /** Far beyond a render, even in sanitizer builds. */
    constexpr int hostCallTimeoutMs = 60000;

    /** How long a busy message thread serves the message in front of what the restore hands it. */
    constexpr int busyMessageThreadMs = 300;

    /**
        The blocks a restore fades in over, from silence: the fade, and one more for the latency
        the fade waits out. A render of the same settings without a restore has no such fade.
    */
    const int loadFadeBlocks = static_cast<int> (std::ceil (ZRKFunctionalFadeOut::defaultFadeSeconds * restoredRenderRate
                                                            / restoredRenderBlockSize)) + 1;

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

    /** Sets the parameters by the texts they show, and the switches, as a user does in the editor. */
    void applySettings (VrexAudioProcessor& processor, const SavedSettings& settings)
    {
        for (const auto& setting : settings.parameters)
        {
            auto* parameter = findParameterNamed (processor, setting.name);
            EXPECT_NE (parameter, nullptr) << setting.name;

            if (parameter != nullptr)
                parameter->setValueNotifyingHost (parameter->getValueForText (setting.text));
        }

        processor.getGraphManager()->setNodeBypassed (ZRKVrexNodeId::filter, ! settings.filterOn);
        vrex::test::setOversamplingExponent (processor, settings.oversamplingExponent);
    }

    juce::MemoryBlock saveState (const SavedSettings& settings)
    {
        auto processor = vrex::test::makePreparedProcessor (restoredRenderRate, restoredRenderBlockSize);
        applySettings (*processor, settings);

        juce::MemoryBlock state;
        processor->getStateInformation (state);
        return state;
    }

    /** Runs a host's call on a thread of its own while this thread, the message thread, serves its queue. */
    template <typename Function>
    void onHostThread (Function&& function)
    {
        std::atomic<bool> done { false };
        std::thread host ([&function, &done] { function(); done = true; });
        EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&done] { return done.load(); }, hostCallTimeoutMs));
        host.join();
    }

    /** Renders a tone offline on a host's thread. */
    std::vector<float> renderTone (juce::AudioProcessor& processor)
    {
        std::vector<float> output;
        juce::AudioBuffer<float> buffer (2, restoredRenderBlockSize);
        juce::MidiBuffer midi;

        onHostThread ([&]
        {
            for (int block = 0; block < restoredRenderNumBlocks; ++block)
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < restoredRenderBlockSize; ++i)
                        buffer.setSample (ch, i, static_cast<float> (0.5 * std::sin (juce::MathConstants<double>::twoPi * 220.0
                                                                                     * (block * restoredRenderBlockSize + i) / restoredRenderRate)));

                midi.clear();
                processor.processBlock (buffer, midi);

                for (int ch = 0; ch < 2; ++ch)
                    output.insert (output.end(), buffer.getReadPointer (ch), buffer.getReadPointer (ch) + restoredRenderBlockSize);
            }
        });

        return output;
    }

    /**
        Renders the tone through a new instance right after the host restored the state on a
        thread other than the message thread. The message thread applies the restore before the
        render, or comes to it late: it is busy with another message first, for longer than the
        host takes to start rendering. With reactivate, the host prepares the instance again
        between restore and render.
    */
    std::vector<float> renderRestored (const juce::MemoryBlock& state, bool reactivate, bool messageThreadComesLate)
    {
        auto processor = vrex::test::makePreparedProcessor (restoredRenderRate, restoredRenderBlockSize);
        processor->setNonRealtime (true);

        if (messageThreadComesLate)
            juce::MessageManager::callAsync ([] { juce::Thread::sleep (busyMessageThreadMs); });

        std::thread ([&processor, &state] { processor->setStateInformation (state.getData(), static_cast<int> (state.getSize())); }).join();

        if (! messageThreadComesLate)
            vrex::test::pumpWaitingMessages();

        if (reactivate)
            onHostThread ([&processor]
            {
                processor->releaseResources();
                processor->prepareToPlay (restoredRenderRate, restoredRenderBlockSize);
            });

        return renderTone (*processor);
    }

    /**
        What the tone sounds like through an instance that never saw a restore: the settings (none:
        the defaults) set as a user sets them, all that they post served, then prepared again.
    */
    std::vector<float> renderReference (const SavedSettings* settings)
    {
        auto processor = vrex::test::makePreparedProcessor (restoredRenderRate, restoredRenderBlockSize);
        processor->setNonRealtime (true);

        if (settings != nullptr)
            applySettings (*processor, *settings);

        vrex::test::pumpWaitingMessages();
        processor->releaseResources();
        processor->prepareToPlay (restoredRenderRate, restoredRenderBlockSize);
        return renderTone (*processor);
    }

    /**
        The first block from the given one in which two renders part by more than the rounding of
        a value stored as text can make; the number of blocks when they never do.
    */
    int firstDifferingBlock (const std::vector<float>& a, const std::vector<float>& b, int fromBlock)
    {
        constexpr float sameSoundTolerance = 1.0e-6f;
        const auto blockLength = static_cast<size_t> (2 * restoredRenderBlockSize);

        if (a.size() != b.size())
            return fromBlock;

        for (auto i = static_cast<size_t> (fromBlock) * blockLength; i < a.size(); ++i)
            if (std::abs (a[i] - b[i]) > sameSoundTolerance)
                return static_cast<int> (i / blockLength);

        return restoredRenderNumBlocks;
    }
}

TEST (RestoredStateRender, AnOfflineRenderPlaysTheRestoredStateFromItsFirstBlockHoweverLateTheMessageThreadRuns)
{
    const auto defaults = renderReference (nullptr);

    for (const auto* settings : { &distortedWithDry, &filteredAtTwiceTheRate })
    {
        const auto state = saveState (*settings);
        const auto reference = renderReference (settings);
        ASSERT_LT (firstDifferingBlock (reference, defaults, loadFadeBlocks), restoredRenderNumBlocks)
            << settings->description << " sound as the defaults do";

        for (const auto reactivate : { false, true })
        {
            SCOPED_TRACE (juce::String (settings->description) + (reactivate ? ", prepared again after the restore" : ", rendered straight after the restore"));
            const auto onTime = renderRestored (state, reactivate, false);
            const auto late = renderRestored (state, reactivate, true);

            EXPECT_EQ (firstDifferingBlock (onTime, reference, loadFadeBlocks), restoredRenderNumBlocks) << "the restored state is not what plays";
            EXPECT_EQ (firstDifferingBlock (late, onTime, 0), restoredRenderNumBlocks) << "a late message thread changes what plays";
        }
    }
}
