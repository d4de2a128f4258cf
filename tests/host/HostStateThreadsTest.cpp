// Saves and restores the built plug-ins' state in a loop from the threads hosts use, while an
// audio thread processes and parameters move: the VST2 through the minimal host, the VST3 through
// JUCE's VST3 hosting and through its component's own interface, all in this process. Each
// restore is in place when the call returns, and the plug-in's own message thread (or the host's
// loop, once an editor is attached) takes every call up: none falls back to the host's thread.

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "Vst2MiniHost.h"
#include "Vst3HostState.h"
#include "host/ScratchDataHome.h"
#include "host/Vst3HostObjects.h"
#include "support/MessagePump.h"
#include "support/SessionPresetMeta.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow")
#include <pluginterfaces/vst/ivstcomponent.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
    constexpr double stateThreadsRate = 48000.0;
    constexpr int stateThreadsBlockSize = 256;
    constexpr int stateThreadsRoundTrips = 8;
    constexpr int stateThreadsAutomatedParameters = 4;

    const char* const stateThreadsPresetNames[] { "Host Thread A", "Host Thread B" };

    /** What the plug-in logs when the message thread did not take a host's call up in time. */
    const juce::String ranOnTheHostsThread = "it ran on the host's thread";
}

/** The plug-in's support folder, and so its log, is a scratch folder. */
class HostStateThreads : public vrex::test::ScratchDataHome
{
protected:
    juce::String logText() const { return productFile ("Logs/Vrex.log").loadFileAsString(); }
};

namespace
{
    /** Runs the host's audio and automation threads until it goes. */
    class Playback
    {
    public:
        Playback (std::function<void()> processOneBlock, std::function<void (int, float)> automate)
            : audio ([this, processOneBlock] { while (! stop.load()) processOneBlock(); }),
              automation ([this, automate]
              {
                  juce::Random random { 20261218 };

                  while (! stop.load())
                  {
                      for (int index = 0; index < stateThreadsAutomatedParameters; ++index)
                          automate (index, random.nextFloat());

                      juce::Thread::sleep (1);
                  }
              })
        {
        }

        ~Playback()
        {
            stop = true;
            audio.join();
            automation.join();
        }

    private:
        std::atomic<bool> stop { false };
        std::thread audio, automation;
    };

    /** Restores the two states in turn, each read back straight after its restore. */
    void restoreInTurn (const std::function<void (int)>& restore, const std::function<juce::String()>& savedPresetName)
    {
        for (int round = 0; round < stateThreadsRoundTrips; ++round)
        {
            restore (round % 2);
            EXPECT_EQ (savedPresetName(), stateThreadsPresetNames[round % 2]) << "round " << round;
        }
    }

    /** Runs the work on a worker of the host's while this thread, the host's main thread, runs the loop. */
    void onWorkerWhileTheLoopRuns (const std::function<void()>& work)
    {
        std::atomic<bool> done { false };
        std::thread worker ([&work, &done] { work(); done = true; });

        while (! done.load())
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);

        worker.join();
    }
}

TEST_F (HostStateThreads, Vst2ChunksOnTheHostsMainThreadBesideThePluginsMessageThread)
{
    vrex::test::Vst2MiniHost host (VREX_VST2_LIBRARY);
    ASSERT_TRUE (host.isLoaded()) << host.getError();
    host.setSampleRate (static_cast<float> (stateThreadsRate));
    host.setBlockSize (stateThreadsBlockSize);
    host.resume();

    const auto chunkXml = [&host]
    {
        const auto chunk = host.getChunk();
        return juce::AudioProcessor::getXmlFromBinary (chunk.data(), static_cast<int> (chunk.size()));
    };

    std::vector<std::uint8_t> chunks[2];

    for (int i = 0; i < 2; ++i)
    {
        juce::MemoryBlock bytes;
        juce::AudioProcessor::copyXmlToBinary (*vrex::test::namingPreset (chunkXml(), stateThreadsPresetNames[i]), bytes);
        chunks[i].assign (static_cast<const std::uint8_t*> (bytes.getData()), static_cast<const std::uint8_t*> (bytes.getData()) + bytes.getSize());
    }

    {
        std::vector<float> in (stateThreadsBlockSize, 0.1f), out (stateThreadsBlockSize);
        std::vector<float> inRight = in, outRight = out;
        float* inputs[] { in.data(), inRight.data() };
        float* outputs[] { out.data(), outRight.data() };

        const Playback playback ([&] { host.processReplacing (inputs, outputs, stateThreadsBlockSize); },
                                 [&host] (int index, float value) { host.setParameter (index, value); });

        restoreInTurn ([&host, &chunks] (int which) { host.setChunk (chunks[which]); },
                       [&chunkXml] { return vrex::test::presetNamedIn (chunkXml().get()); });
    }

    host.close();
    EXPECT_FALSE (logText().contains (ranOnTheHostsThread)) << logText();
}

