/*
 * Computes a waveform from a phase t in cycles and smooths its jumps and corners over one sample
 * on either side. The cases with edges build the naive shape, then add residuals whose argument is
 * the phase shifted to be 0 at the edge. Jump residuals are sized for a step of 2; corner
 * residuals are multiplied by dt and half the change of slope per cycle. getValue only reads the
 * state, and incPhase moves t.
 */
#include "dsp_collection/synthesis/PolyBLEP.h"

#include <algorithm>
#include <cmath>

#include "dsp_collection/generators/CircleConstants.h"

namespace DspCollection
{
    namespace
    {
        using CircleConstants::pi;
        using CircleConstants::twoPi;

        /** From a quarter of the sample rate on every waveform is a sine. */
        constexpr double sineOnlyFraction = 0.25;
        /** The slopes of the variable triangle stay within [1e-4, 0.9999] of the cycle. */
        constexpr double narrowestSlope = 1e-4;
        constexpr double widestSlope = 0.9999;

        /** x minus its truncation toward zero. */
        double _frac (double x)
        {
            // Negative x stays negative, so callers add 1 where an argument could fall below 0.
            return x - std::trunc (x);
        }

        /** 4t folded into a triangle from -1 to 1 that rises through 0 at t = 0. */
        double _foldedTriangle (double t)
        {
            const double n = 4.0 * t;

            if (n >= 3.0)
                return n - 4.0;

            return n > 1.0 ? 2.0 - n : n;
        }

        double _sign (bool high)
        {
            return high ? 1.0 : -1.0;
        }
    }

    void PolyBLEP::setSampleRate (double newRate)
    {
        // A rate that is not positive would leave no frequency to keep.
        if (! (newRate > 0.0))
            return;

        // 1 kHz at 48 kHz has dt 0.02083, which becomes 0.01042 at 96 kHz. The first call starts
        // from rate 0 and leaves dt at 0, so the frequency is set afterwards.
        dt = dt * sampleRate / newRate;
        sampleRate = newRate;
    }

    void PolyBLEP::setFrequency (double frequency)
    {
        dt = frequency / sampleRate;
    }

    double PolyBLEP::getFrequency() const
    {
        return dt * sampleRate;
    }

    void PolyBLEP::setPhase (double x)
    {
        // -0.25 becomes 0.75, and so does -1.25.
        t = x >= 0.0 ? x - std::trunc (x) : x + (1.0 - std::trunc (x));
    }

    double PolyBLEP::incPhase()
    {
        t = _frac (t + dt);
        return t;
    }

    double PolyBLEP::nextSample()
    {
        const double value = getValue();
        incPhase();
        return value;
    }

    double PolyBLEP::polyBlepResidual (double x) const
    {
        if (x < dt)
        {
            // The residual is -1 at the edge and fades to 0 one sample later; the other branch
            // climbs to 1, so both sides of a jump from -1 to 1 meet at 0.
            const double u = x / dt - 1.0;
            return -u * u;
        }

        if (x > 1.0 - dt)
        {
            const double u = (x - 1.0) / dt + 1.0;
            return u * u;
        }

        return 0.0;
    }

    double PolyBLEP::polyBlampResidual (double x) const
    {
        if (x < dt)
        {
            // This is the integral of the step residual over x/dt; both branches reach 1/3 at the
            // corner, so the correction is continuous there.
            const double u = x / dt - 1.0;
            return -u * u * u / 3.0;
        }

        if (x > 1.0 - dt)
        {
            const double u = (x - 1.0) / dt + 1.0;
            return u * u * u / 3.0;
        }

        return 0.0;
    }

    double PolyBLEP::getValue() const
    {
        if (dt * sampleRate >= sineOnlyFraction * sampleRate)
            return amplitude * std::sin (twoPi * t);

        return amplitude * _waveformValue();
    }

