// Loads the built libVrex.so through a minimal VST2 host on the fst header and checks what a host sees.

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "Vst2MiniHost.h"
#include "host/HostStreamCases.h"
#include "presets/ZRKStateXml.h"
#include "support/HostileXml.h"

using vrex::test::Vst2MidiMessage;
using vrex::test::Vst2MiniHost;

namespace vrex::test
{
    // Loads the built plug-in library through a small VST2 host and checks its answers from the
    // outside: identity, parameters, audio, MIDI and saved states. Tests that stream audio follow
    // one order: construct the host, assert that it loaded, call start, then stream blocks. State
    // tests also take chunks out and put them back, and compare them as parsed XML rather than as
    // bytes. Each test loads its own instance, so no plug-in object is passed between tests. The
    // helpers return assertion results, so the calling test reports the first mismatch with its
    // own context.
    void PrintTo (const Vst2MidiMessage& message, std::ostream* os)
    {
        *os << "{ at " << message.sampleOffset << std::hex;

        // The offset is written before std::hex takes effect and the stream is set back to decimal
        // at the end, since the base sticks to the stream. A byte type would print as a character,
        // hence the cast. A note-on at sample 10 reads "{ at 10 0x90 0x3c 0x64 }".
        for (const auto byte : message.bytes)
            *os << " 0x" << static_cast<int> (byte);

        *os << std::dec << " }";
    }
}

namespace
{
    // Sizes the channel buffers and pointer arrays of the streaming helpers, so it has to agree
    // with the two inputs and two outputs the identity test expects.
    constexpr int vst2HostNumChannels = 2;
    // It also lies above limiterCeiling (about 0.944), so a sample the plug-in leaves unwritten
    // fails the same check as one that is too loud.
    constexpr float untouched = 2.0f; // outside the test signal's range

    /**
        Switches the plug-in on. A host that restores states and listens straight after renders
        offline: the plug-in's message thread applies a restore at a moment of its own, and only a
        block without a deadline plays it from the start.
    */
    void start (Vst2MiniHost& host, double sampleRate, int blockSize, bool offline = false)
    {
        // Mode, rate and block size are all set before resume, so the plug-in is switched on with
        // its final settings.
        host.setOfflineProcessing (offline);
        host.setSampleRate (static_cast<float> (sampleRate));
        host.setBlockSize (blockSize);
        host.resume();
    }

