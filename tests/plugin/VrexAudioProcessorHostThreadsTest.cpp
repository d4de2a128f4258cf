// The host's state calls from the threads hosts make them on, while the plug-in's message thread
// runs its timers and posted calls, an audio thread processes and the host automates parameters.
// The plug-in is driven through the entry points JUCE's VST2 and VST3 clients call, in this
// process, so that the sanitizers see both sides of every access (the built bundles are not
// sanitized). ./test.sh --tsan runs it under ThreadSanitizer.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "support/HangGuard.h"
#include "support/LogFixtures.h"
#include "support/MessagePump.h"
#include "support/PluginMessageThread.h"
#include "support/ProcessorFixtures.h"
#include "support/SessionPresetMeta.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    constexpr double hostSampleRate = 48000.0;
    constexpr int hostBlockSize = 256;

    /** Saves and restores per run: each restore is a whole preset load on the message thread. */
    constexpr int numStateRoundTrips = 8;

    /** Parameters the host automates while the states come and go. */
    constexpr int numAutomatedParameters = 4;

    const char* const presetNames[] { "Host Thread A", "Host Thread B" };

    /** A parameter the automation leaves alone, at a value of its own in each state. */
    constexpr int restoredParameterKind = 33;
    constexpr float restoredParameterValues[] { 0.2f, 0.7f };

    /** Far beyond any turn of the message loop here, even in sanitizer builds. */
    constexpr int hostThreadsTimeoutMs = 60000;

    /** How long the message thread keeps changing the trees in one go at least: longer than the 2 s an earlier design let a host's call wait. */
    constexpr int busyWithTheTreesMs = 2500;

    /** How often the editor is opened and closed again while a worker saves and restores. */
    constexpr int editorToggleIntervalMs = 200;

    /** What the plug-in logged when the message thread did not take a host's call up in time. */
    const std::string ranOnTheHostsThread = "it ran on the host's thread";

    /** A state of the processor that names the given preset as the one in use, with the restored parameter at its value. */
    juce::MemoryBlock stateNaming (VrexAudioProcessor& processor, int which)
    {
        auto* parameter = processor.getParameters()[restoredParameterKind];
        const auto before = parameter->getValue();
        parameter->setValue (restoredParameterValues[which]);

        juce::MemoryBlock state, named;
        processor.getStateInformation (state);
        auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
        juce::AudioProcessor::copyXmlToBinary (*vrex::test::namingPreset (std::move (xml), presetNames[which]), named);
        parameter->setValue (before);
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

    /** Restores one of the states and reads it back at once: the host parameters hold its values, a save names its preset. */
    void restoreAndReadBack (VrexAudioProcessor& processor, const juce::MemoryBlock (&states)[2], int which)
    {
        processor.setStateInformation (states[which].getData(), static_cast<int> (states[which].getSize()));
        EXPECT_EQ (processor.getParameters()[restoredParameterKind]->getValue(), restoredParameterValues[which]);

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        EXPECT_EQ (presetNameIn (saved), presetNames[which]);
    }

    /** Saves and restores states in turn; each is read back straight after its restore. */
    void saveAndRestoreInTurn (VrexAudioProcessor& processor, const juce::MemoryBlock (&states)[2])
    {
        for (int round = 0; round < numStateRoundTrips; ++round)
        {
            SCOPED_TRACE ("round " + juce::String (round));
            restoreAndReadBack (processor, states, round % 2);
        }
    }

    /**
        A host that takes one lock around every call into the plug-in and in its callbacks: the
        parameter and change callbacks the plug-in clients turn into audioMasterAutomate,
        performEdit and restartComponent. The plug-in's message thread, calling back, waits in
        here for as long as a host thread holds the lock.
    */
    class LockingHost : public juce::AudioProcessorListener
    {
    public:
        explicit LockingHost (juce::AudioProcessor& processorToWatch) : processor (processorToWatch) { processor.addListener (this); }
        ~LockingHost() override { processor.removeListener (this); }

        /** Held by a host thread around its calls into the plug-in. */
        std::recursive_mutex lock;

        /** Set while the plug-in's message thread waits for the lock inside a callback. */
        std::atomic<bool> messageThreadWaits { false };

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { _callback(); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { _callback(); }

    private:
        void _callback()
        {
            const auto onMessageThread = juce::MessageManager::existsAndIsCurrentThread();

            if (onMessageThread)
                messageThreadWaits = true;

            const std::lock_guard<std::recursive_mutex> taken (lock);

            if (onMessageThread)
                messageThreadWaits = false;
        }

        juce::AudioProcessor& processor;
    };

    /**
        Runs the work on host workers of their own while this thread, the message thread, gives
        its loop turns until they are done: the given turn, or the next waiting message.
    */
    void onWorkersWhileTheLoopRuns (int numWorkers, const std::function<void (int)>& work, const std::function<void()>& turnOfTheLoop = {})
    {
        std::atomic<int> workersDone { 0 };
        std::vector<std::thread> workers;

        for (int index = 0; index < numWorkers; ++index)
            workers.emplace_back ([&, index] { work (index); ++workersDone; });

        while (workersDone.load() < numWorkers)
        {
            if (turnOfTheLoop)
                turnOfTheLoop();
            else if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
        }

        for (auto& worker : workers)
            worker.join();
    }

    /** Sends the message thread into the host's callback, as the plug-in's timers do when a linked value moved. */
    void callTheHostBackFromTheMessageThread (VrexAudioProcessor& processor)
    {
        juce::MessageManager::callAsync ([&processor]
        {
            auto* parameter = processor.getParameters()[restoredParameterKind];
            parameter->sendValueChangedMessageToListeners (parameter->getValue());
        });
    }

    struct Instance
    {
        Instance() : processor (vrex::test::makePreparedProcessor (hostSampleRate, hostBlockSize)),
                     states { stateNaming (*processor, 0), stateNaming (*processor, 1) }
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
    // and the host saves and restores on a worker thread of its own. As the VST2 client's idle
    // call does, each turn makes this thread the message thread again, while the worker's calls
    // ask whether their thread may touch the message thread's state.
    Instance instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance.processor->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    {
        const HostPlayback playback (*instance.processor);
        onWorkersWhileTheLoopRuns (1, [&] (int) { saveAndRestoreInTurn (*instance.processor, instance.states); }, []
        {
            juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
        });
    }

    vrex::test::pumpWaitingMessages();
    editor.reset();
}

TEST (VrexAudioProcessorHostThreads, StateCallsReturnWhileTheMessageThreadWaitsForTheHostsLockInACallback)
{
    // A host that holds its lock across its state calls, while the plug-in's message thread calls
    // it back and waits for that very lock: a call that waited for the message thread would
    // never return.
    Instance instance;
    LockingHost host (*instance.processor);
    const vrex::test::LogFileTail log;

    {
        const vrex::test::PluginMessageThread messageThread;
        const HostPlayback playback (*instance.processor);

        for (int round = 0; round < numStateRoundTrips; ++round)
        {
            SCOPED_TRACE ("round " + juce::String (round));
            const std::lock_guard<std::recursive_mutex> hostCall (host.lock);
            callTheHostBackFromTheMessageThread (*instance.processor);

            while (! host.messageThreadWaits.load())
                juce::Thread::yield();

            const vrex::test::HangGuard guard ("a state call with the message thread in a host callback");
            restoreAndReadBack (*instance.processor, instance.states, round % 2);
            EXPECT_TRUE (host.messageThreadWaits.load());
        }
    }

    vrex::test::pumpWaitingMessages();
    EXPECT_EQ (log.text().find (ranOnTheHostsThread), std::string::npos) << log.text();
}

TEST (VrexAudioProcessorHostThreads, AHostThreadSavesAndRestoresWhileTheMessageThreadIsBusyWithTheTreesForLong)
{
    // The message thread is busy with the instance's trees for longer than a host would wait (a
    // long load): whatever the host's thread does meanwhile must not touch them beside it, and
    // nothing may be handed back to run there.
    Instance instance;
    const vrex::test::LogFileTail log;
    std::atomic<bool> busy { false }, hostDone { false };

    // Busy until the host's thread is done, and for longer than a host's call used to wait.
    juce::MessageManager::callAsync ([&instance, &busy, &hostDone]
    {
        busy = true;
        const auto until = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (busyWithTheTreesMs);

        for (auto bypassed = false; ! hostDone.load() || juce::Time::getMillisecondCounter() < until; bypassed = ! bypassed)
            instance.processor->getGraphManager()->setNodeBypassed (ZRKVrexNodeId::filter, bypassed);
    });

    {
        const HostPlayback playback (*instance.processor);
        onWorkersWhileTheLoopRuns (1, [&] (int)
        {
            while (! busy.load())
                juce::Thread::yield();

            const vrex::test::HangGuard guard ("the host's state calls while the message thread is busy");
            saveAndRestoreInTurn (*instance.processor, instance.states);
            hostDone = true;
        });
    }

    vrex::test::pumpWaitingMessages();
    EXPECT_EQ (log.text().find (ranOnTheHostsThread), std::string::npos) << log.text();
}

TEST (VrexAudioProcessorHostThreads, AWorkerSavesAndRestoresWhileTheEditorOpensAndClosesEvery200Ms)
{
    Instance instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    {
        const HostPlayback playback (*instance.processor);

        onWorkersWhileTheLoopRuns (1, [&] (int)
        {
            for (int pass = 0; pass < 4; ++pass)
                saveAndRestoreInTurn (*instance.processor, instance.states);
        }, [&]
        {
            if (editor == nullptr)
                editor.reset (instance.processor->createEditorIfNeeded());
            else
                editor.reset();

            vrex::test::pumpMessagesFor (editorToggleIntervalMs);
        });
    }

    editor.reset();
    vrex::test::pumpWaitingMessages();
}

TEST (VrexAudioProcessorHostThreads, TwoHostThreadsSaveAndRestoreWhileTheEditorIsOpen)
{
    Instance instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance.processor->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    {
        const HostPlayback playback (*instance.processor);

        // Each worker restores both states in turn; what a save finds is one of them, whichever
        // thread restored last.
        onWorkersWhileTheLoopRuns (2, [&] (int first)
        {
            for (int round = 0; round < numStateRoundTrips; ++round)
            {
                const auto& state = instance.states[(first + round) % 2];
                instance.processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));

                juce::MemoryBlock saved;
                instance.processor->getStateInformation (saved);
                const auto name = presetNameIn (saved);
                EXPECT_TRUE (name == presetNames[0] || name == presetNames[1]) << name;
            }
        });
    }

    vrex::test::pumpWaitingMessages();
    editor.reset();
}

