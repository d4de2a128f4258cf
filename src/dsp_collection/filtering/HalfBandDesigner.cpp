/*
 * Computes allpass coefficients for a two-path half-band filter from elliptic theta series, and
 * measures the delay of the result. The transition width is first reduced to k and q; q then ties
 * order and attenuation together, and both feed the formula for each coefficient. Design can start
 * from an attenuation, from a fixed count, or from a wanted delay, where the width is bisected and
 * the filter redesigned at each step. The functions share no state, so k, q and the order passed
 * to a coefficient must belong to the same design.
 */
#include "dsp_collection/filtering/HalfBandDesigner.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "dsp_collection/generators/CircleConstants.h"

namespace DspCollection
{
    namespace
    {
        using CircleConstants::pi;
        using CircleConstants::twoPi;

        constexpr double seriesEndMagnitude = 1e-100;
        constexpr int largestBisectionSteps = 1000;
        constexpr int smallestOrder = 3;

        /** q^exponent by repeated squaring over the exponent's bits; q^0 is exactly 1. */
        double _integerPower (double q, long long exponent)
        {
            double result = 1.0;
            double square = q;

            for (; exponent > 0; exponent >>= 1)
            {
                // Exponent 6 is binary 110, so the result collects q^2 and q^4.
                if ((exponent & 1) != 0)
                    result *= square;

                square *= square;
            }

            return result;
        }

        /** Sums terms (m) from the first index until a term of magnitude not above 1e-100 has
            been added. */
        template <typename Term>
        double _seriesSum (long long first, Term&& term)
        {
            double sum = 0.0;

            for (long long m = first;; ++m)
            {
                const double t = term (m);
                sum += t;

                // Written as a negated comparison so that a NaN term also ends the loop; a plain
                // "not above" test would be false for NaN and the sum would run on.
                if (! (std::abs (t) > seriesEndMagnitude))
                    return sum;
            }
        }

        double _sectionPhaseDelay (double a, double omega, double h)
        {
            // The general formula divides by omega, so zero frequency needs its limit. In the
            // plain form a = 0.5 gives 2 * 0.5 / 1.5, about 0.667 samples.
            if (omega <= 0.0)
                return -2.0 * h * (a - h) / (a + h);

            const double x = (a + h) * std::cos (omega);
            const double y = (a - h) * std::sin (omega);
            // The section's numerator and denominator are conjugates up to a common factor, so its
            // phase is twice the angle of x + iy in the plain form. The double-angle products give
            // that without a second arctangent.
            const double phi = std::atan2 (2.0 * h * x * y, h * (x * x - y * y));

            // atan2 folds the phase into -pi to pi, while a plain section runs from 0 down to -2
            // pi. A positive phi has therefore wrapped and loses one turn before it is turned into
            // a delay.
            if (h * -phi < 0.0)
                return (2.0 * h * pi - phi) / omega;

            return -phi / omega;
        }

        /** Truncation to 32 bits that saturates, and takes NaN to 0, where a plain conversion
            would be undefined (no attenuation at all gives an infinite order). */
        std::int32_t _truncatedToInt32 (double value)
        {
            // NaN has to be caught first: both range tests are false for it, and it would reach
            // the conversion.
            if (std::isnan (value))
                return 0;

            if (value >= static_cast<double> (std::numeric_limits<std::int32_t>::max()))
                return std::numeric_limits<std::int32_t>::max();

            if (value <= static_cast<double> (std::numeric_limits<std::int32_t>::min()))
                return std::numeric_limits<std::int32_t>::min();

            return static_cast<std::int32_t> (value);
        }

        double _form (bool quadratureForm)
        {
            return quadratureForm ? -1.0 : 1.0;
        }
    }

    void halfBandTransitionTerms (double transitionWidth, double& k, double& q)
    {
        // A narrower transition brings the tangent nearer to 1, and k and q with it, which raises
        // the order needed. A width of 0.1 gives k of about 0.528 and q of about 0.0204.
        const double t = std::tan ((1.0 - 2.0 * transitionWidth) * pi * 0.25);
        k = t * t;
        const double r = std::pow (1.0 - k * k, 0.25);
        const double e = (1.0 - r) * 0.5 / (1.0 + r);
        const double e4 = e * e * e * e;
        // Horner form of e + 2 e^5 + 15 e^9 + 150 e^13, a truncated series for the nome that
        // converges quickly because e stays below 0.5.
        q = (((150.0 * e4 + 15.0) * e4 + 2.0) * e4 + 1.0) * e;
    }

    int halfBandOrder (double attenuationDb, double q)
    {
        const double p = std::pow (10.0, attenuationDb / -10.0);
        const double s = p / (1.0 - p);
        // Solves q^order = s^2 / 16. For 60 dB and q = 0.0204 the quotient is about 7.8, rounded
        // up to 8.
        const auto unrounded = _truncatedToInt32 (std::ceil (std::log (s * s * 0.0625) / std::log (q)));

        // Tested as unsigned: a negative order is not raised to 3.
        if (static_cast<std::uint32_t> (unrounded) <= 1u)
            return smallestOrder;

        // Setting the low bit makes an even order odd by going up, so the attenuation is still
        // met: 8 becomes 9, which means four coefficients.
        return unrounded | 1;
    }

