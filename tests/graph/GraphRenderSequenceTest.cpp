/*
 * Builds small graphs of mock nodes between the host's audio and MIDI edges, renders blocks
 * through them and checks the samples and events that come out. A typical test adds nodes,
 * connects them, calls prepareToPlay and then hands processBlock a host buffer that serves as both
 * input and output. Callbacks on the mocks write known values or record what they were given,
 * which reveals how the graph shares, copies and clears its buffers between nodes. Latency,
 * chunking, feedback cycles and suspension are covered the same way.
 */
#include <gtest/gtest.h>

#include "graph/GraphFixtures.h"

using namespace vrex::test;

namespace
{
    /** Runs numBlocks blocks of an impulse at sample 0 through the graph; returns channel 0 of the whole output. */
    std::vector<float> renderImpulse (Graph& graph, int blockSize, int numBlocks)
    {
        std::vector<float> output;

        for (int block = 0; block < numBlocks; ++block)
        {
            auto buffer = makeImpulse (2, blockSize);

            // The impulse goes in with the first block alone; later blocks are silent, so whatever
            // they return was held back inside the graph.
            if (block > 0)
                buffer.clear();

            juce::MidiBuffer midiBuffer;
            graph.processBlock (buffer, midiBuffer);
            output.insert (output.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
        }

        return output;
    }

    /** A mock whose outputs are the constant `value` on every processed block. */
    MockNode::Options source (int outs = 2) { return { 0, outs, 0, false, false, false }; }

    // Fills every channel in the buffer, inputs beyond the output count included, and replaces a
    // callback set earlier.
    void fillWith (MockNode& node, float value)
    {
        node.onBlock = [value] (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, buffer.getNumSamples());
        };
    }
}

TEST (GraphRenderSequence, AnEmptyGraphRendersSilenceAndNoMidi)
{
    TestGraph graph;
    graph.setPlayConfigDetails (2, 2, 44100.0, 64);
    graph.prepareToPlay (44100.0, 64);

    // The host buffer is input and output at once, so the impulse and the note have to be wiped
    // out even though no node is there to overwrite them.
    auto buffer = makeImpulse (2, 64, 5);
    juce::MidiBuffer midiBuffer;
    midiBuffer.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 5);
    graph.processBlock (buffer, midiBuffer);

    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);
    EXPECT_TRUE (midiBuffer.isEmpty());
}

