// Counts the heap calls (allocations and releases) made on a host's audio thread inside Vrex's
// process calls, through JUCE's VST3 hosting and through the minimal VST2 host, from the first block
// on: after a prepare, on a new audio thread, and after a new prepare. The test binary exports its
// counting operator new and delete and C heap functions, so the plug-in's own calls reach them too.

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "Vst2MiniHost.h"
#include "host/HostStreamCases.h"
#include "support/AllocationCounter.h"
#include "support/MessagePump.h"

namespace
{
    constexpr double hostAllocationSampleRate = 48000.0;
    constexpr int maximumBlockSize = 512;
    constexpr int hostAllocationNumChannels = 2;
    constexpr int numHostParameters = 41;
    constexpr int notesPerBlock = 2;

    /** The audio threads of a session, one after the other (expectNoHeapCallOnAnyAudioThread). */
    constexpr int audioThreadsPerSession = 3;

    /** Blocks each audio thread runs, every one of them counted. */
    constexpr int blocksPerThread = 150;

    /** The rate of the second prepare, so that it changes what the first one set. */
    constexpr double secondSampleRate = 44100.0;

    /** Far beyond what a run needs, and below the test's own time limit. */
    constexpr int maximumRunMilliseconds = 60000;

    /** What one audio thread saw: the heap calls in its blocks, and whether every output was finite. */
    struct AudioThreadRun
    {
        int heapCalls = -1;
        bool finite = true;
    };

    /**
        A host's audio threads, each new: one runs its blocks, counting the heap calls from its
        first block on, while this thread (the message thread) delivers what the plug-in posts to
        it. A thread that has run its blocks lives on until the session ends, as a host's idle
        thread may, so that the next one is a thread with an identity and a stack of its own.
    */
    class AudioThreads
    {
    public:
        ~AudioThreads()
        {
            sessionOver = true;

            for (auto& thread : threads)
                thread->worker.join();
        }

        /**
            Runs blocksPerThread blocks on a new thread; runBlock returns whether the block's output
            was finite. A thread that did not finish in time reports no count (-1).
        */
        AudioThreadRun runOnNewThread (const std::function<bool()>& runBlock)
        {
            auto& thread = *threads.emplace_back (std::make_unique<Thread>());

            thread.worker = std::thread ([this, &thread, &runBlock]
            {
                {
                    const vrex::test::AllocationCounter heapCalls;

                    for (int block = 0; block < blocksPerThread; ++block)
                        thread.run.finite = runBlock() && thread.run.finite;

                    thread.run.heapCalls = heapCalls.getCount();
                }

                thread.finished = true;

                while (! sessionOver)
                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
            });

            const auto finished = vrex::test::pumpMessagesUntil ([&thread] { return thread.finished.load(); },
                                                                 maximumRunMilliseconds);
            return finished ? thread.run : AudioThreadRun {};
        }

    private:
        struct Thread
        {
            AudioThreadRun run;
            std::atomic<bool> finished { false };
            std::thread worker;
        };

        std::atomic<bool> sessionOver { false };
        std::vector<std::unique_ptr<Thread>> threads;
    };

    /** Whether a host sizes its own buffers before the first block or in the first blocks it runs. */
    enum class HostBuffers
    {
        sizedBeforehand,
        sizedInFirstBlocks
    };

    /**
        A host's session with the plug-in prepared: blocks on one audio thread, then on a new one,
        as a host moves its processing, then on a third after prepareAgain gave the plug-in the
        second rate. Every block of every thread must run without a heap call; of a host that sizes
        its buffers in its first blocks (JUCE's VST3 hosting does) the first thread is not counted,
        and the first blocks after a prepare are those after the second.
    */
    void expectNoHeapCallOnAnyAudioThread (HostBuffers hostBuffers, const std::function<void()>& prepareAgain,
                                           const std::function<bool()>& runBlock)
    {
        AudioThreads audioThreads;

        const auto first = audioThreads.runOnNewThread (runBlock);
        EXPECT_TRUE (first.finite);

        if (hostBuffers == HostBuffers::sizedBeforehand)
        {
            EXPECT_EQ (first.heapCalls, 0) << "the first audio thread after prepare";
        }

        const auto second = audioThreads.runOnNewThread (runBlock);
        EXPECT_EQ (second.heapCalls, 0) << "a new audio thread";
        EXPECT_TRUE (second.finite);

        prepareAgain();
        const auto third = audioThreads.runOnNewThread (runBlock);
        EXPECT_EQ (third.heapCalls, 0) << "a new audio thread after a new prepare";
        EXPECT_TRUE (third.finite);
    }

    /**
        A host's stream: blocks of random length up to the largest size, the test sine as input,
        every host parameter automated to a random value before each block and two notes in it.
    */
    class HostStream
    {
    public:
        /** The length of the next block. */
        int nextBlockLength() { return 1 + random.nextInt (maximumBlockSize); }

