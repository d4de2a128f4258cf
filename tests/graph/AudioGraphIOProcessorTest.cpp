/*
 * Checks what an I/O node reports about itself inside a graph, and how audio and MIDI pass through
 * such nodes in a rendered block. Channel counts come from the graph's play configuration, which
 * the tests describing a node set before adding it. The rendering tests wire the graph first, then
 * call prepareToPlay and then processBlock.
 */
#include <gtest/gtest.h>

#include "graph/GraphFixtures.h"

using namespace vrex::test;

TEST (AudioGraphIOProcessor, TakesItsNameKindAndChannelsFromTheGraph)
{
    struct Case { IOProcessor::IODeviceType type; const char* name; int ins, outs; bool acceptsMidi, producesMidi; };
    const Case cases[] {
        { IOProcessor::audioInputNode, "Audio Input", 0, 2, false, false },
        { IOProcessor::audioOutputNode, "Audio Output", 3, 0, false, false },
        { IOProcessor::midiInputNode, "MIDI Input", 0, 0, false, true },
        { IOProcessor::midiOutputNode, "MIDI Output", 0, 0, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestGraph graph;
        // Two inputs and three outputs differ so that a mix-up shows: the input node sends out the
        // graph's 2 inputs, and the output node takes in its 3 outputs.
        graph.setPlayConfigDetails (2, 3, 44100.0, 512);
        auto* processor = graph.addNode (std::make_unique<IOProcessor> (c.type))->getProcessor();

        EXPECT_EQ (processor->getName(), c.name);
        EXPECT_EQ (processor->getTotalNumInputChannels(), c.ins);
        EXPECT_EQ (processor->getTotalNumOutputChannels(), c.outs);
        EXPECT_EQ (processor->acceptsMidi(), c.acceptsMidi);
        EXPECT_EQ (processor->producesMidi(), c.producesMidi);
    }
}

TEST (AudioGraphIOProcessor, DescribesItselfAsAnInternalIODevice)
{
    TestGraph graph;
    graph.setPlayConfigDetails (1, 2, 44100.0, 512);
    auto* input = dynamic_cast<IOProcessor*> (graph.addNode (std::make_unique<IOProcessor> (IOProcessor::audioInputNode))->getProcessor());
    ASSERT_NE (input, nullptr);

    juce::PluginDescription description;
    input->fillInPluginDescription (description);

    // The 31-multiplier string hash, written out for "Audio Input".
    std::int32_t hash = 0;
    // The sum is unsigned because signed overflow is undefined. 'A' gives 65, then 'u' gives 65 *
    // 31 + 117 = 2132.
    for (const char c : std::string ("Audio Input"))
        hash = static_cast<std::int32_t> (static_cast<std::uint32_t> (hash) * 31u + static_cast<std::uint32_t> (c));

    EXPECT_EQ (description.name, "Audio Input");
    EXPECT_EQ (description.category, "I/O devices");
    EXPECT_EQ (description.pluginFormatName, "Internal");
    EXPECT_EQ (description.manufacturerName, "JUCE");
    EXPECT_EQ (description.version, "1.0");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.uniqueId, hash);
    EXPECT_EQ (description.deprecatedUid, hash);
    // Seen from inside the graph, an input node is a source: the graph's one input channel appears
    // as its output.
    EXPECT_EQ (description.numInputChannels, 0);
    EXPECT_EQ (description.numOutputChannels, 1);
}

TEST (AudioGraphIOProcessor, PassesOnlyTheBlocksOwnMidiAndSumsOutputNodes)
{
    GraphWithIO io;
    auto& listener = addMock (io.graph, { 0, 0, 0, true, false });
    std::vector<int> heard;
    // Reserved up front so that recording an event does not allocate during the block.
    heard.reserve (8);
    listener.onBlock = [&heard] (juce::AudioBuffer<float>&, juce::MidiBuffer& midiBuffer)
    {
        for (const auto metadata : midiBuffer)
            heard.push_back (metadata.samplePosition);
    };

    const auto secondOut = addIO (io.graph, IOProcessor::audioOutputNode);
    ASSERT_TRUE (io.graph.addConnection (midi (io.midiIn, idOf (io.graph, listener))));
    io.connectAudio (io.audioIn, io.audioOut);
    // This route carries channel 0 alone, which is why only that channel reaches 2.0 below.
    io.connectAudio (io.audioIn, secondOut, 1);
    io.graph.prepareToPlay (44100.0, 64);

    auto buffer = makeImpulse (2, 64, 5);
    juce::MidiBuffer midiBuffer;
    midiBuffer.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 3);
    // A block of 64 samples ends at position 63, so this event lies outside it and must not reach
    // the listener.
    midiBuffer.addEvent (juce::MidiMessage::noteOn (1, 62, 0.5f), 64);
    io.graph.processBlock (buffer, midiBuffer);

    EXPECT_EQ (heard, std::vector<int> { 3 });
    EXPECT_EQ (buffer.getSample (0, 5), 2.0f); // both output nodes add into channel 0
    EXPECT_EQ (buffer.getSample (1, 5), 1.0f);
}

TEST (AudioGraphIOProcessor, AnUnconnectedOutputNodeLeavesSilence)
{
    GraphWithIO io;
    io.graph.prepareToPlay (44100.0, 64);

    // The same buffer brings the input and takes the output, so the impulse has to be cleared even
    // though nothing is connected.
    auto buffer = makeImpulse (2, 64, 5);
    juce::MidiBuffer midiBuffer;
    io.graph.processBlock (buffer, midiBuffer);
    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);
}
