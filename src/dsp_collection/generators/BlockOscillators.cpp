/*
 * Each generator fills a block with a waveform and returns a phase in cycles for the caller to
 * carry on. Frequencies count cycles per block, not hertz, and the span is divided over n - 1
 * steps, so for n >= 2 the last sample sits at the returned phase. A block started from that phase
 * therefore repeats this sample. Sines and the linear chirp turn a phasor instead of calling the
 * sine per sample; the other two accumulate a phase.
 */
#include "dsp_collection/generators/BlockOscillators.h"

#include <algorithm>
#include <cmath>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/generators/CircleConstants.h"
#include "dsp_collection/generators/UnitRotation.h"

namespace DspCollection
{
    namespace
    {
        using CircleConstants::pi;
        using CircleConstants::twoPi;
        using CircleConstants::twoPiFloat;
        /** Below it the logarithmic frequency step counts as zero. */
        constexpr double flatSweep = 1e-7;
        /** The rise fraction of the triangle is kept within [2^-23, 1 - 2^-23], so that neither
            slope divides by zero. */
        constexpr float narrowestRise = 1.1920928955078125e-07f;
        constexpr float widestRise = 0.9999998807907104f;

        // Rounds down rather than towards zero, so a phase of -0.25 becomes 0.75.
        float _fraction (float x) { return x - std::floor (x); }

        float _startPhase (float phase, float cycles, bool centred)
        {
            // A centred phase belongs to the middle of the block: 2 cycles around phase 0 start at
            // -1.
            return centred ? phase - cycles * 0.5f : phase;
        }

        /** Calls write (i, rotation) for i = 0 ... n - 1 along a phasor of constant step. */
        template <typename Write>
        void _rotate (int n, float cycles, float startPhase, Write&& write)
        {
            // Needs n >= 2, so callers handle a single sample themselves. One cycle over n = 5
            // turns a quarter per step, giving 0, 1, 0, -1, 0 for the sine from phase 0.
            auto rotation = UnitRotation::startingAt (twoPi * startPhase, twoPi * cycles / (n - 1));

            for (int i = 0; i < n; ++i)
            {
                write (i, rotation);
                rotation.advance();
            }
        }
    }

    float fillSine (float* p, int n, float cycles, float phase, bool centred)
    {
        const float start = _startPhase (phase, cycles, centred);

        if (n == 1)
            p[0] = std::sin (twoPiFloat * start);
        else if (n > 1)
            _rotate (n, cycles, start, [p] (int i, const UnitRotation& r) { p[i] = static_cast<float> (r.s); });

        return _fraction (start + cycles);
    }

    float fillComplexExponential (float* p, int n, float cycles, float phase, bool centred)
    {
        const float start = _startPhase (phase, cycles, centred);

        const auto write = [p] (int i, const UnitRotation& r)
        {
            // Cosine and sine are interleaved, so p must hold 2n floats.
            p[2 * i] = static_cast<float> (r.c);
            p[2 * i + 1] = static_cast<float> (r.s);
        };

        if (n == 1)
            write (0, UnitRotation::startingAt (twoPi * start, 0.0));
        else if (n > 1)
            _rotate (n, cycles, start, write);

        return _fraction (start + cycles);
    }

    float fillLinearChirp (float* p, int n, float f0, float f1, float phase)
    {
        if (n == 1)
            p[0] = std::sin (twoPiFloat * phase);

        if (n > 1)
        {
            const double h = 1.0 / (n - 1);
            const double omega0 = twoPi * f0 * h;
            // The phase is quadratic in k, so successive steps are omega0 + beta, omega0 + 3 beta
            // and so on. From 0 to 4 with n = 5 they are 0.125, 0.375, 0.625 and 0.875 cycles,
            // totalling 2, the mean frequency.
            const double beta = pi * static_cast<double> (f1 - f0) * h * h;

            // The phasor turns by the current step, and the step itself turns by 2 beta.
            auto signal = UnitRotation::startingAt (twoPi * phase, 0.0);
            auto step = UnitRotation::startingAt (omega0 + beta, 2.0 * beta);

            for (int k = 0; k < n; ++k)
            {
                p[k] = static_cast<float> (signal.s);
                // The signal must turn by the current step before the step itself advances.
                signal.stepC = step.c;
                signal.stepS = step.s;
                signal.advance();
                step.advance();
            }
        }

        return _fraction (phase + (f0 + f1) * 0.5f);
    }

    float fillExponentialChirp (float* p, int n, float f0, float f1, float phase)
    {
        const double start = static_cast<double> (phase) - std::floor (static_cast<double> (phase));

        if (n <= 0)
            return static_cast<float> (start);

        const double low = std::max (static_cast<double> (f0), static_cast<double> (guardValue));
        const double high = std::max (static_cast<double> (f1), static_cast<double> (guardValue));
        // Keeps the divisor at 1 for a single sample.
        const int m = n < 3 ? 1 : n - 1;
        const double l = std::log (high / low) / m;
        const double q = std::exp (l);
        // The first phase step is the exponential frequency integrated over one sample interval;
        // later ones grow by q. From 1 to 4 with n = 3, q is 2 and the steps are about 0.721 and
        // 1.443 cycles. A nearly flat sweep uses the limit low / m, avoiding a division by almost
        // zero.
        const double s = std::fabs (l) > flatSweep ? low * (q - 1.0) / (l * m) : low / m;

        double psi = start;
        double power = 1.0;
        double wrapped = start;

        for (int k = 0; k < n; ++k)
        {
            // Keeps the phase of the sample being written, so the value returned is not one step
            // ahead.
            wrapped = psi - std::trunc (psi);
            p[k] = static_cast<float> (twoPi * wrapped);
            psi += s * power;
            power *= q;
        }

        for (int k = 0; k < n; ++k)
            p[k] = std::sin (p[k]);

        return static_cast<float> (wrapped);
    }

    float fillSkewedTriangle (float* p, int n, float cycles, float rise, float phase, bool centred)
    {
        const float start = _startPhase (phase, cycles, centred);
        const float startFraction = _fraction (start);

        if (n > 0)
        {
            const float r = std::clamp (rise, narrowestRise, widestRise);
            const float g = 1.0f / r;
            const float h = 1.0f / (r - 1.0f);
            const double increment = n >= 2 ? 2.0 * cycles / (n - 1) : 0.0;
            // x counts half cycles and is folded into (-1, 1]. One subtraction per sample suffices
            // while the increment lies between 0 and 2, that is for cycles from 0 to n - 1.
            double x = 2.0 * startFraction;

            for (int i = 0; i < n; ++i)
            {
                if (x > 1.0)
                    x -= 2.0;

                const auto m = static_cast<float> (x);

                // The rise runs from -1 at m = -r to 1 at m = r, and the fall is split across the
                // wrap. With r = 0.5, m = 0.25 and m = 0.75 both give 0.5.
                if (std::fabs (m) <= r)
                    p[i] = m * g;
                else
                    p[i] = m >= 0.0f ? (m - 1.0f) * h : (m + 1.0f) * h;

                x += increment;
            }
        }

        return _fraction (startFraction + cycles);
    }
}
