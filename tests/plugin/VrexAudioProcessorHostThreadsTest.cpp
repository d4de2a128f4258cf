// The host's state calls from the threads hosts make them on, while the plug-in's message thread
// runs its timers and posted calls, an audio thread processes and the host automates parameters.
// The plug-in is driven through the entry points JUCE's VST2 and VST3 clients call, in this
// process, so that the sanitizers see both sides of every access (the built bundles are not
// sanitized). ./test.sh --tsan runs it under ThreadSanitizer.

#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/PluginMessageThread.h"
#include "support/ProcessorFixtures.h"
#include "support/SessionPresetMeta.h"

namespace
{
    constexpr double hostSampleRate = 48000.0;
    constexpr int hostBlockSize = 256;

    /** Saves and restores per run: each restore is a whole preset load on the message thread. */
    constexpr int numStateRoundTrips = 8;

    /** Parameters the host automates while the states come and go. */
    constexpr int numAutomatedParameters = 4;

    const char* const presetNames[] { "Host Thread A", "Host Thread B" };

    /** A state of the processor that names the given preset as the one in use. */
    juce::MemoryBlock stateNaming (VrexAudioProcessor& processor, const juce::String& presetName)
    {
        juce::MemoryBlock state, named;
        processor.getStateInformation (state);
        auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
        juce::AudioProcessor::copyXmlToBinary (*vrex::test::namingPreset (std::move (xml), presetName), named);
        return named;
    }

    juce::String presetNameIn (const juce::MemoryBlock& state)
    {
        return vrex::test::presetNamedIn (juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize())).get());
    }

    /** An audio thread as a host runs it (under the processor's callback lock) and a thread that automates parameters. */
    class HostPlayback
    {
    public:
        explicit HostPlayback (VrexAudioProcessor& processorToPlay) : processor (processorToPlay)
        {
            audio = std::thread ([this] { _playAudio(); });
            automation = std::thread ([this] { _automate(); });
        }

        ~HostPlayback()
        {
            stop = true;
            audio.join();
            automation.join();
        }

    private:
        void _playAudio()
        {
            juce::AudioBuffer<float> buffer (2, hostBlockSize);
            juce::MidiBuffer midi;
            juce::Random random { 20261218 };

            while (! stop.load())
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < hostBlockSize; ++i)
                        buffer.setSample (ch, i, 0.5f * (random.nextFloat() - 0.5f));

                const juce::ScopedLock callback (processor.getCallbackLock());
                processor.processBlock (buffer, midi);
            }
        }

        void _automate()
        {
            juce::Random random { 18122026 };
            const auto& parameters = processor.getParameters();

            while (! stop.load())
            {
                for (int index = 0; index < numAutomatedParameters; ++index)
                    parameters[index]->setValueNotifyingHost (random.nextFloat());

                juce::Thread::yield();
            }
        }

        VrexAudioProcessor& processor;
        std::atomic<bool> stop { false };
        std::thread audio, automation;
    };

    /** Saves and restores states in turn; each restore is in place when the call returns. */
    void saveAndRestoreInTurn (VrexAudioProcessor& processor, const juce::MemoryBlock (&states)[2])
    {
        for (int round = 0; round < numStateRoundTrips; ++round)
        {
            const auto& state = states[round % 2];
            processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

            juce::MemoryBlock saved;
            processor.getStateInformation (saved);
            EXPECT_EQ (presetNameIn (saved), presetNames[round % 2]) << "round " << round;
        }
    }

    struct Instance
    {
        Instance() : processor (vrex::test::makePreparedProcessor (hostSampleRate, hostBlockSize)),
                     states { stateNaming (*processor, presetNames[0]), stateNaming (*processor, presetNames[1]) }
        {
        }

        std::unique_ptr<VrexAudioProcessor> processor;
        juce::MemoryBlock states[2];
    };
}

TEST (VrexAudioProcessorHostThreads, StateCallsOnTheHostsMainThreadBesideThePluginsOwnMessageThread)
{
    // No editor: the plug-in's own message thread serves the timers and posted calls, and the
    // host's main thread (this one) saves and restores, as for every project save and load.
    Instance instance;

    {
        const vrex::test::PluginMessageThread messageThread;
        const HostPlayback playback (*instance.processor);
        saveAndRestoreInTurn (*instance.processor, instance.states);
    }

    vrex::test::pumpWaitingMessages();
}

TEST (VrexAudioProcessorHostThreads, StateCallsOnAWorkerWhileTheHostDrivesTheLoopWithTheEditorOpen)
{
    // An editor open: the host's main thread (this one) is the message thread and runs the loop,
    // and the host saves and restores on a worker thread of its own.
    Instance instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance.processor->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    {
        const HostPlayback playback (*instance.processor);
        std::atomic<bool> workerDone { false };

        std::thread worker ([&]
        {
            saveAndRestoreInTurn (*instance.processor, instance.states);
            workerDone = true;
        });

        while (! workerDone.load())
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);

        worker.join();
    }

    vrex::test::pumpWaitingMessages();
    editor.reset();
}
