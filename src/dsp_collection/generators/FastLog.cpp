/*
 * Approximates natural logarithms in place from the exponent and mantissa bits of each float, with
 * no library call and no branch for special values.
 */
#include "dsp_collection/generators/FastLog.h"

#include <cstdint>
#include <cstring>

namespace DspCollection
{
    namespace
    {
        constexpr float ln2 = 0.6931472f;
        constexpr int exponentBias = 127;
        constexpr int mantissaBits = 23;
        constexpr std::uint32_t exponentMask = 0xffu;
        constexpr std::uint32_t mantissaMask = 0x7fffffu;
        /** 2^-23: one mantissa step. */
        constexpr float mantissaUnit = 1.1920928955078125e-07f;

        /** ln (1 + m) on [0, 1), innermost coefficient last. */
        constexpr float c1 = 0.99997485f;
        // With no constant term, m = 0 gives exactly e ln 2; the coefficients sum to about
        // 0.693147, so the curve meets the next power of two without a jump.
        constexpr float c2 = -0.49936563f;
        constexpr float c3 = 0.32761523f;
        constexpr float c4 = -0.22414733f;
        constexpr float c5 = 0.13215718f;
        constexpr float c6 = -0.053340998f;
        constexpr float c7 = 0.010253873f;

        float _fastLog (float value)
        {
            std::uint32_t bits;
            std::memcpy (&bits, &value, sizeof bits);
            // For 10 = 8 x 1.25, e is 3 and m is 0.25, giving about 2.079 + 0.223 = 2.303.
            const auto e = static_cast<int> ((bits >> mantissaBits) & exponentMask) - exponentBias;
            const float m = static_cast<float> (bits & mantissaMask) * mantissaUnit;
            return static_cast<float> (e) * ln2 + m * (c1 + m * (c2 + m * (c3 + m * (c4 + m * (c5 + m * (c6 + m * c7))))));
        }
    }

    void vectorFastLog (float* x, int n)
    {
        for (int i = 0; i < n; ++i)
            x[i] = _fastLog (x[i]);
    }
}