TEST (VrexAudioProcessorHostThreads, AnEditorIsBuiltOnlyWhereTheMessageThreadsStateMayBeTouched)
{
    // A state restored on a host thread waits for the message thread; an editor built where the
    // loop is parked for it (JUCE's VST3 client holds the message manager lock for createView)
    // shows it from the start. A host asking from another thread without that lock gets none.
    Instance instance;
    std::thread ([&] { instance.processor->setStateInformation (instance.states[1].getData(), static_cast<int> (instance.states[1].getSize())); }).join();

    std::unique_ptr<juce::AudioProcessorEditor> withoutTheLock;
    std::thread ([&] { withoutTheLock.reset (instance.processor->createEditorIfNeeded()); }).join();
    EXPECT_EQ (withoutTheLock, nullptr);

    std::atomic<bool> built { false }, shownRestoredState { false }, finished { false };

    std::thread viewBuilder ([&]
    {
        {
            const juce::MessageManagerLock viewLock;
            std::unique_ptr<juce::AudioProcessorEditor> editor (instance.processor->createEditorIfNeeded());
            built = editor != nullptr;
            shownRestoredState = instance.processor->getPresetManager()->getCurrentPresetInfo().name == presetNames[1];
        }

        finished = true;
    });

    EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return finished.load(); }, hostThreadsTimeoutMs));
    viewBuilder.join();
    EXPECT_TRUE (built.load());
    EXPECT_TRUE (shownRestoredState.load());
    vrex::test::pumpWaitingMessages();
}
