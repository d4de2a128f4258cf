#include "dsp_collection/arrays/InterpolatedTable.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "dsp_collection/WrappedTruncation.h"

namespace DspCollection
{
    namespace
    {
        constexpr int phaseBits = 32;
        constexpr int mantissaBits = 23;
        constexpr std::uint32_t mantissaMask = (1u << mantissaBits) - 1u;
        constexpr std::uint32_t bitsOfOne = 0x3f800000u;
        /** 2^-32: one phase step in turns of the whole table. */
        constexpr float phaseUnit = 2.3283064365386963e-10f;

        /** A value in table units as a phase: rounded by half a step, truncated toward zero and
            kept modulo 2^32, at any size. False, with phase untouched, when the scaled value is
            not finite, which has no phase. */
        bool _toPhase (float position, float one, std::uint32_t& phase)
        {
            const float scaled = position * one + 0.5f;

            if (! std::isfinite (scaled))
                return false;

            phase = truncateWrapped (scaled);
            return true;
        }

        /** The fraction field of the phase as a float in [0, 1), from its bits. */
        float _fraction (std::uint32_t phase, int bits)
        {
            const int fractionBits = phaseBits - bits;
            const std::uint32_t field = phase & (0xffffffffu >> bits);
            const std::uint32_t mantissa = fractionBits > mantissaBits
                                               ? field >> (fractionBits - mantissaBits)
                                               : (field << (mantissaBits - fractionBits)) & mantissaMask;
            const std::uint32_t pattern = bitsOfOne | mantissa;
            float value;
            std::memcpy (&value, &pattern, sizeof value);
            return value - 1.0f;
        }
    }

    float readTableInterpolated (float* out, int n, const float* table, int bits, float start, float increment)
    {
        if (bits < smallestTableBits || bits > largestTableBits)
            return start;

        const auto one = static_cast<float> ((0xffffffffu >> bits) + 1u);
        std::uint32_t phase = 0;
        std::uint32_t stepping = 0;

        if (! _toPhase (start, one, phase) || ! _toPhase (increment, one, stepping))
            return start;

        const int indexShift = phaseBits - bits;

        for (int i = 0; i < n; ++i)
        {
            const auto index = phase >> indexShift;
            const float fraction = _fraction (phase, bits);
            out[i] = table[index] + (table[index + 1] - table[index]) * fraction;
            phase += stepping;
        }

        return static_cast<float> (phase) * (static_cast<float> (1u << bits) * phaseUnit);
    }
}
