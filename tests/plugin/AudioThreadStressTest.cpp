#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "core/ZRKAudioThread.h"
#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulatorSlot.h"
#include "support/MessagePump.h"
#include "support/ModulationFixtures.h"
#include "support/ProcessorFixtures.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 64;
    constexpr int numEdits = 1000;

    /** A whole preset restore is slow in sanitiser builds: every tenth edit is one, the others restore only the connections. */
    constexpr int editsPerStateRestore = 10;

    /** The most messages the message thread serves between two edits. */
    constexpr int maxMessagesPerEdit = 64;

    /** Far beyond what the run needs (seconds in release builds): past it the process has hung. */
    constexpr auto watchdogBound = std::chrono::seconds (240);

    /** Ends the process when the test has not finished in time: a hung audio or message thread cannot fail a test any other way. */
    class Watchdog
    {
    public:
        Watchdog() : thread ([this] { _watch(); }) {}

        ~Watchdog()
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                finished = true;
            }

            wake.notify_all();
            thread.join();
        }

    private:
        void _watch()
        {
            std::unique_lock<std::mutex> lock (mutex);

            if (wake.wait_for (lock, watchdogBound, [this] { return finished; }))
                return;

            std::fprintf (stderr, "Watchdog: the bypass and restore stress did not finish in time: a thread hangs\n");
            std::abort();
        }

        std::mutex mutex;
        std::condition_variable wake;
        bool finished = false;
        std::thread thread;
    };

    /**
        The set-up in which the distortion node asks for the filter's bypass every block: three
        bands, neither distortion nor feedback per band, and the filter taking the bands.
    */
    void useBandsAtTheEnd (VrexAudioProcessor& processor)
    {
        auto* graph = processor.getGraphManager();
        auto& distortion = graph->getNodeForId (ZRKVrexNodeId::processor)->getNodeState();
        const auto& names = ZRKVrexProcessorNodeNames::get();
        distortion.setProperty (names.multibandActive, true, nullptr);
        distortion.setProperty (names.multibandDistortion, false, nullptr);
        distortion.setProperty (names.multibandFeedback, false, nullptr);
        graph->getNodeForId (ZRKVrexNodeId::filter)->getNodeState().setProperty (ZRKVrexFilterNodeNames::get().multibandFilter, true, nullptr);
    }

    juce::MemoryBlock stateOf (VrexAudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }
}

TEST (AudioThreadStress, BypassesAndPresetRestoresDuringPlaybackNeverHangAndBreakNoAudioThreadRule)
{
    const Watchdog watchdog;
    const auto breachesBefore = ZRKAudioThread::getNumBreaches();

    auto processor = std::make_unique<VrexAudioProcessor>();
    auto* graph = processor->getGraphManager();
    useBandsAtTheEnd (*processor);

    // Two presets with different connections: the filter in the path, then bypassed with the LFO on its cutoff.
    graph->setNodeBypassed (ZRKVrexNodeId::filter, false);
    const auto filterInPath = stateOf (*processor);
    const auto connectionsInPath = graph->getConnectionsState ("Connections");

    graph->setNodeBypassed (ZRKVrexNodeId::filter, true);
    processor->getModulationManager()->addModulatorConnection (vrex::test::Kind::cutoff, ZRKModulatorSlot::lfo, false);
    const auto filterModulated = stateOf (*processor);
    const auto connectionsModulated = graph->getConnectionsState ("Connections");
    ASSERT_NE (connectionsInPath.getNumChildren(), connectionsModulated.getNumChildren());

    processor->setStateInformation (filterInPath.getData(), static_cast<int> (filterInPath.getSize()));
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, nonFiniteBlocks { 0 };

    std::thread audioThread ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random { 20261217 };

        while (! stop.load())
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, random.nextFloat() - 0.5f);

            {
                // As the plug-in wrappers call it: under the processor's callback lock.
                const juce::ScopedLock callback (processor->getCallbackLock());
                processor->processBlock (buffer, midi);
            }

            if (! std::isfinite (buffer.getMagnitude (0, blockSize)))
                ++nonFiniteBlocks;

            ++blocks;
        }
    });

    // This thread is the message thread: it edits and also serves what the audio thread posts.
    const int bypassable[] { ZRKVrexNodeId::filter, ZRKVrexNodeId::curve1, ZRKVrexNodeId::follower };

    for (int edit = 0; edit < numEdits; ++edit)
    {
        const auto odd = (edit % 2) != 0;

        for (const auto nodeId : bypassable)
            graph->setNodeBypassed (nodeId, odd);

        if (edit % editsPerStateRestore == 0)
        {
            const auto& state = odd ? filterModulated : filterInPath;
            processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        }
        else
        {
            graph->setConnectionsState (odd ? connectionsModulated : connectionsInPath);
        }

        // Serves what the audio thread posted, without waiting for a queue that a running audio thread may never let empty.
        for (int message = 0; message < maxMessagesPerEdit && juce::dispatchNextMessageOnSystemQueue (true); ++message) {}
    }

    const auto blocksAtEnd = blocks.load();
    vrex::test::pumpMessagesUntil ([&] { return blocks.load() > blocksAtEnd + 10; });
    stop = true;
    audioThread.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (nonFiniteBlocks.load(), 0);
    EXPECT_EQ (ZRKAudioThread::getNumBreaches(), breachesBefore) << "a call that must not run on the audio thread ran there";
}
