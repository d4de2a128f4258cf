// Counts the heap allocations made on a host's audio thread inside Vrex's process calls, through
// JUCE's VST3 hosting and through the minimal VST2 host. The test binary exports its counting
// operator new and C allocation functions, so the plug-in's own calls reach them too.

#include <atomic>
#include <cmath>
#include <functional>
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
    constexpr double sampleRate = 48000.0;
    constexpr int maximumBlockSize = 512;
    constexpr int numChannels = 2;
    constexpr int numHostParameters = 41;
    constexpr int notesPerBlock = 2;

    /** A start may size buffers in its first blocks; every later block is counted. */
    constexpr int warmUpBlocks = 8;
    constexpr int countedBlocks = 500;

    /** Far beyond what the run needs, and below the test's own time limit. */
    constexpr int maximumRunMilliseconds = 120000;

    /** What one run on the audio thread saw: the allocations of the counted blocks, and whether every output was finite. */
    struct AudioThreadRun
    {
        int allocations = -1;
        bool finite = true;
    };

    /**
        Runs the blocks on a thread of its own, as a host's audio thread, while this thread (the
        message thread) delivers what the plug-in posts to it. runBlock gets the block's index and
        returns whether its output was finite.
    */
    AudioThreadRun runOnAudioThread (const std::function<bool (int)>& runBlock)
    {
        AudioThreadRun run;
        std::atomic<bool> finished { false };

        std::thread audioThread ([&]
        {
            for (int block = 0; block < warmUpBlocks; ++block)
                run.finite = runBlock (block) && run.finite;

            {
                const vrex::test::AllocationCounter allocations;

                for (int block = warmUpBlocks; block < warmUpBlocks + countedBlocks; ++block)
                    run.finite = runBlock (block) && run.finite;

                run.allocations = allocations.getCount();
            }

            finished = true;
        });

        vrex::test::pumpMessagesUntil ([&finished] { return finished.load(); }, maximumRunMilliseconds);
        audioThread.join();
        return run;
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
            for (int ch = 0; ch < numChannels; ++ch)
                for (int i = 0; i < numSamples; ++i)
                    channels[ch][i] = vrex::test::testSineSample (sampleRate, ch, position + i);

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
        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                if (! std::isfinite (channels[ch][i]))
                    return false;

        return true;
    }
}

TEST (HostProcessAllocation, Vst3ProcessCallsUnderAutomationAndMidiAllocateNothing)
{
    auto loaded = vrex::hosting::loadVst3 (juce::File (VREX_VST3_BUNDLE), sampleRate, maximumBlockSize);
    ASSERT_NE (loaded.instance, nullptr) << loaded.error;
    auto& plugin = *loaded.instance;
    const auto parameters = plugin.getParameters();
    ASSERT_GT (parameters.size(), numHostParameters);

    HostStream stream;
    juce::AudioBuffer<float> buffer (numChannels, maximumBlockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (1024); // a host hands over a buffer it has sized beforehand

    const auto run = runOnAudioThread ([&] (int)
    {
        stream.automate ([&] (int index, float value) { parameters[index]->setValue (value); });

        const auto numSamples = stream.nextBlockLength();
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), numChannels, numSamples);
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

    EXPECT_EQ (run.allocations, 0);
    EXPECT_TRUE (run.finite);
}

TEST (HostProcessAllocation, Vst2ProcessCallsUnderAutomationAndMidiAllocateNothing)
{
    vrex::test::Vst2MiniHost host (VREX_VST2_LIBRARY);
    ASSERT_TRUE (host.isLoaded()) << host.getError();
    host.setSampleRate (static_cast<float> (sampleRate));
    host.setBlockSize (maximumBlockSize);
    host.resume();

    // The plug-in hands the notes back to the host, which keeps them without allocating.
    host.reserveReceivedMidi ((warmUpBlocks + countedBlocks) * notesPerBlock);

    HostStream stream;
    std::vector<std::vector<float>> in (numChannels, std::vector<float> (maximumBlockSize));
    auto out = in;
    std::vector<float*> inputs, outputs;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        inputs.push_back (in[static_cast<size_t> (ch)].data());
        outputs.push_back (out[static_cast<size_t> (ch)].data());
    }

    std::vector<vrex::test::Vst2MidiMessage> notes (notesPerBlock);

    const auto run = runOnAudioThread ([&] (int)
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

    EXPECT_EQ (run.allocations, 0);
    EXPECT_TRUE (run.finite);
}
