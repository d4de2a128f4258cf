#pragma once

#include <vector>

/**
    One half-band low-pass FIR of JUCE's equiripple design (juce::dsp::FilterDesign's
    designFIRLowpassHalfBandEquirippleMethod), run in polyphase form for a 2x rate change.

    A half-band filter of order 2M (M odd) has zeros at every odd distance from its centre tap and
    mirrored taps around it, so one output sample needs (M + 1) / 2 multiplies of a summed pair of
    samples plus one for the centre tap. The sums are formed in the order juce::dsp::Oversampling
    forms them, so the output matches it; but instead of shifting a delay line per sample, a whole
    block is computed from contiguous memory that holds the stream's recent past before its first
    sample, with neighbouring output samples side by side in vector lanes.

    Immutable after construction; the callers own the streams and their history.
*/
class ZRKHalfBandFilter
{
public:
    /** Designs the filter; allocates. The transition width is normalised to the higher rate. */
    ZRKHalfBandFilter (float normalisedTransitionWidth, float stopbandDecibels);

    /** The filter's delay in samples at the higher rate: half its order. */
    float getLatency() const noexcept { return static_cast<float> (centreIndex); }

    /** Past samples interpolate() reads before x[0], and decimate() before even[0]: M. */
    int getHistoryLength() const noexcept { return centreIndex; }

    /** Past samples decimate() reads before odd[0]: (M + 1) / 2. */
    int getOddHistoryLength() const noexcept { return (centreIndex + 1) / 2; }

    /**
        Up-sampling: from numSamples of x, each preceded in memory by getHistoryLength() earlier
        samples of the stream, writes the two phases of the stream at twice the rate (the
        zero-stuffed input filtered, with the gain of 2 that restores its level): the samples at
        even positions into even, those at odd positions into odd, numSamples each.
    */
    void interpolate (const float* x, float* even, float* odd, int numSamples) const noexcept;

    /**
        Down-sampling: from the even and odd phases of a stream at the higher rate (numSamples
        each, preceded by getHistoryLength() and getOddHistoryLength() earlier samples of their
        phase), writes numSamples filtered samples at the lower rate into out.
    */
    void decimate (const float* even, const float* odd, float* out, int numSamples) const noexcept;

private:
    /** The non-zero taps below the centre, h[0], h[2], ... h[M - 1]; the mirrored ones are equal. */
    std::vector<float> sideTaps;
    float centreTap = 0.0f;
    int centreIndex = 0;
};
