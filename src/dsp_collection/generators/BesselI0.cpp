#include "dsp_collection/generators/BesselI0.h"

#include <cmath>

#include "dsp_collection/generators/CircleConstants.h"

namespace DspCollection
{
    namespace
    {
        using CircleConstants::twoPi;
        /** From here on the asymptotic series reaches rounding before its terms start to grow. */
        constexpr double asymptoticFrom = 20.0;
        constexpr double negligible = 1e-17;

        /** sum (a^2/4)^k / (k!)^2: every term positive, so the sum is accurate to rounding. */
        double _powerSeries (double a)
        {
            const double quarterSquare = 0.25 * a * a;
            double term = 1.0;
            double sum = 1.0;

            for (int k = 1; term > negligible * sum; ++k)
            {
                term *= quarterSquare / (double (k) * k);
                sum += term;
            }

            return sum;
        }

        /** e^a / sqrt (2 pi a) sum ((2k - 1)!!)^2 / (k! (8a)^k), cut off once a term is negligible. */
        double _asymptoticSeries (double a)
        {
            double term = 1.0;
            double sum = 1.0;

            for (int k = 1; term > negligible * sum; ++k)
            {
                const double odd = 2.0 * k - 1.0;
                term *= odd * odd / (k * 8.0 * a);
                sum += term;
            }

            return std::exp (a) / std::sqrt (twoPi * a) * sum;
        }
    }

    double besselI0 (double x)
    {
        const double a = std::fabs (x);
        return a < asymptoticFrom ? _powerSeries (a) : _asymptoticSeries (a);
    }
}
