// A host that only processes audio ties the plug-in to no X server: each format is loaded,
// processed, saved, restored and closed with DISPLAY naming a display that listens but never
// answers, and no connection may reach it. JUCE carries on without a display, so only watching
// the display's socket shows that a connection was made.

#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "Vst3HostState.h"
#include "Vst2MiniHost.h"
#include "host/HostStreamCases.h"
#include "support/ChildProcesses.h"
#include "support/UnansweredDisplay.h"

namespace
{
    constexpr double audioOnlySampleRate = 48000.0;
    constexpr int audioOnlyBlockSize = 512;
    constexpr int audioOnlyNumChannels = 2;
    constexpr int audioOnlyBlocksPerStretch = 20;
    constexpr float audioOnlyParameterValue = 0.7f;

    /** The exit status of a child whose host could not do its part; it says why on its standard error. */
    constexpr int audioOnlyHostFailed = 1;

    /** One block of the test sine per channel. */
    std::vector<std::vector<float>> audioOnlySineBlock()
    {
        std::vector<std::vector<float>> channels (audioOnlyNumChannels, std::vector<float> (audioOnlyBlockSize));

        for (int ch = 0; ch < audioOnlyNumChannels; ++ch)
            for (int i = 0; i < audioOnlyBlockSize; ++i)
                channels[static_cast<std::size_t> (ch)][static_cast<std::size_t> (i)] = vrex::test::testSineSample (audioOnlySampleRate, ch, i);

        return channels;
    }

    VREX_CHILD_BODY (processThroughTheVst2)
    {
        vrex::test::Vst2MiniHost host (VREX_VST2_LIBRARY);

        if (! host.isLoaded())
        {
            std::cerr << "the VST2 did not load: " << host.getError() << std::endl;
            return audioOnlyHostFailed;
        }

        host.setSampleRate (static_cast<float> (audioOnlySampleRate));
        host.setBlockSize (audioOnlyBlockSize);
        host.resume();

        auto input = audioOnlySineBlock();
        auto output = input;
        std::vector<float*> inputs, outputs;

        for (std::size_t ch = 0; ch < audioOnlyNumChannels; ++ch)
        {
            inputs.push_back (input[ch].data());
            outputs.push_back (output[ch].data());
        }

        const auto processAStretch = [&]
        {
            for (int block = 0; block < audioOnlyBlocksPerStretch; ++block)
                host.processReplacing (inputs.data(), outputs.data(), audioOnlyBlockSize);
        };

        processAStretch();
        host.setParameter (0, audioOnlyParameterValue);
        processAStretch();

        const auto state = host.getChunk();

        if (state.empty())
        {
            std::cerr << "the VST2 saved no state" << std::endl;
            return audioOnlyHostFailed;
        }

        host.setChunk (state);
        processAStretch();
        host.close();
        return 0;
    }

    VREX_CHILD_BODY (processThroughTheVst3)
    {
        auto loaded = vrex::hosting::loadVst3 (juce::File (VREX_VST3_BUNDLE), audioOnlySampleRate, audioOnlyBlockSize);

        if (loaded.instance == nullptr)
        {
            std::cerr << "the VST3 did not load: " << loaded.error << std::endl;
            return audioOnlyHostFailed;
        }

        auto& plugin = *loaded.instance;
        const auto sine = audioOnlySineBlock();
        juce::AudioBuffer<float> block (audioOnlyNumChannels, audioOnlyBlockSize);
        juce::MidiBuffer midi;

        const auto processAStretch = [&]
        {
            for (int n = 0; n < audioOnlyBlocksPerStretch; ++n)
            {
                for (int ch = 0; ch < audioOnlyNumChannels; ++ch)
                    block.copyFrom (ch, 0, sine[static_cast<std::size_t> (ch)].data(), audioOnlyBlockSize);

                plugin.processBlock (block, midi);
            }
        };

        processAStretch();
        plugin.getParameters()[0]->setValueNotifyingHost (audioOnlyParameterValue);
        processAStretch();

        const auto state = vrex::hosting::stateOf (plugin);

        if (state.isEmpty())
        {
            std::cerr << "the VST3 saved no state" << std::endl;
            return audioOnlyHostFailed;
        }

        vrex::hosting::restore (plugin, state);
        processAStretch();
        loaded.instance.reset();
        return 0;
    }
}

/** A plug-in format, and the host steps run on it in the child. */
struct AudioOnlyHostCase
{
    const char* format;
    const char* processThroughIt; ///< the child body that runs the host's steps
};

void PrintTo (const AudioOnlyHostCase& c, std::ostream* os)
{
    *os << c.format;
}

static const AudioOnlyHostCase audioOnlyHostCases[] {
    { "VST2", "processThroughTheVst2" },
    { "VST3", "processThroughTheVst3" }
};

class AudioOnlyHost : public ::testing::TestWithParam<AudioOnlyHostCase> {};

TEST_P (AudioOnlyHost, ConnectsToNoDisplay)
{
    const auto& format = GetParam();

    vrex::test::UnansweredDisplay display;
    ASSERT_TRUE (display.isListening()) << "no free display number";

    // The child is a new program, in which the plug-in has opened no display yet: it opens one at most once per process.
    const auto status = vrex::test::waitForChildProcess (display.startClient (format.processThroughIt));

    EXPECT_TRUE (vrex::test::exitedWithSuccess (status));
    EXPECT_FALSE (display.stopAndTellWhetherConnectedTo())
        << "the " << format.format << " connected to an X display while it processed audio, saved and restored its state";
}

INSTANTIATE_TEST_SUITE_P (Formats, AudioOnlyHost, ::testing::ValuesIn (audioOnlyHostCases),
                          [] (const ::testing::TestParamInfo<AudioOnlyHostCase>& formatInfo) { return std::string (formatInfo.param.format); });
