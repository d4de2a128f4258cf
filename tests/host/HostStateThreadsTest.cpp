// Saves and restores the built plug-ins' state as a host does that takes one lock around every call
// into the plug-in and in its own callbacks, editor idle included: the VST2 through the minimal host
// (audioMasterAutomate and the display updates take the lock), the VST3 through JUCE's VST3 hosting
// (performEdit reaches a host parameter's listener, which takes it). The calls come from the host's
// main thread and from a worker, with the editor closed and open, while an audio thread processes.
// The plug-in's message thread calls the host back while a host thread holds the lock, and waits
// there, or waits for the lock before the host's next idle call: every state call returns all the
// same, the restored values read back at once, and the log tells of no call the message thread
// came to late.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "Vst2MiniHost.h"
#include "Vst3HostState.h"
#include "host/ScratchDataHome.h"
#include "host/Vst3HostObjects.h"
#include "support/HangGuard.h"
#include "support/MessagePump.h"
#include "support/SessionPresetMeta.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow")
#include <pluginterfaces/vst/ivstcomponent.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
    constexpr double stateThreadsRate = 48000.0;
    constexpr int stateThreadsBlockSize = 256;
    constexpr int stateThreadsRounds = 4;

    /** Far beyond what the plug-in's message thread takes to call the host back, even on a loaded machine. */
    constexpr int stateThreadsCallbackTimeoutMs = 60000;

    const char* const stateThreadsPresetNames[] { "Locking Host A", "Locking Host B" };

    /** The parameter read back after each restore, at a value of its own in each state; the automation leaves it alone. */
    const char* const stateThreadsRestoredId = "ZRKVrexFilterNode_Main_Cutoff";
    const char* const stateThreadsRestoredName = "Filter Cutoff";
    constexpr float stateThreadsRestoredValues[] { 0.25f, 0.75f };

    /** With the shape link on, a move of the positive shape makes the plug-in's message thread tell the host of the negative one. */
    const char* const stateThreadsLinkId = "ZRKVrexProcessorNode_Main_LinkAmounts";
    const char* const stateThreadsPositiveShapeId = "ZRKVrexProcessorNode_Main_PosPolReduction";
    const char* const stateThreadsNegativeShapeId = "ZRKVrexProcessorNode_Main_NegPolReduction";
    const char* const stateThreadsLinkName = "Shape Link";
    const char* const stateThreadsPositiveShapeName = "Distortion Positive Shape";

    /** What the plug-in logged when its message thread did not take a host's call up in time. */
    const juce::String ranOnTheHostsThread = "it ran on the host's thread";

    /** Runs the host's audio thread until it goes. */
    class StateThreadsAudio
    {
    public:
        explicit StateThreadsAudio (std::function<void()> processOneBlock)
            : audio ([this, processOneBlock] { while (! stop.load()) processOneBlock(); })
        {
        }

        ~StateThreadsAudio()
        {
            stop = true;
            audio.join();
        }

    private:
        std::atomic<bool> stop { false };
        std::thread audio;
    };

    bool stateThreadsWaitUntil (const std::function<bool()>& condition)
    {
        const auto giveUpAt = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (stateThreadsCallbackTimeoutMs);

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > giveUpAt)
                return false;

            juce::Thread::sleep (1);
        }

        return true;
    }

    /**
        Runs the rounds on a worker of the host's, each holding the host's lock, while this thread,
        the plug-in's message thread, gives the loop its turns until the worker is done.
    */
    void roundsOnAWorker (std::recursive_mutex& hostLock, const std::function<void (int)>& round, const std::function<void()>& turnOfTheLoop)
    {
        std::atomic<bool> workerDone { false };

        std::thread worker ([&]
        {
            for (int index = 0; index < stateThreadsRounds; ++index)
            {
                SCOPED_TRACE ("worker, round " + juce::String (index));
                const std::lock_guard<std::recursive_mutex> hostCall (hostLock);
                round (index);
            }

            workerDone = true;
        });

        while (! workerDone.load())
        {
            turnOfTheLoop();
            juce::Thread::sleep (1);
        }

        worker.join();
    }

    /** The positive shape's next value: each round moves it, so the link has something to tell. */
    float nextShapeValue (int round)
    {
        return 0.2f + 0.15f * static_cast<float> (round % 4);
    }

    /** The plug-in's state, saved with the restored parameter at its value, with the record naming the preset. */
    std::unique_ptr<juce::XmlElement> stateThreadsNamed (std::unique_ptr<juce::XmlElement> savedXml, int which)
    {
        return vrex::test::namingPreset (std::move (savedXml), stateThreadsPresetNames[which]);
    }

    /** The VST2 index of the parameter with this name. */
    int vst2ParameterIndex (vrex::test::Vst2MiniHost& host, const char* name)
    {
        for (int index = 0; index < host.getNumParams(); ++index)
            if (host.getParameterName (index) == name)
                return index;

        ADD_FAILURE() << "no parameter named " << name;
        return 0;
    }

    /** The component interface of a VST3 that JUCE's hosting loaded; null for any other plug-in. */
    Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& plugin)
    {
        struct ComponentVisitor : public juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
            Steinberg::Vst::IComponent* component = nullptr;
        } visitor;

        plugin.getExtensions (visitor);
        return visitor.component;
    }
}

