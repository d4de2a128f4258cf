#include "dsp_collection/analysis/PhaseLockedLoop.h"

#include <algorithm>
#include <cmath>

#include "dsp_collection/DitherGenerator.h"
#include "dsp_collection/GuardValue.h"
#include "dsp_collection/generators/CircleConstants.h"

namespace DspCollection
{
    namespace
    {
        using CircleConstants::twoPiFloat;

        constexpr float proportionalGainPerBandwidth = 19.5f;
        constexpr float lowPassPerBandwidth = 6.28f;
        constexpr float halfPiFloat = 1.5707964f;
        constexpr float phaseErrorBias = 1e-8f;

        DitherGenerator pllDitherState;

        struct FloatPhasor
        {
            float c;
            float s;

            void turnBy (float byC, float byS) noexcept
            {
                const float turned = c * byC - s * byS;
                s = s * byC + c * byS;
                c = turned;
            }

            /** Turns by a small angle x with cos x ~ 1 - x^2 / 2 and sin x ~ x. */
            void turnBySmall (float x) noexcept
            {
                turnBy (1.0f - x * x * 0.5f, x);
            }

            /** One Newton step towards unit length. */
            void renormalise() noexcept
            {
                // After a small turn by 0.1 the squared length is 0.995^2 + 0.1^2 = 1.000025; the
                // scale 0.9999875 brings it back to 1 without a square root. Left alone, this
                // growth would build up from sample to sample.
                const float scale = 0.5f * (3.0f - (c * c + s * s));
                c *= scale;
                s *= scale;
            }
        };
    }

    float trackPhaseLockedLoop (const float* input, float* iqOutput, int N, float b, float lowestLowPass,
                                float& frequency, float& phase, float* iq)
    {
        const float draw = pllDitherState.next();
        const float inputOffset[2] = { (2.0f + draw) * 2.5e-16f, draw * -1.5e-16f };
        const float offsetI = (draw - 2.761f) * 8e-17f;
        const float offsetQ = (draw - 1.629f) * -1.3e-16f;

        const float v = std::min (1.0f, proportionalGainPerBandwidth * b);
        // For b = 0.01, v is 0.195 and w about 0.0095, so the frequency reacts far more slowly
        // than the phase.
        const float w = 0.25f * v * v;
        const float C = std::min (1.0f, lowPassPerBandwidth * std::max (2.0f * b, lowestLowPass));

        FloatPhasor phasor { std::cos (phase), std::sin (phase) };
        const float omega = twoPiFloat * frequency;
        FloatPhasor advance { std::cos (omega), std::sin (omega) };
        float I = iq[0];
        float Q = iq[1];

        for (int t = 0; t < N; ++t)
        {
            const float in = 2.0f * input[t] + inputOffset[t % 2];
            I += C * (in * phasor.c - I);
            Q += C * (-in * phasor.s - Q);
            iqOutput[2 * t] = I + offsetI;
            iqOutput[2 * t + 1] = Q + offsetQ;

            // Approximates the angle of (I, Q) without an arctangent: about 0 for Q = 0 and I > 0,
            // pi / 4 for I = Q > 0 and pi / 2 for I = 0 and Q > 0. The sign of Q then selects the
            // half plane.
            float error = (1.0f - I / (std::abs (I) + std::abs (Q) + guardValue)) * halfPiFloat;

            if (Q < 0.0f)
                error = -error;

            error += phaseErrorBias;

            phasor.turnBy (advance.c, advance.s);
            phasor.turnBySmall (v * error);
            // The advance is corrected after the phasor has used it, so a frequency change takes
            // effect from the next sample.
            advance.turnBySmall (w * error);
            phasor.renormalise();
            advance.renormalise();
        }

        iq[0] = I;
        iq[1] = Q;
        // The phase comes back wrapped to -pi ... pi and the frequency to -0.5 ... 0.5 cycles per
        // sample.
        phase = std::atan2 (phasor.s, phasor.c);
        frequency = std::atan2 (advance.s, advance.c) / twoPiFloat;
        return frequency;
    }
}
