/*
 * Converts a whole sample array between rates by evaluating a windowed sinc around each output
 * frame's position in the source. The constructor does the costly part and tabulates one half of
 * the symmetric kernel; process then reads that table through kernelAt and changes no member. The
 * table's size and the range of frames summed in process both follow from halfLength, so they must
 * change together.
 */
#include "engine/samples/ZRKResampler.h"

#include <cmath>

namespace
{
    constexpr double passBandFraction = 0.95;       // of the lower rate's Nyquist frequency
    constexpr double stopBandAttenuationDb = 120.0;
    constexpr int tablePointsPerFrame = 512;        // kernel table resolution, linearly interpolated

    /** Modified Bessel function of the first kind, order 0 (power series). */
    double besselI0 (double x) noexcept
    {
        double sum = 1.0, term = 1.0;
        const auto quarterSquare = x * x * 0.25;

        for (int k = 1; term > sum * 1.0e-17; ++k)
        {
            term *= quarterSquare / (static_cast<double> (k) * k);
            sum += term;
        }

        return sum;
    }
}

ZRKResampler::ZRKResampler (double sourceRate, double destinationRate)
    : step (sourceRate / destinationRate)
{
    jassert (sourceRate > 0.0 && destinationRate > 0.0);

    // Frequencies in cycles per source frame: the stop band starts at the lower Nyquist frequency.
    const auto lowerNyquist = 0.5 * std::min (1.0, destinationRate / sourceRate);
    // From 96 kHz to 48 kHz the lower Nyquist is 0.25, the transition 0.0125 and the cutoff
    // 0.24375, which brings halfLength to 313.
    const auto transitionWidth = lowerNyquist * (1.0 - passBandFraction);
    const auto cutoff = lowerNyquist - 0.5 * transitionWidth;
    kernelScale = 2.0 * cutoff;

    // Kaiser's design formulas for the window's shape and the kernel's length.
    const auto beta = 0.1102 * (stopBandAttenuationDb - 8.7);
    const auto numTaps = (stopBandAttenuationDb - 7.95) / (14.36 * transitionWidth);
    halfLength = static_cast<int> (std::ceil (numTaps * 0.5));

    // The largest offset process asks for is halfLength, at index halfLength * 512; kernelAt also
    // reads the entry after it, hence the 2.
    const auto tableSize = static_cast<size_t> (halfLength * tablePointsPerFrame + 2);
    table.resize (tableSize);
    const auto windowNorm = besselI0 (beta);

    for (size_t i = 0; i < tableSize; ++i)
    {
        const auto t = static_cast<double> (i) / tablePointsPerFrame;
        // The last entry lies just past halfLength; without the clamp the square root below would
        // get a negative argument.
        const auto r = std::min (1.0, t / halfLength);
        const auto x = juce::MathConstants<double>::pi * kernelScale * t;
        const auto sinc = t == 0.0 ? 1.0 : std::sin (x) / x;
        table[i] = kernelScale * sinc * besselI0 (beta * std::sqrt (1.0 - r * r)) / windowNorm;
    }
}

double ZRKResampler::kernelAt (double sourceOffset) const noexcept
{
    const auto position = std::abs (sourceOffset) * tablePointsPerFrame;
    const auto index = static_cast<size_t> (position);
    const auto fraction = position - static_cast<double> (index);
    return table[index] + fraction * (table[index + 1] - table[index]);
}

void ZRKResampler::process (const float* input, int numInputFrames, float* output, int numOutputFrames) const
{
    for (int j = 0; j < numOutputFrames; ++j)
    {
        // Multiplying by j, rather than adding step each time, keeps rounding errors from building
        // up over a long sample.
        const auto centre = j * step;
        const auto first = std::max (0, static_cast<int> (std::ceil (centre)) - halfLength);
        const auto last = std::min (numInputFrames - 1, static_cast<int> (std::floor (centre)) + halfLength);
        double sum = 0.0;

        for (int n = first; n <= last; ++n)
            sum += input[n] * kernelAt (centre - n);

        output[j] = static_cast<float> (sum);
    }
}
