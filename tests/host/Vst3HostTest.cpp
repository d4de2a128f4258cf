// Loads the built Vrex.vst3 through JUCE's VST3 hosting and checks what a host sees.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "TestSignal.h"
#include "host/HostStreamCases.h"
#include "Vst3HostState.h"
#include "support/ImpulseDelay.h"

namespace
{
    // A failed load is reported here and comes back as null, so callers assert on the result
    // before they touch it.
    std::unique_ptr<juce::AudioPluginInstance> vst3HostLoadVrex (double sampleRate, int blockSize)
    {
        auto loaded = vrex::hosting::loadVst3 (juce::File (VREX_VST3_BUNDLE), sampleRate, blockSize);
        EXPECT_NE (loaded.instance, nullptr) << loaded.error;
        return std::move (loaded.instance);
    }

    /** Runs a signal through the plug-in in blocks of blockSize, the last one partial; returns the output. */
    juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input, int blockSize)
    {
        // The copy only gives the output its size; each sample is overwritten as the blocks come
        // back.
        juce::AudioBuffer<float> output (input);
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;

        for (int position = 0; position < input.getNumSamples(); position += blockSize)
        {
            const auto length = std::min (blockSize, input.getNumSamples() - position);
            // The last argument keeps the memory allocated for a full block when the final one is
            // shorter. Half a second at 48 kHz, 24000 samples, makes 46 blocks of 512 and a last
            // one of 448.
            block.setSize (2, length, false, false, true);

            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, input, ch, position, length);

            // Processing is in place: the block holds the input before the call and the output
            // after it. What the plug-in remembers carries on from one block to the next, and also
            // from one render call to the next on the same instance.
            plugin.processBlock (block, midi);

            for (int ch = 0; ch < 2; ++ch)
                output.copyFrom (ch, position, block, ch, 0, length);
        }

        return output;
    }

    // The channel is passed to the generator along with the sample index, so the two channels need
    // not carry the same signal.
    juce::AudioBuffer<float> vst3HostMakeSine (double sampleRate, int numSamples)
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
    const auto plugin = vst3HostLoadVrex (44100.0, 512);
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "Vrex");
    EXPECT_EQ (plugin->getPluginDescription().manufacturerName, "Halvorn");
    EXPECT_EQ (plugin->getPluginDescription().version, "2.5.1");
    EXPECT_EQ (plugin->getPluginDescription().category, "Fx|Distortion");

    // The counts are asserted because the bus pointers for index 0 are dereferenced right after.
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

    // No MIDI-controller parameters: Vrex's 41, then JUCE's bypass.
    EXPECT_NE (plugin->getBypassParameter(), nullptr);
    ASSERT_EQ (plugin->getParameters().size(), 42);
    // The state tests count on this order when they treat the first 41 entries as the plug-in's
    // own.
    EXPECT_EQ (plugin->getParameters().getLast(), plugin->getBypassParameter());
}

TEST (Vst3Host, AcceptsAMonoOrStereoInputAndOnlyAStereoOutput)
{
    const auto plugin = vst3HostLoadVrex (48000.0, 256);
    ASSERT_NE (plugin, nullptr);
    plugin->releaseResources(); // an inactive plug-in is asked about each layout

    // This is a copy, so the changes below only form the question put to the plug-in and leave its
    // current layout alone.
    auto layout = plugin->getBusesLayout();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout));

    // The output goes back to stereo before the input is made mono, so each question differs from
    // the current layout in one bus.
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout));
}

// The fixture holds nothing itself; it only carries the pair of sample rate and block size that
// each case is run with.
class Vst3HostStream : public ::testing::TestWithParam<vrex::test::HostStreamCase> {};

// The ceiling comes to 10 to the power of -0.025, about 0.944. The test has two halves: no sample
// may exceed that or be non-finite, and the output must still be loud enough to show that the
// signal got through.
TEST_P (Vst3HostStream, ProcessesASineWithinTheLimiterCeiling)
{
    const auto [sampleRate, blockSize] = GetParam();
    const auto plugin = vst3HostLoadVrex (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);

    // The output limiter, on by default, tops out at -0.5 dBFS.
    const auto ceiling = std::pow (10.0f, -0.5f / 20.0f);
    const auto output = render (*plugin, vst3HostMakeSine (sampleRate, vrex::test::hostStreamLength), blockSize);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < output.getNumSamples(); ++i)
        {
            const auto x = output.getSample (ch, i);
            // Testing for a finite value first makes a NaN show up as such and not as a level
            // above the ceiling. The assertions are fatal, so one bad sample ends the test instead
            // of printing a line for each sample after it.
            ASSERT_TRUE (std::isfinite (x)) << "channel " << ch << ", sample " << i;
            ASSERT_LE (std::abs (x), ceiling) << "channel " << ch << ", sample " << i;
        }

    // Silence would pass the loop above, so the peak over both channels has to clear a minimum as
    // well.
    EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.1f) << "the sine is heard";
}

// Without this the parameterized test above has no cases to run with.
INSTANTIATE_TEST_SUITE_P (RatesAndBlocks, Vst3HostStream, vrex::test::hostStreamCases());

TEST (Vst3Host, RendersTheRenderToolsSignalFiniteAndWithinTheLimiterCeiling)
{
    // What ./run.sh renders by default: the tool's sweep with bursts, 48 kHz, blocks of 512.
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    const auto plugin = vst3HostLoadVrex (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);

    const auto ceiling = std::pow (10.0f, -0.5f / 20.0f);
    const auto output = render (*plugin, vrex::hosting::makeTestSignal (sampleRate, 10.0), blockSize);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < output.getNumSamples(); ++i)
        {
            const auto x = output.getSample (ch, i);
            ASSERT_TRUE (std::isfinite (x)) << "channel " << ch << ", sample " << i;
            // A subnormal is finite and far below the ceiling, so the other two checks let it
            // pass, yet arithmetic on such numbers can be much slower on many processors. An exact
            // zero is not subnormal and is allowed.
            ASSERT_NE (std::fpclassify (x), FP_SUBNORMAL) << "channel " << ch << ", sample " << i;
            ASSERT_LE (std::abs (x), ceiling) << "channel " << ch << ", sample " << i;
        }

    EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.1f);
}