TEST (GraphRenderSequence, AlignsParallelPathsAndReportsTheLongestPath)
{
    struct Case { const char* what; std::vector<std::vector<int>> paths; int latency; };
    const Case cases[] {
        { "64 beside 0", { { 64 }, { 0 } }, 64 },
        { "10 then 20 beside 25", { { 10, 20 }, { 25 } }, 30 },
        { "three sources into one channel", { { 5 }, { 7 }, { 0 } }, 7 },
        { "the slow path connected last", { { 0 }, { 0, 0 }, { 48 } }, 48 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        GraphWithIO io;

        for (const auto& path : c.paths)
        {
            // Chains the path's nodes one after another from the host input. Latencies along it
            // add up, so 10 then 20 gives 30, and the path of 25 beside it needs 5 more samples.
            auto previous = io.audioIn;

            for (const auto latency : path)
            {
                const auto node = idOf (io.graph, addMock (io.graph, { 2, 2, latency }));
                io.connectAudio (previous, node);
                previous = node;
            }

            io.connectAudio (previous, io.audioOut);
        }

        io.graph.prepareToPlay (44100.0, 32);
        EXPECT_EQ (io.graph.getLatencySamples(), c.latency);

        // Every path's copy of the impulse arrives at the same sample.
        std::vector<float> expected (32 * 4, 0.0f);
        // The copies add up on arrival: three paths give 3.0 at sample 7 and zero elsewhere. An
        // unaligned path would leave a separate 1.0 at another sample.
        expected[static_cast<size_t> (c.latency)] = static_cast<float> (c.paths.size());
        // Four blocks of 32 cover 128 samples, enough for the longest latency of 64, which lands
        // on the first sample of the third block.
        EXPECT_EQ (renderImpulse (io.graph, 32, 4), expected);
    }
}

TEST (GraphRenderSequence, ANodeWithoutAudioOutputsCountsTowardsTheLatency)
{
    GraphWithIO io;
    const auto slow = idOf (io.graph, addMock (io.graph, { 2, 2, 100 }));
    // Nothing the host hears passes through this node, yet its 20 samples are added to the 100
    // before it, so a path that ends inside the graph counts as well as one that reaches the
    // output.
    const auto sink = idOf (io.graph, addMock (io.graph, { 2, 0, 20 }));
    io.connectAudio (io.audioIn, slow);
    io.connectAudio (slow, sink);
    io.connectAudio (io.audioIn, io.audioOut);

    io.graph.prepareToPlay (44100.0, 64);
    EXPECT_EQ (io.graph.getLatencySamples(), 120);
}

TEST (GraphRenderSequence, DelaysMidiOfTheFasterPathAcrossBlocks)
{
    GraphWithIO io;
    // The mock delays audio but leaves MIDI where it was, so its 100 samples exist here as a
    // reported figure alone. The direct note at 10 is due at 110, which is position 46 of the
    // second block of 64.
    const auto slow = idOf (io.graph, addMock (io.graph, { 0, 0, 100, true, true }));
    ASSERT_TRUE (io.graph.addConnection (midi (io.midiIn, slow)));
    ASSERT_TRUE (io.graph.addConnection (midi (slow, io.midiOut)));
    ASSERT_TRUE (io.graph.addConnection (midi (io.midiIn, io.midiOut)));
    io.graph.prepareToPlay (44100.0, 64);

    std::vector<std::vector<int>> blocks;

    for (int block = 0; block < 3; ++block)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midiBuffer;

        if (block == 0)
            midiBuffer.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 10);

        io.graph.processBlock (buffer, midiBuffer);
        blocks.push_back (positionsOf (midiBuffer));
    }

    // The slow node passes its MIDI at once; the direct path is held back by its 100 samples.
    EXPECT_EQ (blocks, (std::vector<std::vector<int>> { { 10 }, { 46 }, {} }));
}

TEST (GraphRenderSequence, RendersLongHostBlocksInChunksWithMidiInPlace)
{
    GraphWithIO io;
    auto& ramp = addMock (io.graph, { 0, 1, 0, false, true });
    // Counts on across callbacks, so a chunk that was skipped, repeated or written to the wrong
    // place would break the 0 to 999 ramp in the output.
    int counter = 0;
    ramp.onBlock = [&counter] (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiBuffer)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (0, i, static_cast<float> (counter++));

        // Position 0 is relative to the chunk, so the two calls have to appear at 0 and 512 in the
        // host's buffer.
        midiBuffer.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 0);
    };

    ASSERT_TRUE (io.graph.addConnection (audio (idOf (io.graph, ramp), 0, io.audioOut, 0)));
    ASSERT_TRUE (io.graph.addConnection (midi (idOf (io.graph, ramp), io.midiOut)));
    ASSERT_TRUE (io.graph.addConnection (midi (io.midiIn, io.midiOut)));
    io.graph.prepareToPlay (44100.0, 512);

    juce::AudioBuffer<float> buffer (2, 1000);
    buffer.clear();
    juce::MidiBuffer midiBuffer;
    // Falls in the second chunk, where it sits at 600 - 512 = 88, and has to return to 600 once
    // that chunk is merged back.
    midiBuffer.addEvent (juce::MidiMessage::noteOn (1, 64, 0.5f), 600);
    io.graph.processBlock (buffer, midiBuffer);

    EXPECT_EQ (ramp.blockSizes, (std::vector<int> { 512, 488 }));

    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (buffer.getSample (0, i), static_cast<float> (i)) << "sample " << i;

    EXPECT_EQ (buffer.getMagnitude (1, 0, 1000), 0.0f);
    EXPECT_EQ (positionsOf (midiBuffer), (std::vector<int> { 0, 512, 600 }));
}

