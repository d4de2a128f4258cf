/*
 * Tests the oversampling stage on its own, without a processor: block sizes, latencies, the audio
 * path and the MIDI that travels beside it. Each test calls prepare with rate, host block and
 * exponent first, since the answers depend on all three; the factor is two to the power of the
 * exponent. Audio goes through upsample and then downsample, MIDI through midiIntoGraph and then
 * midiOutOfGraph, once per block and in that order. The stage keeps MIDI between blocks, so the
 * tests that follow events over time reuse one stage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "processor/ZRKProcessorOversampling.h"

namespace
{
    /** JUCE's own oversampler as the stage should build it, for its latency. */
    double referenceLatency (int exponent)
    {
        // The arguments are two channels, the exponent as the number of doubling stages, and false
        // for both maximum quality and whole-sample latency. The latency may therefore be
        // fractional, which is why it is returned as a double.
        juce::dsp::Oversampling<float> reference (2, static_cast<size_t> (exponent),
                                                  juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, false, false);
        return static_cast<double> (reference.getLatencyInSamples());
    }

    // Reduces a buffer to position and note number in time order, so that a whole buffer can be
    // compared in one expectation.
    std::vector<std::pair<int, int>> eventsOf (const juce::MidiBuffer& midi)
    {
        std::vector<std::pair<int, int>> events;

        for (const auto event : midi)
            events.emplace_back (event.samplePosition, event.getMessage().getNoteNumber());

        return events;
    }
}

TEST (ZRKProcessorOversampling, InternalBlockSizesFollowTheTableScaledToTheOversampledRate)
{
    struct Case { double rate; int exponent; int index; int hostBlock; };
    const Case cases[] {
        { 48000.0, 1, 5, 512 },  // 256 x 96000 / 44100 = 557.27
        { 44100.0, 0, 0, 512 }, { 44100.0, 0, 3, 512 }, { 22050.0, 0, 2, 512 },
        { 44100.0, 0, 6, 512 }, { 44100.0, 0, -1, 512 },   // outside the table: 256
        { 44100.0, 0, 5, 100 },                              // capped by the host block
        { 96000.0, 2, 4, 64 }, { 44100.0, 4, 5, 2048 }, { 48000.0, 3, 1, 1 },
    };
    constexpr int table[] { 8, 16, 32, 64, 128, 256 };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, F " + juce::String (c.exponent) + ", index " + juce::String (c.index));
        ZRKProcessorOversampling stage;
        stage.prepare (c.rate, c.hostBlock, c.exponent);

        // The expected size is worked out again here. A rate below 44100 counts as 44100, so 22050
        // Hz with index 2 keeps its 32. The cap is the oversampled host block: 48000 Hz at
        // exponent 3 with index 1 gives 16 x 384000 / 44100 = 139, cut to 1 x 8 = 8.
        const auto factor = 1 << c.exponent;
        const auto value = c.index >= 0 && c.index < 6 ? table[c.index] : 256;
        const auto scaled = static_cast<int> (value * std::max (44100.0, c.rate * factor) / 44100.0);
        EXPECT_EQ (stage.getInternalBlockSize (c.index), std::min (scaled, c.hostBlock * factor));
    }

    // Repeats the first row against a literal number, so that an error shared by the stage and the
    // formula above cannot hide.
    ZRKProcessorOversampling stage;
    stage.prepare (48000.0, 512, 1);
    EXPECT_EQ (stage.getInternalBlockSize (5), 557);
}

TEST (ZRKProcessorOversampling, FactorsAndLatenciesMatchJucesOversamplerAndAMeasuredImpulse)
{
    for (int exponent = -2; exponent <= 6; ++exponent)
    {
        SCOPED_TRACE (exponent);
        // Exponents outside 0 to 4 are passed in on purpose: -2 and -1 have to act like 0, and 5
        // and 6 like 4.
        const auto clamped = juce::jlimit (0, 4, exponent);
        constexpr int block = 256;
        ZRKProcessorOversampling stage;
        stage.prepare (44100.0, block, exponent);

        EXPECT_EQ (stage.getFactor(), 1 << clamped);
        EXPECT_EQ (stage.getOversampledRate(), 44100.0 * (1 << clamped));
        EXPECT_EQ (stage.getOversampledBlockSize(), block * (1 << clamped));
        EXPECT_DOUBLE_EQ (stage.getOversamplerLatency(), referenceLatency (clamped));

        // The two MIDI paths together delay by the oversampler's latency, each rounded.
        EXPECT_NEAR (stage.getMidiInLatency() + stage.getMidiOutLatency(), stage.getOversamplerLatency(), 1.0);

        if (clamped == 0)
        {
            EXPECT_EQ (stage.getMidiInLatency(), 0);
            EXPECT_EQ (stage.getMidiOutLatency(), 0);
        }

        // An impulse through the two paths peaks where the reported latency says.
        juce::AudioBuffer<float> buffer (2, block);
        buffer.clear();
        buffer.setSample (0, 10, 1.0f);
        buffer.setSample (1, 10, 1.0f);
        auto up = stage.upsample (buffer, block);
        ASSERT_EQ (up.getNumSamples(), block * stage.getFactor());
        // The upsampled block is not handed back; downsample takes what the stage still holds from
        // upsample and overwrites the host buffer.
        stage.downsample (buffer, block);

        const auto* out = buffer.getReadPointer (0);
        // Compares magnitudes, so a peak of either sign is found; subtracting the start pointer
        // turns it into an index.
        const auto peak = std::max_element (out, out + block, [] (float a, float b) { return std::abs (a) < std::abs (b); }) - out;
        EXPECT_EQ (peak - 10, stage.getReportedLatency (0));
    }
}

