// Loads the built Vrex.vst3 through JUCE's VST3 hosting and checks what a host sees.

#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "host/HostStreamCases.h"

namespace
{
    std::unique_ptr<juce::AudioPluginInstance> loadVrex (double sampleRate, int blockSize)
    {
        auto loaded = vrex::hosting::loadVst3 (juce::File (VREX_VST3_BUNDLE), sampleRate, blockSize);
        EXPECT_NE (loaded.instance, nullptr) << loaded.error;
        return std::move (loaded.instance);
    }

    juce::AudioBuffer<float> makeSine (double sampleRate, int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (ch, i, vrex::test::testSineSample (sampleRate, ch, i));

        return buffer;
    }
}

TEST (Vst3Host, ReportsTheIdentityAndBusesOfVrex)
{
    const auto plugin = loadVrex (44100.0, 512);
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "Vrex");
    EXPECT_EQ (plugin->getPluginDescription().manufacturerName, "Halvorn");
    EXPECT_EQ (plugin->getPluginDescription().version, "2.5.1");
    EXPECT_EQ (plugin->getPluginDescription().category, "Fx|Distortion");

    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (plugin->getMainBusNumOutputChannels(), 2);

    // JUCE's VST3 client publishes a program list only for more than one program.
    EXPECT_EQ (plugin->getNumPrograms(), 0);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_TRUE (plugin->producesMidi());
    EXPECT_TRUE (plugin->hasEditor());
    EXPECT_EQ (plugin->getLatencySamples(), 0);

    // No MIDI-controller parameters: Vrex's 41, then JUCE's bypass.
    EXPECT_NE (plugin->getBypassParameter(), nullptr);
    ASSERT_EQ (plugin->getParameters().size(), 42);
    EXPECT_EQ (plugin->getParameters().getLast(), plugin->getBypassParameter());
}

TEST (Vst3Host, AcceptsAMonoOrStereoInputAndOnlyAStereoOutput)
{
    const auto plugin = loadVrex (48000.0, 256);
    ASSERT_NE (plugin, nullptr);
    plugin->releaseResources(); // an inactive plug-in is asked about each layout

    auto layout = plugin->getBusesLayout();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout));

    layout.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout));
}

class Vst3HostStream : public ::testing::TestWithParam<vrex::test::HostStreamCase> {};

TEST_P (Vst3HostStream, PassesASineBitExactly)
{
    const auto [sampleRate, blockSize] = GetParam();
    const auto plugin = loadVrex (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);

    const auto numSamples = vrex::test::hostStreamLength;
    const auto input = makeSine (sampleRate, numSamples);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;

    for (int position = 0; position < numSamples; position += blockSize)
    {
        const auto length = std::min (blockSize, numSamples - position);
        block.setSize (2, length, false, false, true);

        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, input, ch, position, length);

        plugin->processBlock (block, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (block.getSample (ch, i), input.getSample (ch, position + i))
                    << "channel " << ch << ", sample " << position + i;
    }
}

INSTANTIATE_TEST_SUITE_P (RatesAndBlocks, Vst3HostStream, vrex::test::hostStreamCases());

TEST (Vst3Host, PassesMidiThrough)
{
    const auto plugin = loadVrex (48000.0, 512);
    ASSERT_NE (plugin, nullptr);

    juce::AudioBuffer<float> block (2, 512);
    block.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 10);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 300);

    plugin->processBlock (block, midi);

    std::vector<std::pair<int, int>> seen;
    for (const auto metadata : midi)
        seen.emplace_back (metadata.samplePosition, metadata.getMessage().getNoteNumber());

    EXPECT_EQ (seen, (std::vector<std::pair<int, int>> { { 10, 60 }, { 300, 60 } }));
}
