/*
 * Evaluates normal probabilities through the complementary error function, and their inverse
 * through rational functions chosen by region. The quantile splits (0, 1) into a central part and
 * two tails; the upper tail is mirrored onto the lower one, so one set of tail coefficients serves
 * both. The interval function builds on the quantile.
 */
#include "dsp_collection/mathematics/NormalDistribution.h"

#include <cmath>
#include <limits>

#include "dsp_collection/mathematics/ErrorFunction.h"

namespace DspCollection
{
    namespace
    {
        constexpr double centralNumerator[6] = { -39.69683028665376, 220.9460984245205, -275.9285104469687,
                                                 138.357751867269, -30.66479806614716, 2.506628277459239 };
        constexpr double centralDenominator[5] = { -54.47609879822406, 161.5858368580409, -155.6989798598866,
                                                   66.80131188771972, -13.28068155288572 };
        constexpr double tailNumerator[6] = { -0.007784894002430293, -0.3223964580411365, -2.400758277161838,
                                              -2.549732539343734, 4.374664141464968, 2.938163982698783 };
        constexpr double tailDenominator[4] = { 0.007784695709041462, 0.3224671290700398, 2.445134137142996,
                                                3.754408661907416 };
        constexpr double lowerRegionEnd = 0.02425;
        constexpr double upperRegionStart = 0.97575;

        /** 1 / sqrt 2 in single precision. */
        float _inverseRootTwo()
        {
            static const float value = 0.70710677f;
            return value;
        }

        // Horner's rule with the highest power first: c = { 2, 3, 4 } at x = 5 gives 2 * 5 + 3 =
        // 13, then 13 * 5 + 4 = 69.
        double _polynomial (const double* c, int count, double x)
        {
            double y = c[0];

            for (int i = 1; i < count; ++i)
                y = y * x + c[i];

            return y;
        }

        // Needs 0 < p < 1, so that the logarithm is finite and the root real. The denominator's
        // constant term 1 is not in its table but added here.
        double _lowerTail (double p)
        {
            const double q = std::sqrt (-2.0 * std::log (p));
            return _polynomial (tailNumerator, 6, q) / (_polynomial (tailDenominator, 4, q) * q + 1.0);
        }
    }

    float normalCdf (float x, float mean, float deviation)
    {
        // Negating the argument gives the lower tail directly; 1 minus the upper tail would lose
        // small probabilities to cancellation.
        if (deviation > 0.0f)
            return 0.5f * complementaryErrorFunction ((mean - x) * _inverseRootTwo() / deviation);

        // A NaN deviation also fails the test above and ends here.
        return x > mean ? 1.0f : (x < mean ? 0.0f : 0.5f);
    }

    float normalUpperTail (float x, float mean, float deviation)
    {
        if (deviation > 0.0f)
            return 0.5f * complementaryErrorFunction ((x - mean) * _inverseRootTwo() / deviation);

        return x > mean ? 0.0f : (mean > x ? 1.0f : 0.5f);
    }

    float normalQuantile (float p)
    {
        constexpr float largest = std::numeric_limits<float>::max();

        if (std::isnan (p))
            return p;

        if (p <= 0.0f)
            return -largest;

        if (p >= 1.0f)
            return largest;

        const double probability = p;
        double z;

        if (probability < lowerRegionEnd)
        {
            z = _lowerTail (probability);
        }
        else if (probability > upperRegionStart)
        {
            // By symmetry z (p) = -z (1 - p). The subtraction is done on the widened value, so it
            // adds no rounding error close to 1.
            z = -_lowerTail (1.0 - probability);
        }
        else
        {
            // The result is odd in q: p = 0.5 gives exactly 0.
            const double q = probability - 0.5;
            const double r = q * q;
            z = _polynomial (centralNumerator, 6, r) * q / (_polynomial (centralDenominator, 5, r) * r + 1.0);
        }

        return static_cast<float> (z);
    }

    std::pair<float, float> normalInterval (float centre, float scale, float confidence)
    {
        // The mass outside is split evenly between both sides: confidence 0.95 asks for the
        // quantile at 0.975, about 1.96, so w is about 1.96 scale.
        const float w = normalQuantile ((confidence + 1.0f) * 0.5f) * scale;
        return { centre - w, centre + w };
    }
}