TEST (ZRKProcessorOversampling, TheReportedLatencyAddsTheGraphsLatencyAtTheHostRate)
{
    ZRKProcessorOversampling stage;
    stage.prepare (48000.0, 512, 2);
    const auto oversampler = stage.getOversamplerLatency();

    for (const auto graphLatency : { 0, 3, 64, 130 })
    {
        SCOPED_TRACE (graphLatency);
        // The graph reports its latency in oversampled samples, so at exponent 2 it is divided by
        // 4: 130 becomes 32.5 host samples. Subtracting 0.5 before rounding up turns a total of
        // 2.5 into 2 but 2.6 into 3.
        EXPECT_EQ (stage.getReportedLatency (graphLatency), static_cast<int> (std::ceil (graphLatency / 4.0 + oversampler - 0.5)))
            << "nearest, a half rounded down";
    }
}

TEST (ZRKProcessorOversampling, AtFactorOneMidiKeepsItsPositionsAndLeavesOutWhatIsOutsideTheBlock)
{
    ZRKProcessorOversampling stage;
    stage.prepare (44100.0, 64, 0);

    // Valid positions in a block of 64 run from 0 to 63, so these four events probe both edges and
    // one step beyond each.
    juce::MidiBuffer host;
    host.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 0);
    host.addEvent (juce::MidiMessage::noteOn (1, 61, 0.5f), 63);
    host.addEvent (juce::MidiMessage::noteOn (1, 62, 0.5f), 64);
    host.addEvent (juce::MidiMessage::noteOn (1, 63, 0.5f), -1);

    const auto expected = std::vector<std::pair<int, int>> { { 0, 60 }, { 63, 61 } };
    EXPECT_EQ (eventsOf (stage.midiIntoGraph (host, 64)), expected);

    // Writes the graph's events back into the same buffer, where the two that were left out must
    // not turn up again.
    stage.midiOutOfGraph (host, 64);
    EXPECT_EQ (eventsOf (host), expected);

    // If the event at 64 had been held back, it would appear here at the start of the next block.
    juce::MidiBuffer next;
    EXPECT_TRUE (stage.midiIntoGraph (next, 64).isEmpty()) << "nothing is carried at factor 1";
}

TEST (ZRKProcessorOversampling, OversampledMidiIsDelayedByEachPathAndCarriedAcrossBlockEnds)
{
    ZRKProcessorOversampling stage;
    stage.prepare (44100.0, 64, 1);
    const auto inLatency = stage.getMidiInLatency();
    const auto outLatency = stage.getMidiOutLatency();
    // With no delay the note at sample 63 would never cross the block end and the checks below
    // would show nothing.
    ASSERT_GT (inLatency, 0);
    ASSERT_GT (outLatency, 0);

    // A note at the last sample of a block enters the graph in the next block, at the remaining offset.
    juce::MidiBuffer host;
    host.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 63);
    EXPECT_TRUE (stage.midiIntoGraph (host, 64).isEmpty());

    juce::MidiBuffer empty;
    const auto intoNext = eventsOf (stage.midiIntoGraph (empty, 64));
    // A host block of 64 is 128 samples at factor 2. With a latency of 20, for instance, the note
    // is due at (63 + 20) x 2 = 166, which is 38 in the second block.
    EXPECT_EQ (intoNext, (std::vector<std::pair<int, int>> { { (63 + inLatency) * 2 - 128, 60 } }));

    // The round trip through a graph that passes MIDI delays by both paths' latencies in host samples.
    ZRKProcessorOversampling trip;
    trip.prepare (44100.0, 16, 1);
    std::vector<int> arrivals;

    for (int block = 0; block < 20; ++block)
    {
        juce::MidiBuffer midi;

        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 5);

        // Both calls are made for every block, even an empty one, because carried events only move
        // forward when a block is processed.
        trip.midiIntoGraph (midi, 16);
        trip.midiOutOfGraph (midi, 16);

        // Positions are turned into absolute host samples, so the expected list of one entry also
        // rules out a second copy of the note in a later block.
        for (const auto event : midi)
            arrivals.push_back (block * 16 + event.samplePosition);
    }

    EXPECT_EQ (arrivals, (std::vector<int> { 5 + trip.getMidiInLatency() + trip.getMidiOutLatency() }));
}

TEST (ZRKProcessorOversampling, EventsMoreThanABlockAheadAreNeverLost)
{
    // With one-sample blocks every latency spans many blocks; each event still arrives, in order.
    ZRKProcessorOversampling stage;
    stage.prepare (48000.0, 1, 4);
    const auto totalDelay = stage.getMidiInLatency() + stage.getMidiOutLatency();
    std::vector<std::pair<int, int>> arrivals;

    // Three notes enter in blocks 0 to 2, so the last is due at totalDelay + 2; the ten extra
    // blocks leave room for it and would reveal duplicates.
    for (int block = 0; block < totalDelay + 10; ++block)
    {
        juce::MidiBuffer midi;

        if (block < 3)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60 + block, 0.5f), 0);

        stage.midiIntoGraph (midi, 1);
        stage.midiOutOfGraph (midi, 1);

        for (const auto event : midi)
            arrivals.emplace_back (block + event.samplePosition, event.getMessage().getNoteNumber());
    }

    EXPECT_EQ (arrivals, (std::vector<std::pair<int, int>> { { totalDelay, 60 }, { totalDelay + 1, 61 }, { totalDelay + 2, 62 } }));
}