/** The plug-in's support folder, and so its log, is a scratch folder. */
class HostStateThreads : public vrex::test::ScratchDataHome
{
protected:
    juce::String logText() const { return productFile ("Logs/Vrex.log").loadFileAsString(); }
};

TEST_F (HostStateThreads, Vst2ChunksReturnWhileThePluginsMessageThreadWaitsForTheHostsLock)
{
    std::recursive_mutex hostLock;
    vrex::test::Vst2MiniHost host (VREX_VST2_LIBRARY);
    ASSERT_TRUE (host.isLoaded()) << host.getError();
    host.takeLockAroundCalls (hostLock);
    host.setSampleRate (static_cast<float> (stateThreadsRate));
    host.setBlockSize (stateThreadsBlockSize);
    host.resume();
    host.setParameter (vst2ParameterIndex (host, stateThreadsLinkName), 1.0f);

    const auto parse = [] (const std::vector<std::uint8_t>& chunk)
    {
        return juce::AudioProcessor::getXmlFromBinary (chunk.data(), static_cast<int> (chunk.size()));
    };

    const auto restored = vst2ParameterIndex (host, stateThreadsRestoredName);
    const auto positiveShape = vst2ParameterIndex (host, stateThreadsPositiveShapeName);
    std::vector<std::uint8_t> chunks[2];

    for (int i = 0; i < 2; ++i)
    {
        host.setParameter (restored, stateThreadsRestoredValues[i]);
        const auto named = stateThreadsNamed (parse (host.getChunk()), i);
        ASSERT_NE (named, nullptr);
        juce::MemoryBlock bytes;
        juce::AudioProcessor::copyXmlToBinary (*named, bytes);
        chunks[i].assign (static_cast<const std::uint8_t*> (bytes.getData()), static_cast<const std::uint8_t*> (bytes.getData()) + bytes.getSize());
    }

    const auto restoreAndReadBack = [&] (int which)
    {
        const vrex::test::HangGuard guard ("a VST2 chunk call while the plug-in's message thread waits for the host's lock");
        host.setChunk (chunks[which]);
        EXPECT_FLOAT_EQ (host.getParameter (restored), stateThreadsRestoredValues[which]);
        EXPECT_EQ (vrex::test::presetNamedIn (parse (host.getChunk()).get()), stateThreadsPresetNames[which]);
    };

    // Holds the lock while the plug-in's own message thread waits for it inside audioMasterAutomate.
    const auto roundOnTheMainThread = [&] (int round)
    {
        SCOPED_TRACE ("main thread, round " + juce::String (round));
        const std::lock_guard<std::recursive_mutex> hostCall (hostLock);
        host.setParameter (positiveShape, nextShapeValue (round));
        ASSERT_TRUE (stateThreadsWaitUntil ([&host] { return host.getCallbacksWaitingForTheLock() > 0; }))
            << "the plug-in's message thread never told the host of the linked shape";
        restoreAndReadBack (round % 2);
    };

    {
        std::vector<float> in (stateThreadsBlockSize, 0.1f), out (stateThreadsBlockSize);
        std::vector<float> inRight = in, outRight = out;
        float* inputs[] { in.data(), inRight.data() };
        float* outputs[] { out.data(), outRight.data() };
        const StateThreadsAudio audio ([&] { host.processReplacing (inputs, outputs, stateThreadsBlockSize); });

        for (int round = 0; round < stateThreadsRounds; ++round)
            roundOnTheMainThread (round);

        // The editor open: this thread is the plug-in's message thread, between idle calls taken
        // under the lock, while a worker saves and restores holding it.
        juce::Component window;
        window.setSize (1100, 720);
        window.addToDesktop (0);
        window.setVisible (true);
        // The editor is opened and closed without the lock (see stopTakingTheLock); its idle calls take it.
        host.stopTakingTheLock();
        ASSERT_TRUE (host.openEditor (window.getPeer()->getNativeHandle()));
        host.takeLockAroundCalls (hostLock);
        roundsOnAWorker (hostLock, [&] (int round) { restoreAndReadBack (round % 2); }, [&]
        {
            host.idleEditor();
            vrex::test::pumpWaitingMessages();
        });
        host.stopTakingTheLock();
        host.closeEditor();
        host.takeLockAroundCalls (hostLock);

        // Closed again: the plug-in's own message thread serves the instance once more.
        for (int round = 0; round < stateThreadsRounds; ++round)
            roundOnTheMainThread (round);
    }

    host.stopTakingTheLock();
    host.close();
    EXPECT_FALSE (logText().contains (ranOnTheHostsThread)) << logText();
}

