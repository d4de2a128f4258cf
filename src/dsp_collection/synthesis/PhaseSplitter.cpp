/*
 * Sends each input sample through two allpass chains with different coefficients and holds chain
 * A's result back by one sample. The section states and the held sample live in the object, so
 * consecutive blocks join without a break.
 */
#include "dsp_collection/synthesis/PhaseSplitter.h"

namespace DspCollection
{
    namespace
    {
        /** Coefficients a of the two chains, for quadrature from about 20 Hz to 22 kHz at 48 kHz. */
        constexpr float coefficientsA[PhaseSplitter::sections] = {
            0.9995336f, 0.9970231f, 0.99118406f, 0.9755971f, 0.93388945f, 0.82755935f, 0.59095794f, 0.21985206f
        };
        constexpr float coefficientsB[PhaseSplitter::sections] = {
            0.9984784f, 0.9947861f, 0.9852872f, 0.9597163f, 0.8924666f, 0.72967243f, 0.41320083f, 0.06199008f
        };
    }

    float PhaseSplitter::Chain::process (float u, const float* coefficients) noexcept
    {
        for (int k = 0; k < sections; ++k)
        {
            const float a = coefficients[k];
            const float y = s2[k] - a * u;
            // s1 moves to s2 before it is overwritten, which gives the two-sample delay: with a =
            // 0.5 an impulse yields -0.5, 0, 0.75.
            s2[k] = s1[k];
            s1[k] = a * y + u;
            u = y;
        }

        return u;
    }

    void PhaseSplitter::process (const float* in, float* outA, float* outB, int count) noexcept
    {
        const auto pair = offsets.nextPair();

        for (int i = 0; i < count; ++i)
        {
            // in[i] is read before either output is written, so in may share a buffer with one of
            // them.
            const float x = in[i] + pair.forSample (i);
            outA[i] = delayedA;
            delayedA = chainA.process (x, coefficientsA);
            outB[i] = chainB.process (x, coefficientsB);
        }
    }
}
