/*
 * Adds sinusoids of gliding amplitude and frequency to a buffer without a sine or cosine call per
 * sample. Each entry point turns its end conditions into a polynomial phase and that into starting
 * forward differences, which a shared loop accumulates by rotating phasors. The buffer's content
 * is kept, so several partials can be summed into one block.
 */
#include "dsp_collection/analysis/PartialSynthesis.h"

#include <cmath>

#include "dsp_collection/generators/CircleConstants.h"

namespace DspCollection
{
    namespace
    {
        using CircleConstants::piFloat;
        using CircleConstants::twoPiFloat;

        /** (cos, sin) of an angle, turned by adding the angle of another phasor. */
        struct Phasor
        {
            double c;
            double s;

            static Phasor at (double angle)
            {
                return { std::cos (angle), std::sin (angle) };
            }

            void turnBy (const Phasor& other) noexcept
            {
                // The new s still needs the old c, so c is replaced last.
                const double turned = c * other.c - s * other.s;
                s = s * other.c + c * other.s;
                c = turned;
            }
        };

        /**
            Adds A (t) cos theta (t) for a phase whose differences of orders 1, 2 and 3 start at
            the given values (the third stays constant), turning each phasor by the next.
        */
        void _addPartial (float* output, int N, float A0, float A1, double phi0,
                          double firstDifference, double secondDifference, double thirdDifference)
        {
            Phasor theta = Phasor::at (phi0);
            Phasor first = Phasor::at (firstDifference);
            Phasor second = Phasor::at (secondDifference);
            const Phasor third = Phasor::at (thirdDifference);
            // Dividing by N, which must be above 0, leaves A1 itself to the first sample of a
            // following block.
            const double amplitudeStep = (static_cast<double> (A1) - A0) / N;
            double amplitude = A0;

            for (int t = 0; t < N; ++t)
            {
                output[t] += static_cast<float> (amplitude * theta.c);
                amplitude += amplitudeStep;
                // Each phasor turns by the next one before that one moves on; in reverse order the
                // phase would advance by the differences of t + 1.
                theta.turnBy (first);
                first.turnBy (second);
                second.turnBy (third);
            }
        }
    }

    int synthesiseCubicPhasePartial (float* output, int N, float f0, float f1, float A0, float A1,
                                     float phi0, float phi1)
    {
        if (N <= 0)
            return 0;

        const float n = static_cast<float> (N);
        const float linearAdvance = piFloat * (f0 + f1) * n + (phi0 - phi1);
        // With f0 = f1 = 0.1, N = 100, phi0 = 0 and phi1 = 1, linearAdvance is 61.83, or 9.84
        // turns, rounded to 10. Then o = 1 / 10000, and alpha n^2 + beta n^3 = 3 - 2 = 1 lands on
        // phi1.
        const float turns = std::floor (linearAdvance / twoPiFloat + 0.5f);
        const float o = (twoPiFloat * turns - linearAdvance) / (n * n);
        const float alpha = piFloat * (f1 - f0) / n + 3.0f * o;
        const float beta = -2.0f * o / n;
        const double omega0 = twoPiFloat * f0;

        // The differences at t = 0 of phi0 + omega0 t + alpha t^2 + beta t^3.
        _addPartial (output, N, A0, A1, phi0, omega0 + alpha + beta, 2.0 * alpha + 6.0 * beta, 6.0 * beta);
        return N;
    }

    float synthesiseLinearSweepPartial (float* output, int N, float f0, float f1, float A0, float A1, float phi0)
    {
        const float n = static_cast<float> (N);

        if (N > 0)
        {
            const float omega0 = twoPiFloat * f0;
            const float step = twoPiFloat * (f1 - f0) / n;
            _addPartial (output, N, A0, A1, phi0, omega0 + step / 2.0f, step, 0.0);
        }

        // The end phase in cycles, plus a half so that floor wraps it to [-0.5, 0.5). For f0 =
        // 0.01, f1 = 0.03, N = 40 and phi0 = 0 it is 0.8 cycles: D = 1.3 and the result is -0.2
        // cycles, or -1.257.
        const float D = (f0 + f1) * 0.5f * n + (phi0 / twoPiFloat + 0.5f);
        return (D - (std::floor (D) + 0.5f)) * twoPiFloat;
    }
}