        /** A random value for each host parameter, in host index order. */
        template <typename SetValue>
        void automate (SetValue&& setValue)
        {
            for (int index = 0; index < numHostParameters; ++index)
                setValue (index, random.nextFloat());
        }

        /** Fills channel pointers with the next samples of the test sine. */
        void fillInput (float* const* channels, int numSamples)
        {
            for (int ch = 0; ch < hostAllocationNumChannels; ++ch)
                for (int i = 0; i < numSamples; ++i)
                    channels[ch][i] = vrex::test::testSineSample (hostAllocationSampleRate, ch, position + i);

            position += numSamples;
        }

        /** A note number, velocity byte and sample offset for note i of a block. */
        struct Note
        {
            int number, velocity, offset;
        };

        Note nextNote (int numSamples)
        {
            return { 24 + random.nextInt (96), 1 + random.nextInt (127), random.nextInt (numSamples) };
        }

    private:
        juce::Random random { 20261217 };
        int position = 0;
    };

    bool allFinite (const float* const* channels, int numSamples)
    {
        for (int ch = 0; ch < hostAllocationNumChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                if (! std::isfinite (channels[ch][i]))
                    return false;

        return true;
    }
}

TEST (HostProcessAllocation, Vst3ProcessCallsUnderAutomationAndMidiMakeNoHeapCallFromTheFirstBlockOnEveryThread)
{
    auto loaded = vrex::hosting::loadVst3 (juce::File (VREX_VST3_BUNDLE), hostAllocationSampleRate, maximumBlockSize);
    ASSERT_NE (loaded.instance, nullptr) << loaded.error;
    auto& plugin = *loaded.instance;
    const auto parameters = plugin.getParameters();
    ASSERT_GT (parameters.size(), numHostParameters);

    HostStream stream;
    juce::AudioBuffer<float> buffer (hostAllocationNumChannels, maximumBlockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (1024); // a host hands over a buffer it has sized beforehand

    const auto prepareAgain = [&plugin]
    {
        plugin.releaseResources();
        plugin.prepareToPlay (secondSampleRate, maximumBlockSize);
    };

    expectNoHeapCallOnAnyAudioThread (HostBuffers::sizedInFirstBlocks, prepareAgain, [&]
    {
        stream.automate ([&] (int index, float value) { parameters[index]->setValue (value); });

        const auto numSamples = stream.nextBlockLength();
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), hostAllocationNumChannels, numSamples);
        stream.fillInput (block.getArrayOfWritePointers(), numSamples);
        midi.clear();

        for (int i = 0; i < notesPerBlock; ++i)
        {
            const auto note = stream.nextNote (numSamples);
            midi.addEvent (juce::MidiMessage::noteOn (1, note.number, static_cast<juce::uint8> (note.velocity)), note.offset);
        }

        plugin.processBlock (block, midi);
        return allFinite (block.getArrayOfReadPointers(), numSamples);
    });
}

TEST (HostProcessAllocation, Vst2ProcessCallsUnderAutomationAndMidiMakeNoHeapCallFromTheFirstBlockOnEveryThread)
{
    vrex::test::Vst2MiniHost host (VREX_VST2_LIBRARY);
    ASSERT_TRUE (host.isLoaded()) << host.getError();
    host.setSampleRate (static_cast<float> (hostAllocationSampleRate));
    host.setBlockSize (maximumBlockSize);
    host.resume();

    // The host hands over the notes of each block, and keeps those the plug-in hands back, in room
    // it has made beforehand.
    host.reserveMidi (notesPerBlock, audioThreadsPerSession * blocksPerThread * notesPerBlock);

    HostStream stream;
    std::vector<std::vector<float>> in (hostAllocationNumChannels, std::vector<float> (maximumBlockSize));
    auto out = in;
    std::vector<float*> inputs, outputs;

    for (int ch = 0; ch < hostAllocationNumChannels; ++ch)
    {
        inputs.push_back (in[static_cast<size_t> (ch)].data());
        outputs.push_back (out[static_cast<size_t> (ch)].data());
    }

    std::vector<vrex::test::Vst2MidiMessage> notes (notesPerBlock);

    const auto prepareAgain = [&host]
    {
        host.suspend();
        host.setSampleRate (static_cast<float> (secondSampleRate));
        host.resume();
    };

    expectNoHeapCallOnAnyAudioThread (HostBuffers::sizedBeforehand, prepareAgain, [&]
    {
        stream.automate ([&] (int index, float value) { host.setParameter (index, value); });

        const auto numSamples = stream.nextBlockLength();
        stream.fillInput (inputs.data(), numSamples);

        for (auto& message : notes)
        {
            const auto note = stream.nextNote (numSamples);
            message = { note.offset, { 0x90, static_cast<std::uint8_t> (note.number), static_cast<std::uint8_t> (note.velocity) } };
        }

        host.sendMidi (notes);
        host.processReplacing (inputs.data(), outputs.data(), numSamples);
        return allFinite (outputs.data(), numSamples);
    });
}
