#pragma once

#include <array>
#include <memory>

#include <juce_dsp/juce_dsp.h>

#include "core/ZRKProcessingSettings.h"
#include "dsp/ZRKHalfBandOversampler.h"

/**
    The oversampling stage around the product graph: the graph never sees the host's buffer but an
    up-sampled copy of it, runs at the oversampled rate, and its result is down-sampled back into
    the host buffer. MIDI follows the audio: host positions move onto the oversampled timeline on
    the way in and back on the way out, each direction delayed by the filter latency of its path,
    and events that fall past a block's end are carried into the next block instead of dropped.

    prepare allocates (message thread, or wherever the host prepares); everything else runs on the
    audio thread and allocates nothing while the MIDI fits the reserved room.
*/
class ZRKProcessorOversampling
{
public:
    ZRKProcessorOversampling() = default;

    /** The largest exponent F the stage runs; larger settings are clamped to it. */
    static constexpr int maxFactorExponent = ZRKProcessingSettings::maxOversamplingExponent;
    static_assert (maxFactorExponent <= ZRKHalfBandOversampler::maxFactorExponent);

    /** The channels up- and down-sampled. */
    static constexpr int numProcessingChannels = 2;

    /** Internal block sizes at 44.1 kHz, by index; any other index takes the last. */
    static constexpr std::array<int, 6> internalBlockSizes { 8, 16, 32, 64, 128, 256 };

    /** The rate at which the internal block table holds. */
    static constexpr double internalBlockReferenceRate = 44100.0;

    /**
        Sets the factor to 2^F for F = exponent clamped to 0 ... maxFactorExponent, creates a new
        half-band FIR oversampler for that many stages (a pass-through for F = 0), sizes it for
        blocks of maximumBlockSize host samples, reserves the MIDI buffers and derives the MIDI
        latencies of both paths.
    */
    void prepare (double sampleRate, int maximumBlockSize, int exponent);

    int getFactor() const noexcept { return factor; }
    int getFactorExponent() const noexcept { return factorExponent; }
    double getOversampledRate() const noexcept { return oversampledRate; }
    int getOversampledBlockSize() const noexcept { return oversampledBlockSize; }

    /** The largest host block the stage was prepared for. */
    int getMaximumBlockSize() const noexcept { return maximumHostBlockSize; }

    /** The delays, in host samples, that MIDI takes on its way into and out of the graph. */
    int getMidiInLatency() const noexcept { return midiInLatency; }
    int getMidiOutLatency() const noexcept { return midiOutLatency; }

    /** The oversampler's total latency in host samples (fractional); 0 before prepare. */
    double getOversamplerLatency() const noexcept;

    /**
        The latency the plug-in reports: graph latency (at the oversampled rate) / factor + the
        oversampler's, rounded to the nearest host sample. A delay half way between two samples
        (an odd graph latency at 2x) is rounded down: the graph's own oversampler delays a hair
        less than its whole latency, so an impulse peaks on the earlier of the two samples.
    */
    int getReportedLatency (int graphLatencySamples) const noexcept;

    /** The internal block size for a table index: the table value scaled to the oversampled rate, capped by the oversampled host block. */
    int getInternalBlockSize (int index) const noexcept;

    /**
        Up-samples numSamples of the first two channels of input and returns a buffer that refers
        to the oversampler's own memory (numSamples x factor samples; none when not prepared).
    */
    juce::AudioBuffer<float> upsample (juce::AudioBuffer<float>& input, int numSamples) noexcept;

    /** Down-samples the graph's result into the first min(2, channels) channels of the host buffer. */
    void downsample (juce::AudioBuffer<float>& output, int numSamples) noexcept;

    /** Moves the host's events of a block of numSamples (and those carried over) onto the oversampled timeline; returns the graph's MIDI buffer. */
    juce::MidiBuffer& midiIntoGraph (const juce::MidiBuffer& hostMidi, int numSamples) noexcept;

    /** Replaces the host's MIDI by the graph's output (and what was carried over), moved back onto the host timeline. */
    void midiOutOfGraph (juce::MidiBuffer& hostMidi, int numSamples) noexcept;

    /** Clears the oversampler's filter state and the carried events. */
    void reset() noexcept;

private:
    /** Moves the events of pending that fall inside a block of blockLength into target; the rest stay pending, blockLength earlier. */
    void _takeDueEvents (juce::MidiBuffer& pending, juce::MidiBuffer& target, int blockLength) noexcept;

    /** Adds an event to target when it falls inside the block, else to pending (relative to the next block). */
    static void _placeEvent (const juce::MidiMessageMetadata& event, int position, int blockLength,
                             juce::MidiBuffer& target, juce::MidiBuffer& pending) noexcept;

    static constexpr int reservedGraphMidiBytes = 512;
    static constexpr int reservedPendingMidiBytes = 128;

    std::unique_ptr<ZRKHalfBandOversampler> oversampler;
    std::array<float*, numProcessingChannels> blockChannels {};
    int factorExponent = 0;
    int factor = 1;
    double oversampledRate = 0.0;
    int oversampledBlockSize = 0;
    int maximumHostBlockSize = 0;
    juce::MidiBuffer oversampledMidi, pendingInputMidi, pendingOutputMidi, carriedMidi;
    int midiInLatency = 0;
    int midiOutLatency = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKProcessorOversampling)
};
