/*
 * Evaluates Bessel functions of the first kind for integer orders. Orders 0 and 1 pick a
 * polynomial table by the size of |x|, ending in an amplitude and phase form for large arguments.
 * Higher orders build on a three-term recurrence: upwards from orders 0 and 1 when |x| exceeds the
 * order, otherwise downwards from an arbitrary start that is normalised at the end. Signs for
 * negative arguments and orders are settled outside the table and recurrence code, which works on
 * |x|.
 */
#include "dsp_collection/mathematics/BesselFunctions.h"

#include <cmath>
#include <cstdlib>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/mathematics/BesselTables.h"
#include "dsp_collection/mathematics/HornerRow.h"

namespace DspCollection
{
    namespace
    {
        constexpr double seriesEnd = 1.0;
        constexpr double middleEnd = 8.5;
        constexpr double upperEnd = 12.5;
        constexpr double middleScale = 0.0625;
        // Rows are indexed by the whole part of w, which is 8 to 12 between middleEnd and
        // upperEnd.
        constexpr int firstUpperRow = 8;
        constexpr double hankelScale = 24.0;
        constexpr double quarterPi = 0.7853981633974483;
        // Amplitude and phase coefficients share one asymptotic row of 7 + 6 = 13 values,
        // amplitude first.
        constexpr int amplitudeLength = 7;
        constexpr int phaseLength = 6;
        constexpr int tabulatedStarts = 30;
        constexpr double renormaliseLimit = 1e50;
        constexpr double renormaliseFactor = 1.0 / renormaliseLimit;

        // The tables of one order, so that both orders share one evaluation routine. smallConstant
        // is the value at w = 0 of J0 (w), or of J1 (w)/w for order one.
        struct BesselOrderTables
        {
            const double* small;
            double smallConstant;
            const double (*middle)[13];
            const double (*upper)[14];
            const double (*asymptotic)[13];
        };

        /** The value of the table functions at w = |x| >= 0: J0 (w), or for J1 the value
            J1 (w) (the odd symmetry is applied by the caller). */
        double _evaluate (const BesselOrderTables& tables, double w, bool scaledByArgument, bool sine)
        {
            if (w < seriesEnd)
            {
                // The constant is added last, outside the row, so w = 0 gives it exactly.
                const double y = hornerRow (tables.small, 7, w * w) * (w * w) + tables.smallConstant;
                return scaledByArgument ? w * y : y;
            }

            if (w < middleEnd)
            {
                // The intervals are equal in w^2 and each polynomial is centred on its middle: w =
                // 6 gives t = 2.25, row 2 and offset -0.25. Since w < 8.5, t stays below 4.52 and
                // k is at most 4.
                const double t = w * w * middleScale;
                const int k = static_cast<int> (t);
                const double y = hornerRow (tables.middle[k], 13, t - (k + 0.5));
                return scaledByArgument ? w * y : y;
            }

            if (w < upperEnd)
            {
                // w = 10.3 gives k = 10, row 2 and offset -0.2. This table and the asymptotic form
                // yield the function itself, so scaledByArgument plays no part from here on.
                const int k = static_cast<int> (w);
                return hornerRow (tables.upper[k - firstUpperRow], 14, w - (k + 0.5));
            }

            const double v = hankelScale / w;
            // w >= 12.5 keeps v at or below 1.92 and t below 3.69, so the row index is 0 to 3.
            const double t = v * v;
            const double* row = tables.asymptotic[static_cast<int> (t)];
            const double amplitude = hornerRow (row, amplitudeLength, t);
            const double phase = hornerRow (row + amplitudeLength, phaseLength, t);
            const double angle = v * phase - quarterPi + w;
            // Order one lags order zero by a quarter turn, and cos (w - 3 pi/4) = sin (w - pi/4),
            // so both share one angle.
            return std::sqrt (v) * amplitude * (sine ? std::sin (angle) : std::cos (angle));
        }

        const BesselOrderTables orderZero { BesselTables::j0Small, 1.0, BesselTables::j0Middle,
                                            BesselTables::j0Upper, BesselTables::j0Asymptotic };
        const BesselOrderTables orderOne { BesselTables::j1Small, 0.5, BesselTables::j1Middle,
                                           BesselTables::j1Upper, BesselTables::j1Asymptotic };