namespace
{
    /** A host parameter's listener that takes the host's lock: performEdit reaches it on the plug-in's message thread. */
    class LockingParameterListener : public juce::AudioProcessorParameter::Listener
    {
    public:
        explicit LockingParameterListener (std::recursive_mutex& hostLock) : lock (hostLock) {}

        void parameterValueChanged (int, float) override
        {
            ++waiting;
            const std::lock_guard<std::recursive_mutex> taken (lock);
            --waiting;
        }

        void parameterGestureChanged (int, bool) override {}

        std::atomic<int> waiting { 0 };

    private:
        std::recursive_mutex& lock;
    };
}

TEST_F (HostStateThreads, Vst3StateReturnsWhileThePluginsMessageThreadWaitsForTheHostsLock)
{
    auto loaded = vrex::hosting::loadVst3 (juce::File (VREX_VST3_BUNDLE), stateThreadsRate, stateThreadsBlockSize);
    ASSERT_NE (loaded.instance, nullptr) << loaded.error;
    auto& plugin = *loaded.instance;
    auto* component = componentOf (plugin);
    ASSERT_NE (component, nullptr);

    std::recursive_mutex hostLock;
    LockingParameterListener negativeShapeListener (hostLock);
    auto* negativeShape = vrex::hosting::findParameter (plugin, stateThreadsNegativeShapeId);
    auto* positiveShape = vrex::hosting::findParameter (plugin, stateThreadsPositiveShapeId);
    auto* restoredParameter = vrex::hosting::findParameter (plugin, stateThreadsRestoredId);
    ASSERT_NE (negativeShape, nullptr);
    ASSERT_NE (positiveShape, nullptr);
    ASSERT_NE (restoredParameter, nullptr);
    vrex::hosting::findParameter (plugin, stateThreadsLinkId)->setValueNotifyingHost (1.0f);

    juce::MemoryBlock componentStates[2];

    for (int i = 0; i < 2; ++i)
    {
        restoredParameter->setValueNotifyingHost (stateThreadsRestoredValues[i]);
        const vrex::hosting::HostState saved (vrex::hosting::stateOf (plugin));
        const auto named = stateThreadsNamed (saved.pluginXml(), i);
        ASSERT_NE (named, nullptr);
        componentStates[i] = vrex::hosting::HostState (saved.withPluginXml (*named)).componentBytes;
    }

    // The component's own interface, as JUCE's hosting calls it: JUCE's hosting itself tells the
    // host parameters' listeners of a restore inside the listeners' lock, which would hold up the
    // message thread's performEdit for reasons of the test host's own.
    const auto restoreAndReadBack = [&] (int which)
    {
        const vrex::test::HangGuard guard ("a VST3 state call while the plug-in's message thread waits for the host's lock");
        auto& state = componentStates[which];

        vrex::test::Vst3MemoryStream restoring;
        restoring.write (state.getData(), static_cast<Steinberg::int32> (state.getSize()), nullptr);
        restoring.rewind();
        EXPECT_EQ (component->setState (&restoring), Steinberg::kResultOk);

        vrex::test::Vst3MemoryStream saving;
        EXPECT_EQ (component->getState (&saving), Steinberg::kResultOk);
        const auto& bytes = saving.getData();
        const auto saved = juce::AudioProcessor::getXmlFromBinary (bytes.getData(), static_cast<int> (bytes.getSize()));
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (vrex::test::presetNamedIn (saved.get()), stateThreadsPresetNames[which]);
        const auto* value = saved->getChildByName ("App_State")->getChildByName ("Parameters")->getChildByName (stateThreadsRestoredId);
        ASSERT_NE (value, nullptr);
        EXPECT_FLOAT_EQ (static_cast<float> (value->getDoubleAttribute ("unmapped_value")), stateThreadsRestoredValues[which]);
    };

    juce::AudioBuffer<float> buffer (2, stateThreadsBlockSize);
    juce::MidiBuffer midi;

    const auto processOneBlock = [&]
    {
        buffer.clear();
        midi.clear();
        const juce::ScopedLock callback (plugin.getCallbackLock());
        plugin.processBlock (buffer, midi);
    };

    negativeShape->addListener (&negativeShapeListener);

    {
        const StateThreadsAudio audio (processOneBlock);

        // No editor: the plug-in's own message thread calls back into the host through performEdit
        // while this thread, the host's main thread, holds the lock across its state calls.
        for (int round = 0; round < stateThreadsRounds; ++round)
        {
            SCOPED_TRACE ("main thread, round " + juce::String (round));
            const std::lock_guard<std::recursive_mutex> hostCall (hostLock);
            positiveShape->setValueNotifyingHost (nextShapeValue (round));
            ASSERT_TRUE (stateThreadsWaitUntil ([&] { return negativeShapeListener.waiting.load() > 0; }))
                << "the plug-in's message thread never told the host of the linked shape";
            restoreAndReadBack (round % 2);
        }
    }

    // The editor attached: this thread runs the plug-in's loop from now on, each turn under the
    // lock, and a worker saves and restores holding it.
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (0);
    editor->setVisible (true);
    vrex::test::pumpWaitingMessages();

    {
        const StateThreadsAudio audio (processOneBlock);
        roundsOnAWorker (hostLock, [&] (int round) { restoreAndReadBack (round % 2); }, [&]
        {
            const std::lock_guard<std::recursive_mutex> idle (hostLock);
            juce::dispatchNextMessageOnSystemQueue (true);
        });
    }

    negativeShape->removeListener (&negativeShapeListener);
    editor.reset();
    vrex::test::pumpWaitingMessages();
    loaded.instance.reset();
    EXPECT_FALSE (logText().contains (ranOnTheHostsThread)) << logText();
}
