#pragma once

#include <vector>

#include "dsp/ZRKAlignedAllocator.h"

/**
    A spectral tilt: per-bin gains that rise or fall by a slope in dB per octave around a pivot
    frequency, for display spectra. A slope of 0 leaves magnitudes untouched and holds no gains.
*/
class ZRKSpectrumTilt
{
public:
    ZRKSpectrumTilt (double sampleRate, float slopeDbPerOctave, float pivotFrequency) noexcept;

    /** The number of gains wanted (bins 0 .. size - 1); takes effect at the next update. */
    void setSize (int newSize) noexcept { size = newSize; }

    /** Recomputes the gains for slope (clamped to +-60 dB per octave), pivot and sample rate. */
    void update (float slope, float pivot, double rate);

    /** Multiplies count magnitudes by their gains; nothing happens at a slope of 0. */
    void apply (float* magnitudes, int count) const noexcept;

    float getSlope() const noexcept { return slopeDbPerOctave; }
    float getPivot() const noexcept { return pivotFrequency; }
    const std::vector<float, ZRKAlignedAllocator<float, 16>>& getGains() const noexcept { return gains; }

private:
    std::vector<float, ZRKAlignedAllocator<float, 16>> gains;
    double sampleRate;
    float slopeDbPerOctave;
    float pivotFrequency;
    int size = 0;
};
