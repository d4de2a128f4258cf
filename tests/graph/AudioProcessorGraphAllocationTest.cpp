#include <gtest/gtest.h>

#include "graph/GraphFixtures.h"
#include "support/AllocationCounter.h"

using namespace vrex::test;

TEST (AudioProcessorGraphAllocation, APreparedGraphRendersWithoutTouchingTheHeap)
{
    GraphWithIO io;

    // Paths of different latency (delay ops), a node wider than 32 channels, MIDI through a slow
    // node beside the direct MIDI path (MIDI delay), and a mix into the output node.
    const auto slow = idOf (io.graph, addMock (io.graph, { 2, 2, 64 }));
    const auto wide = idOf (io.graph, addMock (io.graph, { 40, 2 }));
    const auto midiNode = idOf (io.graph, addMock (io.graph, { 0, 0, 100, true, true }));
    io.connectAudio (io.audioIn, slow);
    io.connectAudio (io.audioIn, wide);
    io.connectAudio (slow, io.audioOut);
    io.connectAudio (wide, io.audioOut);
    ASSERT_TRUE (io.graph.addConnection (midi (io.midiIn, midiNode)));
    ASSERT_TRUE (io.graph.addConnection (midi (midiNode, io.midiOut)));
    ASSERT_TRUE (io.graph.addConnection (midi (io.midiIn, io.midiOut)));
    io.graph.prepareToPlay (44100.0, 512);

    // The host's buffers are the host's: made before counting, with room for the block's events.
    struct HostBlock { juce::AudioBuffer<float> audio; juce::MidiBuffer midi; };
    std::vector<HostBlock> blocks;

    for (const auto length : { 512, 100, 1000, 512, 37 })
    {
        HostBlock block { makeImpulse (2, length, 3), {} };
        block.midi.ensureSize (512);
        block.midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 3);
        block.midi.addEvent (juce::MidiMessage::noteOff (1, 60), length - 1);
        blocks.push_back (std::move (block));
    }

    int allocations = 0;
    {
        const AllocationCounter counter;

        for (auto& block : blocks)
            io.graph.processBlock (block.audio, block.midi);

        allocations = counter.getCount();
    }

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (blocks[0].audio.getSample (0, 3), 0.0f);
    EXPECT_EQ (blocks[0].audio.getSample (0, 67), 2.0f); // both paths, aligned to the slow one's 64 samples
}