// A fresh instance is loaded for each rate and exponent, so no setting or audio history leaks
// between cases. Each case compares three things: the latency reported, the delay measured on a
// processed impulse, and the delay of the bypassed signal.
TEST (Vst3Host, ReportsTheMeasuredDelayOfAnImpulseAsItsLatencyAndBypassKeepsIt)
{
    // Oversampling reaches a host through the plug-in state, whose reader accepts exponents 0 to 2.
    for (const auto sampleRate : { 44100.0, 48000.0 })
        for (const auto exponent : { 0, 1, 2 })
        {
            SCOPED_TRACE (juce::String (sampleRate) + " Hz, oversampling exponent " + juce::String (exponent));
            // The impulse falls in the sixth block, and 4096 - 3000 leaves 1096 samples from there
            // to the end, which have to hold the delayed impulse.
            constexpr int blockSize = 512, impulseAt = 3000, length = 8 * blockSize;
            const auto plugin = vst3HostLoadVrex (sampleRate, blockSize);
            ASSERT_NE (plugin, nullptr);

            // For exponent 0 the state is left alone and the plug-in is measured as loaded.
            if (exponent > 0)
            {
                // Offline, as a host that restores and measures straight after: the activations
                // below then find the restored factor in place.
                plugin->setNonRealtime (true);
                const vrex::hosting::HostState own (vrex::hosting::stateOf (*plugin));
                auto xml = own.pluginXml();
                ASSERT_NE (xml, nullptr);
                // Either element may be absent. The conditional keeps a missing App_State from
                // being dereferenced, and the assertion below then covers both cases.
                auto* settings = xml->getChildByName ("App_State") != nullptr
                                     ? xml->getChildByName ("App_State")->getChildByName ("Global_Properties") : nullptr;
                ASSERT_NE (settings, nullptr);
                settings->setAttribute ("OversamplingFactor", exponent);
                vrex::hosting::restore (*plugin, own.withPluginXml (*xml));

                // The host activates the plug-in again; JUCE's hosting reads the latency just before
                // activating, so the latency set by this activation is read at the next one.
                for (int activation = 0; activation < 2; ++activation)
                {
                    // Releasing first makes the plug-in inactive, so the prepareToPlay that
                    // follows is a real activation.
                    plugin->releaseResources();
                    plugin->prepareToPlay (sampleRate, blockSize);
                }

                // The restart fades in from silence.
                juce::AudioBuffer<float> silence (2, static_cast<int> (sampleRate / 2));
                // A new AudioBuffer does not zero its samples, so the clear is needed before it
                // can serve as silence.
                silence.clear();
                // The output is dropped; the half second is run only for its effect on the
                // plug-in, so that the fade is over before the impulse arrives.
                render (*plugin, silence, blockSize);
            }

            // The latency is read after the activations, because the value from before them would
            // belong to the earlier setting.
            const auto latency = plugin->getLatencySamples();
            EXPECT_GT (latency, 0) << "the distortion node oversamples";

            juce::AudioBuffer<float> impulse (2, length);
            impulse.clear();
            // 0.25 is well under the limiter's ceiling and has an exact float form, which the
            // equality checks on the bypassed signal need.
            impulse.setSample (0, impulseAt, 0.25f);
            impulse.setSample (1, impulseAt, 0.25f);

            // The delay may be fractional; the reported latency is the nearest whole sample.
            const auto processed = render (*plugin, impulse, blockSize);
            // Rounding to a whole sample can be off by half a sample: a delay of 60.4 is reported
            // as 60. The extra 1e-3 allows for error in the measurement itself.
            EXPECT_NEAR (vrex::test::measuredDelay (processed, 0, impulseAt), latency, 0.5 + 1e-3);
            EXPECT_NEAR (vrex::test::measuredDelay (processed, 1, impulseAt), latency, 0.5 + 1e-3);

            // The host's bypass delays the dry input by exactly the latency.
            auto* bypass = plugin->getBypassParameter();
            ASSERT_NE (bypass, nullptr);
            // Bypass is switched on only after the processed render, so both measurements use one
            // instance with the same latency.
            bypass->setValueNotifyingHost (1.0f);
            const auto bypassed = render (*plugin, impulse, blockSize);

            for (int ch = 0; ch < 2; ++ch)
            {
                // The three checks cover the whole buffer. With a latency of 60, sample 3060 must
                // be exactly 0.25, samples 0 to 3059 must be zero, and so must the 1035 samples
                // from 3061 on.
                EXPECT_EQ (bypassed.getSample (ch, impulseAt + latency), 0.25f);
                EXPECT_EQ (bypassed.getMagnitude (ch, 0, impulseAt + latency), 0.0f);
                EXPECT_EQ (bypassed.getMagnitude (ch, impulseAt + latency + 1, length - impulseAt - latency - 1), 0.0f);
            }
        }
}

// The MIDI buffer is both input and output of processBlock, so what it holds after the call is
// what the plug-in passes on.
TEST (Vst3Host, PassesMidiThrough)
{
    const auto plugin = vst3HostLoadVrex (48000.0, 512);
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

    // The lists are compared whole and in order, so a lost, added or moved event fails the test.
    EXPECT_EQ (seen, (std::vector<std::pair<int, int>> { { 10, 60 }, { 300, 60 } }));
}