    int halfBandCoefficientCount (double attenuationDb, double transitionWidth)
    {
        double k, q;
        halfBandTransitionTerms (transitionWidth, k, q);
        return (halfBandOrder (attenuationDb, q) - 1) >> 1;
    }

    double halfBandAttenuationForOrder (double q, int order)
    {
        // x is q^(order / 2). This is the inverse of halfBandOrder, whose s equals 4x here; order
        // 9 with q = 0.0204 reaches about 70 dB, more than the 60 dB that led to it.
        const double x = std::exp (std::log (q) * order * 0.5);
        return -10.0 * std::log10 (4.0 * x / (1.0 + 4.0 * x));
    }

    double halfBandAttenuationForCount (int count, double transitionWidth)
    {
        double k, q;
        halfBandTransitionTerms (transitionWidth, k, q);
        return halfBandAttenuationForOrder (q, 2 * count + 1);
    }

    double halfBandNumeratorSeries (double q, int order, int c)
    {
        return _seriesSum (0, [q, order, c] (long long m)
        {
            const double sign = (m % 2 == 0) ? 1.0 : -1.0;
            const double angle = static_cast<double> ((2 * m + 1) * c) * pi / order;
            return sign * _integerPower (q, m * (m + 1)) * std::sin (angle);
        });
    }

    double halfBandDenominatorSeries (double q, int order, int c)
    {
        return _seriesSum (1, [q, order, c] (long long m)
        {
            const double sign = (m % 2 == 1) ? -1.0 : 1.0;
            const double angle = static_cast<double> ((2LL * c) * m) * pi / order;
            return sign * _integerPower (q, m * m) * std::cos (angle);
        });
    }

    double halfBandCoefficient (int index, double k, double q, int order)
    {
        // The series count sections from 1. An index of -1 would give sin (0) and a coefficient of
        // 0.
        const int c = index + 1;
        // Both halves of the usual theta quotient 2 q^(1/4) N / (1 + 2 D) are divided by 2, hence
        // the 0.5.
        const double w = halfBandNumeratorSeries (q, order, c) * std::pow (q, 0.25)
                       / (halfBandDenominatorSeries (q, order, c) + 0.5);
        const double w2 = w * w;
        // w2 runs from 0 up to k, which keeps the root real; beyond k the first factor would turn
        // negative. x falls from 1 to 0 over that range, so the coefficient rises from 0 towards 1
        // with the index.
        const double x = std::sqrt ((1.0 - w2 / k) * (1.0 - w2 * k)) / (1.0 + w2);
        return (1.0 - x) / (1.0 + x);
    }

    int designHalfBand (double* coefficients, double attenuationDb, double transitionWidth)
    {
        double k, q;
        halfBandTransitionTerms (transitionWidth, k, q);
        const int order = halfBandOrder (attenuationDb, q);
        const int count = (order - 1) >> 1;

        // The array must already hold count values; halfBandCoefficientCount with the same
        // arguments gives that number beforehand.
        for (int i = 0; i < count; ++i)
            coefficients[i] = halfBandCoefficient (i, k, q, order);

        return count;
    }

    void designHalfBandForCount (double* coefficients, int count, double transitionWidth)
    {
        double k, q;
        halfBandTransitionTerms (transitionWidth, k, q);
        const int order = 2 * count + 1;

        for (int i = 0; i < count; ++i)
            coefficients[i] = halfBandCoefficient (i, k, q, order);
    }

    double allpassSectionPhaseDelay (double coefficient, double f, bool quadratureForm)
    {
        return _sectionPhaseDelay (coefficient, twoPi * f, _form (quadratureForm));
    }

    double allpassSectionGroupDelay (double coefficient, double f, bool quadratureForm)
    {
        const double a = coefficient;
        // The cosine takes twice the angular frequency because the section works in z^-2. With a =
        // 0 the result is 2 samples at every frequency; a = 0.5 in the plain form gives 6 at f =
        // 0.25.
        return 2.0 * (1.0 - a * a) / (1.0 + a * a + 2.0 * _form (quadratureForm) * a * std::cos (2.0 * twoPi * f));
    }

    double halfBandPhaseDelay (const double* coefficients, int count, double f, bool quadratureForm)
    {
        const double omega = twoPi * f;
        const double h = _form (quadratureForm);
        // Path 1 starts at 1 for its extra sample of delay.
        double pathDelay[2] = { 0.0, 1.0 };

        for (int i = 0; i < count; ++i)
            pathDelay[i % 2] += _sectionPhaseDelay (coefficients[i], omega, h);

        if (quadratureForm || f <= 0.0)
            return pathDelay[0];

        // beta is the phase by which path 1 lags path 0, and the sum 1 + e^(-i beta) lags by half
        // of it. Taking the angle with atan2 folds that half into -pi / 2 to pi / 2. With no
        // coefficients the paths differ by one sample, and at f = 0.1 the result is 0.5.
        const double beta = (pathDelay[1] - pathDelay[0]) * omega;
        return pathDelay[0] + std::atan2 (std::sin (beta), 1.0 + std::cos (beta)) / omega;
    }