    double PolyBLEP::_waveformValue() const
    {
        const auto blep = [this] (double x) { return polyBlepResidual (x); };
        const auto blamp = [this] (double x) { return polyBlampResidual (x); };
        const double w = pulseWidth;

        switch (waveform)
        {
            case sine:
                return std::sin (twoPi * t);

            case cosine:
                return std::cos (twoPi * t);

            case triangle:
                // The slope turns from -4 to 4 at t = 0.75 and back at 0.25, so half the change is
                // 4.
                return _foldedTriangle (t) + 4.0 * dt * (blamp (_frac (t + 0.25)) - blamp (_frac (t + 0.75)));

            case square:
                return _sign (t < 0.5) + blep (t) - blep (_frac (t + 0.5));

            case rectangle:
                // The levels differ by 2 and average to 0: w = 0.25 gives 1.5 and -0.5.
                return (t < w ? 2.0 - 2.0 * w : -2.0 * w) + blep (t) - blep (_frac (1.0 + t - w));

            case sawtooth:
            {
                const double u = _frac (t + 0.5);
                return 2.0 * u - 1.0 - blep (u);
            }

            case ramp:
            {
                const double u = _frac (t);
                return 1.0 - 2.0 * u + blep (u);
            }

            case modifiedTriangle:
            {
                // a is the rising share of the cycle, so 0.5 gives the plain triangle; 0 or 1
                // would divide by zero.
                const double a = std::clamp (w, narrowestSlope, widestSlope);
                double n = 2.0 * t;

                if (n >= 2.0 - a)
                    n = (n - 2.0) / a;
                else if (n >= a)
                    n = 1.0 - (n - a) / (1.0 - a);
                else
                    n = n / a;

                return n + dt / (a - a * a) * (blamp (_frac (t + 0.5 * a)) - blamp (_frac (1.0 + t - 0.5 * a)));
            }

            case modifiedSquare:
            {
                // Two squares offset by (1 - w)/2, averaged: a square with a step in each half.
                const double d = (w - 0.5) * 0.25;
                // d keeps the pair centred: at w = 0.5 the rising edges lie at t = 0.125 and
                // 0.875, and at w = 1 both squares coincide.
                const double e = _frac (0.875 + t + d);
                const double p = _frac (t + 0.375 + d);
                const double b = (1.0 - w) * 0.5;
                const double l = _frac (b + e);
                const double q = _frac (b + p);
                return 0.5 * (_sign (e < 0.5) + blep (e) - blep (p) + _sign (l < 0.5) + blep (l) - blep (q));
            }

            case halfWaveRectifiedSine:
            {
                // 2/pi is the mean of the half-wave, so no DC remains; both corners bend upward,
                // hence two positive residuals.
                const double s = (t < 0.5 ? 2.0 * std::sin (twoPi * t) : 0.0) - 2.0 / pi;
                return s + twoPi * dt * (blamp (t) + blamp (_frac (t + 0.5)));
            }

            case fullWaveRectifiedSine:
            {
                const double u = _frac (t + 0.25);
                return 2.0 * std::sin (pi * u) - 4.0 / pi + twoPi * dt * blamp (u);
            }

            case triangularPulse:
            {
                // The pulse covers b below w and peaks at t = 0.25; w = 0.5 gives a peak of 1.5
                // over a floor of -0.5.
                const double b = _frac (0.5 * w + t + 0.75);
                double n = -w;

                if (w > b)
                    n = 2.0 * w <= 4.0 * b ? 4.0 - 4.0 * b / w - w : 4.0 * b / w - w;

                // The slope changes by 4/w, -8/w and 4/w, hence the weights 1, -2, 1; width 0
                // skips the division and gives silence.
                if (w > 0.0)
                    n += 2.0 * dt / w * (blamp (b) - 2.0 * blamp (_frac (1.0 + b - 0.5 * w)) + blamp (_frac (1.0 + b - w)));

                return n;
            }

            case trapezoidFixed:
            {
                const double r = std::clamp (2.0 * _foldedTriangle (t), -1.0, 1.0);
                const double e = _frac (0.125 + t);
                const double b = _frac (t + 0.375);
                return r + 4.0 * dt * (blamp (e) - blamp (_frac (0.5 + e))) + 4.0 * dt * (blamp (b) - blamp (_frac (0.5 + b)));
            }

            case trapezoidVariable:
            {
                // a is the flat share of the cycle: 0 gives the triangle, 0.5 the fixed trapezoid,
                // and the upper limit keeps k finite.
                const double a = std::min (w, widestSlope);
                const double k = 1.0 / (1.0 - a);
                const double e = _frac (t + 0.25 - 0.25 * a);
                const double b = _frac (t + 0.25 + 0.25 * a);
                return std::clamp (k * _foldedTriangle (t), -1.0, 1.0)
                       + 2.0 * k * dt * (blamp (e) - blamp (_frac (0.5 + e)))
                       + 2.0 * k * dt * (blamp (b) - blamp (_frac (0.5 + b)));
            }

            default:
                return 0.0;
        }
    }
}
