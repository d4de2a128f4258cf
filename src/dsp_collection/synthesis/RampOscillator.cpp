/*
 * Turns a gliding pitch into a naive ramp by adding a fixed-point increment to a wrapping 32-bit
 * phase. The constructor settles the mode once, and lowRate and pitchRange must agree: _range
 * scales by 256 in the same case in which process shifts the increment back by 8 bits. Phase and
 * increment carry over, so consecutive blocks continue one ramp.
 */
#include "dsp_collection/synthesis/RampOscillator.h"

#include <algorithm>

#include "dsp_collection/synthesis/IntegerConversions.h"

namespace DspCollection
{
    namespace
    {
        constexpr float highestLowRateFraction = 0.0038f;
        constexpr float lowestLowRateFraction = 1e-7f;
        constexpr int lowRateBits = 8;
        constexpr float lowRateScale = 256.0f;
        constexpr float rampScale = 4.656613e-10f;   // 2^-31

        bool _isLowRate (float fA, float fB, float sr) noexcept
        {
            // At 48000 Hz the limit is 182.4 Hz.
            return ! (std::max (fA, fB) > highestLowRateFraction * sr);
        }

        PitchRange _range (float fA, float fB, float sr)
        {
            if (! _isLowRate (fA, fB, sr))
                return PitchRange::forAudio (fA, fB, sr);

            PitchRange range (fA, fB, sr, lowestLowRateFraction * sr, PitchRange::highestAudioFraction * sr);
            range.lowestIncrement *= lowRateScale;
            return range;
        }
    }

    RampOscillator::RampOscillator (float fA, float fB, float sr)
        : lowRate (_isLowRate (fA, fB, sr)), pitchRange (_range (fA, fB, sr))
    {
    }

    void RampOscillator::process (float* out, int count, float s, float pitch, const std::int32_t* phaseModulation) noexcept
    {
        // The step is fixed from the increment at the start of the block, so the glide is linear;
        // a downward step wraps as unsigned and still subtracts.
        const auto incrementStep = static_cast<std::uint32_t> (
            truncateToInt32 ((static_cast<double> (pitchRange.targetIncrement (pitch)) - static_cast<std::int32_t> (increment)) * s));
        const int shift = lowRate ? lowRateBits : 0;

        resetRequest.take (phase);

        for (int i = 0; i < count; ++i)
        {
            // The modulation shifts this sample's output only and does not accumulate in phase.
            out[i] = static_cast<float> (static_cast<std::int32_t> (phase + static_cast<std::uint32_t> (phaseModulation[i]))) * rampScale;
            // In low-rate mode an increment of 2560 moves the phase by 10.
            phase += static_cast<std::uint32_t> (static_cast<std::int32_t> (increment) >> shift);
            increment += incrementStep;
        }
    }
}
