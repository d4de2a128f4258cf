#pragma once

#include <cmath>
#include <random>
#include <vector>

/**
    Independent references for the transform tests: direct sums in long double over the exact
    angles, and the error measure the tests bound (root-mean-square error relative to the
    root-mean-square reference).
*/
namespace TransformReference
{
    constexpr long double pi = 3.141592653589793238462643383279502884L;

    /** A reproducible signal of uniform values in [-1, 1). */
    inline std::vector<double> randomSignal (int count, unsigned seed)
    {
        std::mt19937 generator (seed);
        std::uniform_real_distribution<double> uniform (-1.0, 1.0);
        std::vector<double> values (static_cast<size_t> (count), 0.0);

        for (auto& v : values)
            v = uniform (generator);

        return values;
    }

    /** cos and sin of 2 pi m / period, the index reduced first so large products stay exact. */
    inline long double cosTurn (long long m, long long period)
    {
        return std::cos (2.0L * pi * static_cast<long double> (m % period) / static_cast<long double> (period));
    }

    inline long double sinTurn (long long m, long long period)
    {
        return std::sin (2.0L * pi * static_cast<long double> (m % period) / static_cast<long double> (period));
    }

    /** cos and sin of 2 pi m / period for every whole m, from a table of one period. */
    class TurnTable
    {
    public:
        explicit TurnTable (long long periodToUse) : period (periodToUse)
        {
            for (long long m = 0; m < period; ++m)
            {
                cosines.push_back (cosTurn (m, period));
                sines.push_back (sinTurn (m, period));
            }
        }

        long double cos (long long m) const { return cosines[index (m)]; }
        long double sin (long long m) const { return sines[index (m)]; }

    private:
        size_t index (long long m) const { return static_cast<size_t> (((m % period) + period) % period); }

        long long period;
        std::vector<long double> cosines, sines;
    };

    /** Direct DFT of interleaved complex points with exp (sign * 2 pi i j k / N), sign +1 or -1. */
    inline std::vector<long double> directDFT (const std::vector<double>& points, int sign)
    {
        const long long count = static_cast<long long> (points.size() / 2);
        std::vector<long double> cosines (static_cast<size_t> (count)), sines (static_cast<size_t> (count));

        for (long long m = 0; m < count; ++m)
        {
            cosines[size_t (m)] = cosTurn (m, count);
            sines[size_t (m)] = sign * sinTurn (m, count);
        }

        std::vector<long double> result (points.size(), 0.0L);

        for (long long k = 0; k < count; ++k)
        {
            long double re = 0, im = 0;

            for (long long j = 0; j < count; ++j)
            {
                const auto m = size_t ((j * k) % count);
                const long double x = points[size_t (2 * j)], y = points[size_t (2 * j + 1)];
                re += x * cosines[m] - y * sines[m];
                im += x * sines[m] + y * cosines[m];
            }

            result[size_t (2 * k)] = re;
            result[size_t (2 * k + 1)] = im;
        }

        return result;
    }

    /** result[k] = sum over j < count of x[j] * kernel (j, k), for k < outputs. */
    template <typename Kernel>
    std::vector<long double> directSum (const std::vector<double>& x, int outputs, Kernel&& kernel)
    {
        std::vector<long double> result (static_cast<size_t> (outputs), 0.0L);

        for (int k = 0; k < outputs; ++k)
            for (size_t j = 0; j < x.size(); ++j)
                result[size_t (k)] += static_cast<long double> (x[j]) * kernel (int (j), k);

        return result;
    }

    /** Root-mean-square of (result - reference) over the root-mean-square of reference. */
    template <typename Sample>
    double relativeRmsError (const std::vector<Sample>& result, const std::vector<long double>& reference)
    {
        long double error = 0, energy = 0;

        for (size_t i = 0; i < reference.size(); ++i)
        {
            const long double d = static_cast<long double> (result[i]) - reference[i];
            error += d * d;
            energy += reference[i] * reference[i];
        }

        return energy > 0 ? double (std::sqrt (error / energy)) : double (std::sqrt (error));
    }

    /** The values converted to the precision under test. */
    template <typename Sample>
    std::vector<Sample> convert (const std::vector<double>& values)
    {
        return std::vector<Sample> (values.begin(), values.end());
    }

    /** The rounding tolerance of a precision: about 2e-15 of the output in double, 1e-6 in float. */
    template <typename Sample>
    constexpr double rmsTolerance() { return sizeof (Sample) == sizeof (double) ? 2.0e-15 : 1.0e-6; }
}