TEST_F (HostStateThreads, Vst3StateOnTheHostsMainThreadAndOnAWorkerWithTheEditorAttached)
{
    auto loaded = vrex::hosting::loadVst3 (juce::File (VREX_VST3_BUNDLE), stateThreadsRate, stateThreadsBlockSize);
    ASSERT_NE (loaded.instance, nullptr) << loaded.error;
    auto& plugin = *loaded.instance;

    const auto initialXml = vrex::hosting::HostState (vrex::hosting::stateOf (plugin)).pluginXml();
    ASSERT_NE (initialXml, nullptr);
    juce::MemoryBlock componentStates[2];

    for (int i = 0; i < 2; ++i)
        juce::AudioProcessor::copyXmlToBinary (*vrex::test::namingPreset (std::make_unique<juce::XmlElement> (*initialXml), stateThreadsPresetNames[i]),
                                               componentStates[i]);

    juce::AudioBuffer<float> buffer (2, stateThreadsBlockSize);
    juce::MidiBuffer midi;
    const auto& parameters = plugin.getParameters();

    const auto processOneBlock = [&]
    {
        buffer.clear();
        midi.clear();
        const juce::ScopedLock callback (plugin.getCallbackLock());
        plugin.processBlock (buffer, midi);
    };

    const auto automate = [&parameters] (int index, float value) { parameters[index]->setValue (value); };

    {
        // No editor: the plug-in's own message thread runs beside this one, which JUCE's hosting
        // locks for its state calls.
        const auto initial = vrex::hosting::HostState (vrex::hosting::stateOf (plugin));
        const Playback playback (processOneBlock, automate);
        restoreInTurn ([&plugin, &initial, &componentStates] (int which) { vrex::hosting::restore (plugin, initial.withComponentBytes (componentStates[which])); },
                       [&plugin] { return vrex::test::presetNamedIn (vrex::hosting::HostState (vrex::hosting::stateOf (plugin)).pluginXml().get()); });
    }

    // The editor attached: this thread runs the plug-in's loop from now on, and a worker saves and
    // restores through the component's own interface, as a host that does not lock its loop for it.
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (0);
    editor->setVisible (true);
    vrex::test::pumpWaitingMessages();

    struct : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } vst3;
    plugin.getExtensions (vst3);
    auto* component = vst3.component;
    ASSERT_NE (component, nullptr);

    const auto restoreComponent = [component, &componentStates] (int which)
    {
        vrex::test::Vst3MemoryStream stream;
        stream.write (componentStates[which].getData(), static_cast<Steinberg::int32> (componentStates[which].getSize()), nullptr);
        stream.rewind();
        EXPECT_EQ (component->setState (&stream), Steinberg::kResultOk);
    };

    const auto savedComponentPresetName = [component]
    {
        vrex::test::Vst3MemoryStream stream;
        EXPECT_EQ (component->getState (&stream), Steinberg::kResultOk);
        const auto& bytes = stream.getData();
        return vrex::test::presetNamedIn (juce::AudioProcessor::getXmlFromBinary (bytes.getData(), static_cast<int> (bytes.getSize())).get());
    };

    {
        const Playback playback (processOneBlock, automate);
        onWorkerWhileTheLoopRuns ([&] { restoreInTurn (restoreComponent, savedComponentPresetName); });
    }

    editor.reset();
    vrex::test::pumpWaitingMessages();
    loaded.instance.reset();
    EXPECT_FALSE (logText().contains (ranOnTheHostsThread)) << logText();
}