TEST (GraphRenderSequence, UnconnectedInputsReadSilenceWhateverEarlierNodesWrote)
{
    GraphWithIO io;

    // A node that writes into every channel it is given, the shared silent one included.
    auto& scribbler = addMock (io.graph, { 4, 2 });
    fillWith (scribbler, 7.0f);
    auto& midiOnly = addMock (io.graph, { 0, 0, 0, true, false });
    fillWith (midiOnly, 5.0f);

    // A reader with its channels 1 and 2 (beyond its single output) unconnected.
    auto& reader = addMock (io.graph, { 3, 1 });
    // Keeps the highest level seen over all blocks, so a stray value in an early block still fails
    // the check in later ones.
    float strayInput = 0.0f;
    reader.onBlock = [&strayInput] (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
    {
        strayInput = juce::jmax (strayInput, buffer.getMagnitude (1, 0, buffer.getNumSamples()), buffer.getMagnitude (2, 0, buffer.getNumSamples()));
    };

    // An accumulator whose channel 1 (below its output count) is unconnected: it must start from zero each block.
    auto& accumulator = addMock (io.graph, { 2, 2 });
    // Adds to what it finds instead of overwriting it. If channel 1 were not cleared between
    // blocks, the second block would read 2.0 and the third 3.0 instead of 1.0.
    accumulator.onBlock = [] (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.addSample (1, i, 1.0f);
    };

    ASSERT_TRUE (io.graph.addConnection (midi (io.midiIn, idOf (io.graph, midiOnly))));
    ASSERT_TRUE (io.graph.addConnection (audio (idOf (io.graph, scribbler), 0, idOf (io.graph, reader), 0)));
    // A node with no audio outputs has no channel 0 to connect from, so the graph refuses this and
    // the reader keeps just the scribbler as its source.
    ASSERT_TRUE (io.graph.addConnection (audio (idOf (io.graph, midiOnly), 0, idOf (io.graph, reader), 0)) == false);
    ASSERT_TRUE (io.graph.addConnection (audio (idOf (io.graph, reader), 0, idOf (io.graph, accumulator), 0)));
    io.connectAudio (idOf (io.graph, accumulator), io.audioOut);
    io.graph.prepareToPlay (44100.0, 64);

    for (int block = 0; block < 3; ++block)
    {
        SCOPED_TRACE (block);
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midiBuffer;
        io.graph.processBlock (buffer, midiBuffer);

        EXPECT_EQ (strayInput, 0.0f);
        EXPECT_EQ (buffer.getSample (0, 10), 7.0f);
        EXPECT_EQ (buffer.getSample (1, 10), 1.0f);
    }
}

TEST (GraphRenderSequence, InputsOfASourceStillNeededLaterWorkOnACopy)
{
    GraphWithIO io;
    auto& constant = addMock (io.graph, source (1));
    fillWith (constant, 3.0f);

    // Reads the source on two channels beyond its single output, then scribbles over them.
    auto& reader = addMock (io.graph, { 3, 1 });
    float first = 0.0f, second = 0.0f;
    reader.onBlock = [&] (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
    {
        first = buffer.getSample (1, 0);
        second = buffer.getSample (2, 0);

        // Overwrites its inputs while a later node still needs the same source. Were the two
        // channels not private copies, that node would read 100.0, and host channel 1 would show
        // it.
        for (int ch = 0; ch < 3; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 100.0f, buffer.getNumSamples());
    };
    auto& later = addMock (io.graph, { 1, 1 });

    const auto c = idOf (io.graph, constant), r = idOf (io.graph, reader), l = idOf (io.graph, later);
    ASSERT_TRUE (io.graph.addConnection (audio (c, 0, r, 1)));
    ASSERT_TRUE (io.graph.addConnection (audio (c, 0, r, 2)));
    ASSERT_TRUE (io.graph.addConnection (audio (r, 0, io.audioOut, 0)));
    ASSERT_TRUE (io.graph.addConnection (audio (c, 0, l, 0)));
    ASSERT_TRUE (io.graph.addConnection (audio (l, 0, io.audioOut, 1)));
    io.graph.prepareToPlay (44100.0, 64);

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midiBuffer;
    io.graph.processBlock (buffer, midiBuffer);

    EXPECT_EQ (first, 3.0f);
    EXPECT_EQ (second, 3.0f);
    EXPECT_EQ (buffer.getSample (1, 0), 3.0f); // the later reader still sees the source untouched
}

TEST (GraphRenderSequence, AFeedbackPathReadsSilenceWithoutTakingTheSilentSlot)
{
    GraphWithIO io;
    auto& first = addMock (io.graph, { 1, 1 });
    auto& second = addMock (io.graph, { 1, 1 });
    auto& reader = addMock (io.graph, { 2, 1 });

    // Start values that no correct run produces, so a callback that never ran fails the checks
    // too.
    float firstInput = -1.0f, stray = -1.0f;
    first.onBlock = [&firstInput] (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) { firstInput = buffer.getSample (0, 0); };
    second.onBlock = [] (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.addSample (0, i, 1.0f);
    };
    // If second added its 1.0 into the shared silent slot, the reader's unconnected channel 1
    // would show 1.0 here instead of 0.0. Second's input has to be a cleared slot of its own.
    reader.onBlock = [&stray] (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) { stray = buffer.getMagnitude (1, 0, buffer.getNumSamples()); };

    // first <-> second form a cycle in which second renders first and reads first's output as
    // silence; nothing else reads first, so second's input slot is free to become its output.
    const auto a = idOf (io.graph, first), b = idOf (io.graph, second);
    ASSERT_TRUE (io.graph.addConnection (audio (b, 0, a, 0)));
    ASSERT_TRUE (io.graph.addConnection (audio (a, 0, b, 0)));
    ASSERT_TRUE (io.graph.addConnection (audio (b, 0, io.audioOut, 0)));
    ASSERT_TRUE (io.graph.addConnection (audio (b, 0, idOf (io.graph, reader), 0)));
    io.graph.prepareToPlay (44100.0, 64);

    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midiBuffer;
    io.graph.processBlock (buffer, midiBuffer);

    EXPECT_EQ (buffer.getSample (0, 0), 1.0f); // second: silence + 1
    EXPECT_EQ (firstInput, 1.0f);             // first reads second's output
    EXPECT_EQ (stray, 0.0f);                  // and the silent slot stayed silent
}

TEST (GraphRenderSequence, AMidiFeedbackPathStartsEveryBlockEmpty)
{
    GraphWithIO io;
    ASSERT_TRUE (io.graph.addConnection (midi (io.midiIn, io.midiOut)));

    auto& first = addMock (io.graph, { 0, 0, 0, true, true });
    auto& second = addMock (io.graph, { 0, 0, 0, true, true });
    std::vector<int> heardBySecond, heardByFirst;
    heardBySecond.reserve (4);
    heardByFirst.reserve (4);

    first.onBlock = [&heardByFirst] (juce::AudioBuffer<float>&, juce::MidiBuffer& midiBuffer) { heardByFirst.push_back (midiBuffer.getNumEvents()); };
    second.onBlock = [&heardBySecond] (juce::AudioBuffer<float>&, juce::MidiBuffer& midiBuffer)
    {
        // Counted before its own note is added, so the figure is what arrived. The mocks pass MIDI
        // on in place, so events kept from one block to the next would make it grow from the
        // second block on.
        heardBySecond.push_back (midiBuffer.getNumEvents());
        midiBuffer.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 0);
    };

    // A cycle: second renders first and finds no MIDI of first's yet.
    ASSERT_TRUE (io.graph.addConnection (midi (idOf (io.graph, second), idOf (io.graph, first))));
    ASSERT_TRUE (io.graph.addConnection (midi (idOf (io.graph, first), idOf (io.graph, second))));
    io.graph.prepareToPlay (44100.0, 64);

    for (int block = 0; block < 3; ++block)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midiBuffer;
        io.graph.processBlock (buffer, midiBuffer);
    }

    EXPECT_EQ (heardBySecond, (std::vector<int> { 0, 0, 0 }));
    EXPECT_EQ (heardByFirst, (std::vector<int> { 1, 1, 1 }));
}

TEST (GraphRenderSequence, ASuspendedProcessorYieldsSilence)
{
    GraphWithIO io;
    auto& node = addMock (io.graph, source());
    fillWith (node, 1.0f);
    io.connectAudio (idOf (io.graph, node), io.audioOut);
    io.graph.prepareToPlay (44100.0, 64);

    // Set after prepareToPlay with no rebuild asked for, so the graph has to notice it while
    // rendering. The callback would otherwise fill the output with 1.0.
    node.suspendProcessing (true);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midiBuffer;
    io.graph.processBlock (buffer, midiBuffer);
    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);

    node.suspendProcessing (false);
    io.graph.processBlock (buffer, midiBuffer);
    EXPECT_EQ (buffer.getSample (1, 63), 1.0f);
}