    // Computes the whole signal in one go from the absolute sample index, so blocks cut from it
    // later join without a jump in phase.
    std::vector<std::vector<float>> vst2HostMakeSine (double sampleRate, int numSamples)
    {
        std::vector<std::vector<float>> channels (vst2HostNumChannels, std::vector<float> (static_cast<std::size_t> (numSamples)));

        for (int ch = 0; ch < vst2HostNumChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                channels[static_cast<std::size_t> (ch)][static_cast<std::size_t> (i)] = vrex::test::testSineSample (sampleRate, ch, i);

        return channels;
    }

    /** The output limiter, on by default, tops out at -0.5 dBFS. */
    const float limiterCeiling = std::pow (10.0f, -0.5f / 20.0f);

    /**
        Streams a sine through the running plug-in in blocks of blockSize, the last one partial:
        every output sample is written, finite and within the limiter's ceiling, and the sine is heard.
    */
    ::testing::AssertionResult processesASine (Vst2MiniHost& host, double sampleRate, int blockSize, int numSamples)
    {
        const auto input = vst2HostMakeSine (sampleRate, numSamples);
        auto inBlock = std::vector<std::vector<float>> (vst2HostNumChannels, std::vector<float> (static_cast<std::size_t> (blockSize)));
        auto outBlock = inBlock;
        // The pointers are taken once and reused for every block, so inBlock and outBlock must not
        // be resized after this.
        std::vector<float*> inputs, outputs;
        float peak = 0.0f;

        for (int ch = 0; ch < vst2HostNumChannels; ++ch)
        {
            inputs.push_back (inBlock[static_cast<std::size_t> (ch)].data());
            outputs.push_back (outBlock[static_cast<std::size_t> (ch)].data());
        }

        for (int position = 0; position < numSamples; position += blockSize)
        {
            // With 1000 samples in blocks of 256 this gives 256 three times and then 232. Input
            // left over from the previous block beyond that length is harmless, because the host
            // is told only the shorter length.
            const auto length = std::min (blockSize, numSamples - position);

            for (std::size_t ch = 0; ch < vst2HostNumChannels; ++ch)
            {
                std::copy_n (input[ch].begin() + position, length, inBlock[ch].begin());
                // Refilled before every block; otherwise valid output from the previous block
                // could hide a sample that was not written this time.
                std::fill (outBlock[ch].begin(), outBlock[ch].end(), untouched);
            }

            host.processReplacing (inputs.data(), outputs.data(), length);

            for (std::size_t ch = 0; ch < vst2HostNumChannels; ++ch)
                for (int i = 0; i < length; ++i)
                {
                    const auto actual = outBlock[ch][static_cast<std::size_t> (i)];

                    // The finite check is needed on its own: every comparison with NaN is false,
                    // so NaN would slip past the ceiling test.
                    if (! std::isfinite (actual) || std::abs (actual) > limiterCeiling)
                        return ::testing::AssertionFailure() << "channel " << ch << ", sample " << position + i << ": " << actual;

                    peak = std::max (peak, std::abs (actual));
                }
        }

        // Silence is finite and below the ceiling, so it would pass the loop above. The peak
        // covers the whole run and both channels.
        if (peak < 0.1f)
            return ::testing::AssertionFailure() << "the sine is not heard: peak " << peak;

        return ::testing::AssertionSuccess();
    }

    // Undoes JUCE's binary wrapping and parses the text inside. The result is null when the
    // wrapping is not recognised or the XML does not parse, so callers assert on it before using
    // it.
    std::unique_ptr<juce::XmlElement> parseChunk (const std::vector<std::uint8_t>& chunk)
    {
        return juce::AudioProcessor::getXmlFromBinary (chunk.data(), static_cast<int> (chunk.size()));
    }

    /** Restoring a state is a preset load: the output fades out and back in over 40 ms. This runs past the fade. */
    void runPastTheLoadFade (Vst2MiniHost& host, double sampleRate, int blockSize)
    {
        // Counted in whole blocks, rounded up: at 44100 Hz and 256 samples, 4410 samples take 18
        // blocks, or 4608 samples. The input buffers stay at zero throughout, so only silence is
        // fed in.
        constexpr double settleSeconds = 0.1;
        std::vector<std::vector<float>> in (vst2HostNumChannels, std::vector<float> (static_cast<std::size_t> (blockSize)));
        auto out = in;
        std::vector<float*> inputs, outputs;

        for (std::size_t ch = 0; ch < vst2HostNumChannels; ++ch)
        {
            inputs.push_back (in[ch].data());
            outputs.push_back (out[ch].data());
        }

        for (int done = 0; done < static_cast<int> (sampleRate * settleSeconds); done += blockSize)
            host.processReplacing (inputs.data(), outputs.data(), blockSize);
    }

    /**
        Whether two saved states hold the same elements and attributes; numbers may differ in
        the last float digits (a plain value read back through its mapping), and a restore writes
        each node's bypass into its state, so an absent "Bypassed" reads as "0".
    */
    ::testing::AssertionResult holdTheSameState (const juce::XmlElement& a, const juce::XmlElement& b)
    {
        // Equal child counts are also what makes the pairwise walk at the end valid, since it
        // indexes both elements with a's count.
        if (a.getTagName() != b.getTagName() || a.getNumChildElements() != b.getNumChildElements())
            return ::testing::AssertionFailure() << "differs at " << a.getTagName() << " / " << b.getTagName();

        // Names are gathered from both elements, so an attribute that only b carries is looked at
        // too.
        juce::StringArray names;

        for (const auto* element : { &a, &b })
            for (int i = 0; i < element->getNumAttributes(); ++i)
                names.addIfNotAlreadyThere (element->getAttributeName (i));

        for (const auto& name : names)
        {
            const auto fallback = name == "Bypassed" ? juce::String ("0") : juce::String ("(absent)");
            const auto first = a.getStringAttribute (name, fallback), second = b.getStringAttribute (name, fallback);
            // The first value alone decides how the pair is compared. The tolerance is relative
            // above 1 and absolute below it: 1000 may be off by 0.01, while 0.25 may be off by
            // 0.00001. Everything else must match as text.
            const auto numeric = first.containsOnly ("0123456789.-e") && first.isNotEmpty();
            const auto same = numeric ? std::abs (first.getDoubleValue() - second.getDoubleValue()) <= 1e-5 * std::max (1.0, std::abs (first.getDoubleValue()))
                                      : first == second;

            if (! same)
                return ::testing::AssertionFailure() << a.getTagName() << "." << name << ": " << first << " vs " << second;
        }

        // Children are paired by position, so the same children in another order count as a
        // difference. The walk goes depth first and hands the first failure straight up.
        for (int i = 0; i < a.getNumChildElements(); ++i)
            if (auto result = holdTheSameState (*a.getChildElement (i), *b.getChildElement (i)); ! result)
                return result;

        return ::testing::AssertionSuccess();
    }
}

TEST (Vst2Host, ReportsTheIdentityAndCapabilitiesOfVrex)
{
    Vst2MiniHost host (VREX_VST2_LIBRARY);
    ASSERT_TRUE (host.isLoaded()) << host.getError();

    EXPECT_EQ (host.getEffectName(), "Vrex");
    EXPECT_EQ (host.getProductString(), "Vrex");
    EXPECT_EQ (host.getVendorString(), "Halvorn");
    // Version 2.5.1 takes one byte per part: 2 × 65536 + 5 × 256 + 1 = 132353.
    EXPECT_EQ (host.getVendorVersion(), 0x020501); // JUCE reports versions below 100.0.0 as the hex code
    EXPECT_EQ (host.getUniqueId(), static_cast<int> (CCONST ('V', 'R', 'E', 'X')));
    EXPECT_EQ (host.getPlugCategory(), kPlugCategEffect);

    EXPECT_EQ (host.getNumPrograms(), 1);
    EXPECT_EQ (host.getProgramName (0), "None");
    // Index 1 is the first one past the single program, and the host must get no name for it.
    EXPECT_EQ (host.getProgramName (1), std::nullopt);
    EXPECT_EQ (host.getNumParams(), 41);
    EXPECT_EQ (host.getNumInputs(), 2);
    EXPECT_EQ (host.getNumOutputs(), 2);
    EXPECT_EQ (host.getInitialDelay(), 0);

    const auto flags = host.getFlags();
    EXPECT_NE (flags & effFlagsCanReplacing, 0);
    EXPECT_NE (flags & effFlagsHasEditor, 0);
    EXPECT_NE (flags & effFlagsProgramChunks, 0);
    EXPECT_EQ (flags & effFlagsIsSynth, 0);

    for (const auto* feature : { "receiveVstEvents", "receiveVstMidiEvent", "sendVstEvents", "sendVstMidiEvent" })
        EXPECT_EQ (host.canDo (feature), 1) << feature;

    // VST2 answers 1 for yes, 0 for unknown and -1 for no. Either of the last two is fine here;
    // only a yes would show that the plug-in agrees to everything.
    EXPECT_NE (host.canDo ("vrexNoSuchFeature"), 1);
}

// Carries one pair of sample rate and block size per test, so a failing combination is reported
// separately and starts from a freshly loaded plug-in.
class Vst2HostStream : public ::testing::TestWithParam<vrex::test::HostStreamCase> {};

TEST_P (Vst2HostStream, ProcessesASineWithinTheLimiterCeiling)
{
    const auto [sampleRate, blockSize] = GetParam();
    Vst2MiniHost host (VREX_VST2_LIBRARY);
    ASSERT_TRUE (host.isLoaded()) << host.getError();
    start (host, sampleRate, blockSize);

    EXPECT_TRUE (processesASine (host, sampleRate, blockSize, vrex::test::hostStreamLength));
}

INSTANTIATE_TEST_SUITE_P (RatesAndBlocks, Vst2HostStream, vrex::test::hostStreamCases());

TEST (Vst2Host, PassesMidiThroughAtItsSampleOffsets)
{
    Vst2MiniHost host (VREX_VST2_LIBRARY);
    ASSERT_TRUE (host.isLoaded()) << host.getError();
    start (host, 48000.0, 512);

    // A note-on, a controller on another channel and a note-off, in ascending order and all inside
    // the 512-sample block. The mix shows whether status, channel and data bytes survive along
    // with the offsets.
    const std::vector<Vst2MidiMessage> sent { { 10, { 0x90, 60, 100 } },
                                              { 100, { 0xb3, 7, 64 } },
                                              { 300, { 0x80, 60, 0 } } };
    // Events go in before the audio call, because they belong to the block processed next.
    EXPECT_EQ (host.sendMidi (sent), 1);

    std::vector<float> silence (512, 0.0f), left (512), right (512);
    float* inputs[] { silence.data(), silence.data() };
    float* outputs[] { left.data(), right.data() };
    host.processReplacing (inputs, outputs, 512);
    EXPECT_EQ (host.takeReceivedMidi(), sent);

    // Nothing is sent before this second block, so any event that comes out would be a repeat.
    host.processReplacing (inputs, outputs, 512);
    EXPECT_TRUE (host.takeReceivedMidi().empty()) << "MIDI is handed on once, in its own block";
}

TEST (Vst2Host, ShowsTheParametersByNameAndTheirValuesAsText)
{
    Vst2MiniHost host (VREX_VST2_LIBRARY);
    ASSERT_TRUE (host.isLoaded()) << host.getError();

    // VST2 hosts address parameters by index, so these checks pin positions as well as names:
    // inserting or reordering a parameter shifts them. The plug-in is never started here; names,
    // values and texts are read without it running.
    EXPECT_EQ (host.getParameterName (0), "LFO Midi Retrigger");
    EXPECT_EQ (host.getParameterName (33), "Filter Cutoff");
    EXPECT_EQ (host.getParameterName (40), "Output Limiter");
    EXPECT_EQ (host.getParameterDisplay (33), "10.0 kHz");
    EXPECT_EQ (host.getParameterDisplay (39), "0.0 dB");

    host.setParameter (39, 0.25f); // -60 + 84 × 0.25 dB
    EXPECT_FLOAT_EQ (host.getParameter (39), 0.25f);
    EXPECT_EQ (host.getParameterDisplay (39), "-39.0 dB");
}

TEST (Vst2Host, RestoresASavedChunkIntoASecondInstance)
{
    Vst2MiniHost first (VREX_VST2_LIBRARY);
    ASSERT_TRUE (first.isLoaded()) << first.getError();
    start (first, 44100.0, 256);
    ASSERT_TRUE (processesASine (first, 44100.0, 256, 1000));

    const auto chunk = first.getChunk();
    const auto saved = parseChunk (chunk);
    ASSERT_NE (saved, nullptr) << "the chunk is not XML in JUCE's binary wrapping";

    Vst2MiniHost second (VREX_VST2_LIBRARY);
    ASSERT_TRUE (second.isLoaded()) << second.getError();
    // The state goes in before the instance is switched on, as when a host opens a saved session.
    second.setChunk (chunk);
    start (second, 44100.0, 256, true);
    // The check that follows lasts 773 samples, about 17.5 ms, which is shorter than the fade.
    // Without this call the sine could be measured while the output is still turned down.
    runPastTheLoadFade (second, 44100.0, 256);

    EXPECT_TRUE (processesASine (second, 44100.0, 256, 3 * 256 + 5));

    const auto restored = parseChunk (second.getChunk());
    ASSERT_NE (restored, nullptr);
    EXPECT_TRUE (holdTheSameState (*restored, *saved))
        << "saved:\n" << saved->toString() << "\nrestored:\n" << restored->toString();
}

TEST (Vst2Host, KeepsWorkingAfterDamagedChunks)
{
    Vst2MiniHost host (VREX_VST2_LIBRARY);
    ASSERT_TRUE (host.isLoaded()) << host.getError();
    start (host, 48000.0, 128, true);

    const auto chunk = host.getChunk();
    // Guards the iterators below: the wrapping starts with eight bytes, a four-byte marker and a
    // four-byte length, and bytes 4 to 7 are overwritten.
    ASSERT_GT (chunk.size(), 8u);

    auto truncated = chunk;
    truncated.resize (chunk.size() / 2);

    auto overlong = chunk; // the header claims far more XML than follows
    // Four bytes of 0x7f make a length of 2139062143, which is huge but still positive as a signed
    // 32-bit integer. The marker stays intact, so the chunk is still recognised as wrapped XML.
    std::fill (overlong.begin() + 4, overlong.begin() + 8, std::uint8_t { 0x7f });

    // A fixed pattern rather than random bytes, so a failure repeats. Values wrap at 256: index 7
    // gives 259, stored as 3.
    std::vector<std::uint8_t> notXml (300);
    for (std::size_t i = 0; i < notXml.size(); ++i)
        notXml[i] = static_cast<std::uint8_t> (i * 37);

    // One instance takes all three chunks in turn, so it has to come through each of them fit for
    // the next. After each it must both play and still save a state that parses.
    for (const auto& damaged : { truncated, overlong, notXml })
    {
        host.setChunk (damaged);
        runPastTheLoadFade (host, 48000.0, 128);
        EXPECT_TRUE (processesASine (host, 48000.0, 128, 3 * 128 + 5)) << damaged.size() << "-byte chunk";
        EXPECT_NE (parseChunk (host.getChunk()), nullptr) << damaged.size() << "-byte chunk";
    }
}

TEST (Vst2Host, AHostileChunkIsRefusedBeforeItIsParsedAndTheInstanceStaysAsItWas)
{
    Vst2MiniHost host (VREX_VST2_LIBRARY);
    ASSERT_TRUE (host.isLoaded()) << host.getError();
    start (host, 48000.0, 128, true);
    // Taken once, before the first case, and compared after every case, so small changes that add
    // up over several chunks would show as well.
    const auto before = parseChunk (host.getChunk());
    ASSERT_NE (before, nullptr);

    for (const auto& c : vrex::test::HostileXml::allFor ("Vrex", static_cast<int> (ZRKStateXml::limits.maxBytes)))
    {
        SCOPED_TRACE (c.name);
        const auto state = vrex::test::HostileXml::binaryState (c.text);
        // The pointer looks into state, which therefore has to stay alive until the bytes have
        // been handed to setChunk.
        const auto* bytes = static_cast<const std::uint8_t*> (state.getData());
        host.setChunk ({ bytes, bytes + state.getSize() });

        // The sound and the preset in use as they were; the session's new-session flag is the
        // plug-in's own message thread's to clear meanwhile.
        const auto after = parseChunk (host.getChunk());
        ASSERT_NE (after, nullptr);

        // Only these two parts are compared. Passing false makes the order of attributes count,
        // which is stricter than holdTheSameState and allows no numeric tolerance.
        for (const auto* part : { "App_State", "session_preset_meta" })
            EXPECT_TRUE (after->getChildByName (part)->isEquivalentTo (before->getChildByName (part), false)) << part;

        // Unlike the damaged-chunk test, this one does not run past a fade first: a refused chunk
        // should start no load, so the sine is expected at once.
        EXPECT_TRUE (processesASine (host, 48000.0, 128, 3 * 128 + 5));
    }
}

TEST (Vst2Host, OpensAndClosesTwiceInOneProcess)
{
    // The second round loads the library after the first instance has been closed, so anything the
    // first leaves behind in the process that stops a reload or alters playback can show up.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round + 1));
        Vst2MiniHost host (VREX_VST2_LIBRARY);
        ASSERT_TRUE (host.isLoaded()) << host.getError();
        EXPECT_EQ (host.getEffectName(), "Vrex");

        start (host, 44100.0, 64);
        EXPECT_TRUE (processesASine (host, 44100.0, 64, 10 * 64 + 3));

        // Closed explicitly rather than by leaving the scope, so that the unloaded state can still
        // be checked on the host object.
        host.close();
        EXPECT_FALSE (host.isLoaded());
    }
}