    double halfBandGroupDelay (const double* coefficients, int count, double f, bool quadratureForm)
    {
        double delay = 0.0;

        for (int i = 0; i < count; i += 2)
            delay += allpassSectionGroupDelay (coefficients[i], f, quadratureForm);

        return delay;
    }

    int designHalfBandForDelay (double* coefficients, double* attenuationDb, double* transitionWidth,
                                int count, double targetDelay, double f, double tolerance,
                                double lowestAttenuationDb, double highestAttenuationDb,
                                double firstTransitionBound, double secondTransitionBound,
                                HalfBandDelayMeasure measure)
    {
        if (count < 0 || count > largestDelayMatchedCount)
            return halfBandTargetOutOfRange;

        const auto delayOf = [&] (const double* design)
        {
            return measure.measure (design, count, f, measure.quadratureForm);
        };

        // The bound designs go to a scratch array, so a target out of range leaves the caller's
        // coefficients untouched. One array serves both, since the first delay is taken before it
        // is overwritten.
        std::vector<double> bound (static_cast<size_t> (largestDelayMatchedCount));
        designHalfBandForCount (bound.data(), count, secondTransitionBound);
        const double secondDelay = delayOf (bound.data());
        designHalfBandForCount (bound.data(), count, firstTransitionBound);
        double firstDelay = delayOf (bound.data());

        // The product is positive when the target lies strictly between the two delays, whether
        // delay rises or falls with the width. The negation also rejects a NaN delay.
        if (! ((targetDelay - firstDelay) * (secondDelay - targetDelay) > 0.0))
            return halfBandTargetOutOfRange;

        const int order = 2 * count + 1;
        double lower = firstTransitionBound;
        double upper = secondTransitionBound;
        double middle = 0.0;
        double attenuation = 0.0;
        bool converged = false;

        for (int step = 0; step < largestBisectionSteps && ! converged; ++step)
        {
            middle = (upper + lower) * 0.5;
            double k, q;
            halfBandTransitionTerms (middle, k, q);
            attenuation = halfBandAttenuationForOrder (q, order);
            designHalfBandForCount (coefficients, count, middle);
            const double middleDelay = delayOf (coefficients);

            // A negative product means the target lies between the delays at lower and middle, so
            // the upper end moves in. Otherwise lower moves, and firstDelay has to move with it,
            // as it stands for the delay at lower in the next test.
            if ((targetDelay - middleDelay) * (targetDelay - firstDelay) < 0.0)
            {
                upper = middle;
            }
            else
            {
                lower = middle;
                firstDelay = middleDelay;
            }

            // Testing the delay rather than the interval means that coefficients, attenuation and
            // middle all describe the accepted design. The step limit ends the search when the
            // tolerance is finer than double precision can reach.
            converged = std::abs (middleDelay - targetDelay) <= tolerance;
        }

        if (! converged)
            return halfBandNotConverged;

        // The attenuation follows from the width that was found and cannot be chosen separately,
        // so its limits are checked after convergence.
        if (attenuation < lowestAttenuationDb || attenuation > highestAttenuationDb)
            return halfBandAttenuationOutOfRange;

        if (attenuationDb != nullptr)
            *attenuationDb = attenuation;

        if (transitionWidth != nullptr)
            *transitionWidth = middle;

        return 0;
    }

    int designHalfBandForPhaseDelay (double* coefficients, double* attenuationDb, double* transitionWidth,
                                     int count, double targetDelay, double f, double tolerance,
                                     double lowestAttenuationDb, double highestAttenuationDb,
                                     double firstTransitionBound, double secondTransitionBound)
    {
        // The phase delay covers both paths and their recombination.
        return designHalfBandForDelay (coefficients, attenuationDb, transitionWidth, count, targetDelay, f,
                                       tolerance, lowestAttenuationDb, highestAttenuationDb,
                                       firstTransitionBound, secondTransitionBound, { halfBandPhaseDelay, false });
    }

    int designHalfBandForGroupDelay (double* coefficients, double* attenuationDb, double* transitionWidth,
                                     int count, double targetDelay, double f, double tolerance,
                                     double lowestAttenuationDb, double highestAttenuationDb,
                                     double firstTransitionBound, double secondTransitionBound)
    {
        // The group delay covers the even-indexed sections alone, so the same target generally
        // leads to another width than the phase-delay design.
        return designHalfBandForDelay (coefficients, attenuationDb, transitionWidth, count, targetDelay, f,
                                       tolerance, lowestAttenuationDb, highestAttenuationDb,
                                       firstTransitionBound, secondTransitionBound, { halfBandGroupDelay, false });
    }
}
