/*
 * Turns a slope in dB per octave into one linear gain per bin when update finds a changed input,
 * leaving apply a plain multiplication that does nothing while no gains exist.
 */
#include "engine/analysis/ZRKSpectrumTilt.h"

#include <cmath>
#include <limits>

#include <juce_core/juce_core.h>

namespace
{
    constexpr float maximumSlope = 60.0f; // dB per octave, either way

    template <typename T>
    bool nearlyEqual (T a, T b) noexcept
    {
        return std::abs (a - b) <= std::numeric_limits<T>::epsilon() * std::max (std::abs (a), std::abs (b));
    }
}

ZRKSpectrumTilt::ZRKSpectrumTilt (double rate, float slope, float pivot) noexcept
    : sampleRate (rate), slopeDbPerOctave (slope), pivotFrequency (pivot)
{
}

void ZRKSpectrumTilt::update (float slope, float pivot, double rate)
{
    if (size <= 0)
    {
        slopeDbPerOctave = 0.0f;
        gains.clear();
        return;
    }

    // Clamped before the comparison, so a repeated out-of-range slope matches the stored one.
    slope = juce::jlimit (-maximumSlope, maximumSlope, slope);

    // The size test catches a setSize since the last rebuild.
    if (nearlyEqual (slope, slopeDbPerOctave) && nearlyEqual (pivot, pivotFrequency) && nearlyEqual (rate, sampleRate)
        && static_cast<int> (gains.size()) == size)
        return;

    slopeDbPerOctave = slope;
    pivotFrequency = pivot;
    sampleRate = rate;

    if (std::abs (slope) <= std::numeric_limits<float>::min())
    {
        slopeDbPerOctave = 0.0f;
        gains.clear();
        return;
    }

    gains.resize (static_cast<size_t> (size));
    // Bin 0 has no finite log2, so its gain is fixed.
    gains[0] = 1.0f;
    // Bins span 0 to rate / 2: with 1024 bins at 48000 Hz, a 1000 Hz pivot is bin 42.67, and slope
    // 6 lifts bin 128 by 9.5 dB. Without a positive pivot, bin 1 avoids dividing by zero.
    const auto pivotBin = pivot > 0.0f ? size * (2.0 * pivot / rate) : 1.0;

    for (int i = 1; i < size; ++i)
        gains[static_cast<size_t> (i)] = static_cast<float> (std::pow (10.0, std::log2 (i / pivotBin) * slope / 20.0));
}

void ZRKSpectrumTilt::apply (float* magnitudes, int count) const noexcept
{
    if (std::abs (slopeDbPerOctave) <= std::numeric_limits<float>::min() || gains.empty())
        return;

    // Magnitudes beyond the last gain stay unchanged.
    const auto n = std::min (count, static_cast<int> (gains.size()));
    for (int i = 0; i < n; ++i)
        magnitudes[i] *= gains[static_cast<size_t> (i)];
}