        /** An even start order above the order; 64-bit, so that no order overflows it. */
        long long _backwardStart (long long order)
        {
            if (order < tabulatedStarts)
                return BesselTables::backwardStart[order];

            const auto root = static_cast<long long> (std::sqrt (static_cast<float> (order)));
            // Even by construction, as the downward loop takes two orders at a time and must land
            // on 0. Order 100 starts at 2 (50 + 10) + 12 = 132.
            return 2 * (order / 2 + root) + 12;
        }

        /** Jm (x) for 2 <= m, |x| <= m, by Miller's backward recurrence normalised with
            J0 + 2 (J2 + J4 + ...) = 1. */
        double _backward (double x, long long order, double sign)
        {
            const long long start = _backwardStart (order);
            const double h = 2.0 / x;
            // c1 is 2k/x and c2 is 2(k - 1)/x, the factors of two successive recurrence steps;
            // both fall by 4/x per pass.
            double c1 = static_cast<double> (start) * h;
            double c2 = c1 - h;
            double above = 0.0;  // J (k + 1)
            double current = 1.0; // J (k)
            double sum = 0.0;
            double answer = 0.0;
            bool answerTaken = false;

            for (long long k = start; k > 0; k -= 2)
            {
                const double lower = c1 * current - above;  // J (k - 1)
                const double lowest = c2 * lower - current; // J (k - 2)
                // Only even orders, down to and including J0, enter the sum that fixes the scale.
                sum += lowest;
                above = lower;
                current = lowest;
                c1 -= 2.0 * h;
                c2 -= 2.0 * h;

                // Values grow quickly on the way down when x is small against the order. All four
                // running quantities shrink together, so the final quotient is unchanged.
                if (std::abs (current) > renormaliseLimit)
                {
                    current *= renormaliseFactor;
                    above *= renormaliseFactor;
                    sum *= renormaliseFactor;
                    answer *= renormaliseFactor;
                }

                const long long reached = k - 2;

                if (! answerTaken && reached <= order)
                {
                    // An odd order is passed within a step and sits in above: for order 5, the
                    // pass from k = 6 reaches 4 with J5 in above.
                    answer = sign * (reached == order ? current : above);
                    answerTaken = true;
                }
            }

            // sum counts J0 once, so 2 sum - current is J0 + 2 (J2 + J4 + ...), the common factor
            // of the unscaled values.
            return answer / (2.0 * sum - current);
        }
    }

    double besselJ0 (double x)
    {
        // A NaN would fail each range test and reach the conversion to a table index, which is
        // undefined for it.
        if (std::isnan (x))
            return x;

        return _evaluate (orderZero, std::abs (x), false, false);
    }

    double besselJ1 (double x)
    {
        if (std::isnan (x))
            return x;

        const double y = _evaluate (orderOne, std::abs (x), true, true);
        return x < 0.0 ? -y : y;
    }

    float besselJn (float x, int n)
    {
        if (n == 0)
            return static_cast<float> (besselJ0 (x));

        // Widened before the absolute value, because the most negative int has no positive
        // counterpart in int.
        const long long order = std::llabs (static_cast<long long> (n));

        if (order == 1)
            return static_cast<float> ((n < 0 ? -1.0 : 1.0) * besselJ1 (x));

        if (std::isnan (x))
            return x;

        // J(-n) (x) = (-1)^n Jn (x) and Jn (-x) = (-1)^n Jn (x): the recurrences run on |x|, so a
        // negative argument beyond the order takes the forward recurrence too (the backward one,
        // started just above the order, has not converged there).
        const bool oddOrder = order % 2 != 0;
        // The two reflections cancel: n = -3 with x = -2 gives +1, while n = 3 with x = -2 gives
        // -1.
        const double sign = oddOrder && ((n < 0) != (x < 0.0f)) ? -1.0 : 1.0;
        const double argument = std::abs (static_cast<double> (x));

        // Upward recurrence is stable only while the order stays below the argument; past that,
        // rounding errors grow faster than the function.
        if (argument > static_cast<double> (order))
        {
            double previous = besselJ0 (argument);
            double current = besselJ1 (argument);
            const double h = 2.0 / argument;
            double c = h;

            for (long long i = 1; i < order; ++i)
            {
                // At step i, c is 2i/x and next is J(i + 1), so order 5 ends after i = 4.
                const double next = c * current - previous;
                c += h;
                previous = current;
                current = next;
            }

            return static_cast<float> (sign * current);
        }

        // Orders of two and more vanish towards 0, and returning here keeps a zero argument out of
        // the division 2/x.
        if (std::abs (argument) < static_cast<double> (guardValue))
            return 0.0f;

        return static_cast<float> (_backward (argument, order, sign));
    }
}
