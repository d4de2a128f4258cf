/*
 * Converts coefficient arrays between Chebyshev and power form and fits a Chebyshev series to
 * samples. chebyshevToPower rebuilds the polynomials one by one through chebyshevPolynomial and
 * adds them up by weight, while powerToChebyshev expands the powers with running binomials.
 * chebyshevFit resamples at the nodes, projects with cosine sums and then evaluates its own result
 * at the samples to measure the error. The coefficient array holds n + 1 entries and belongs to
 * the caller.
 */
#include "dsp_collection/mathematics/ChebyshevSeries.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "dsp_collection/generators/CircleConstants.h"

namespace DspCollection
{
    void chebyshevPolynomial (double* c, int n)
    {
        if (n < 0)
            return;

        c[0] = 1.0;

        if (n == 0)
            return;

        c[0] = 0.0;
        c[1] = 1.0;
        // T(k+1) = 2x Tk - T(k-1) needs two generations: c holds Tk and previous holds T(k-1).
        std::vector<double> previous (static_cast<size_t> (n) + 1, 0.0);
        previous[0] = 1.0;
        double constantBefore = 1.0;
        double constant = 0.0;

        for (int k = 1; k < n; ++k)
        {
            c[k + 1] = 2.0 * c[k];

            // Running j downwards reads c[j - 1] while it still belongs to Tk. For n = 3 the step
            // from T2 = (-1, 0, 2) gives (0, -3, 0, 4).
            for (int j = k; j >= 1; --j)
            {
                const double t = previous[static_cast<size_t> (j)];
                previous[static_cast<size_t> (j)] = c[j];
                c[j] = 2.0 * c[j - 1] - t;
            }

            // Multiplying by 2x leaves no constant term, so the new constant is just the negated
            // one from two degrees before.
            const double next = -constantBefore;
            constantBefore = constant;
            constant = next;
            c[0] = next;
        }
    }

    void chebyshevToPower (double* c, int n)
    {
        if (n < 0)
            return;

        const size_t size = static_cast<size_t> (n) + 1;
        // The result is gathered apart from c because the weights c[i] of higher degrees are still
        // to be read.
        std::vector<double> sum (size, 0.0);
        std::vector<double> term (size);

        for (int i = 0; i <= n; ++i)
        {
            chebyshevPolynomial (term.data(), i);

            for (int k = 0; k <= i; ++k)
                sum[static_cast<size_t> (k)] += c[i] * term[static_cast<size_t> (k)];
        }

        std::copy (sum.begin(), sum.end(), c);
    }

    double powerToChebyshev (double* c, int n)
    {
        if (n < 0)
            return 0.0;

        // Contributions to T0 count only half, so the constant is doubled here to survive the
        // halving of c[0] at the end.
        c[0] = 2.0 * c[0];
        double scale = 1.0;

        for (int i = 1; i <= n; ++i)
        {
            const double a = c[i] * scale;
            // Entries above i are still power coefficients and those below are already Chebyshev
            // sums, so c[i] is read and cleared before it collects its own share. For x^2, a = 0.5
            // adds 0.5 to c[2] and 1 to c[0], which ends as 0.5 T0 + 0.5 T2.
            c[i] = 0.0;
            double binomial = 1.0;

            for (int k = 0; i - 2 * k >= 0; ++k)
            {
                c[i - 2 * k] += a * binomial;
                binomial = binomial * (static_cast<double> (i - k) / static_cast<double> (k + 1));
            }

            scale *= 0.5;
        }

        c[0] *= 0.5;
        return c[0];
    }

    float chebyshevFit (double* c, int n, const float* samples, int count)
    {
        if (n < 0)
            return std::numeric_limits<float>::quiet_NaN();

        const size_t size = count > 0 ? static_cast<size_t> (count) : 0;
        std::vector<double> resampled (size);
        const double nodes = static_cast<double> (count);

        for (int k = 0; k < count; ++k)
        {
            const double x = std::cos ((k + 0.5) * CircleConstants::pi / nodes);
            // Maps x from -1 .. 1 to a fractional sample index. With count = 3 and k = 0, x =
            // 0.866 gives q = 1.866, between samples 1 and 2.
            const double q = (0.5 * x + 0.5) * (count - 1);
            const int i = std::clamp (static_cast<int> (std::floor (q)), 0, count - 1);
            const double phi = q - std::floor (q);
            const int right = i + 1 < count ? i + 1 : i;
            resampled[static_cast<size_t> (k)] = samples[i] * (1.0 - phi) + samples[right] * phi;
        }

        for (int j = 0; j <= n; ++j)
        {
            double sum = 0.0;

            for (int k = 0; k < count; ++k)
                sum += resampled[static_cast<size_t> (k)] * std::cos ((k + 0.5) * (j * CircleConstants::pi / nodes));

            c[j] = (2.0 / nodes) * sum;
        }

        // The factor 2 / count suits the degrees above 0; the constant term needs half of it.
        c[0] *= 0.5;

        if (count <= 0)
            return std::numeric_limits<float>::quiet_NaN();

        double largestError = 0.0;
        double largestMagnitude = 0.0;

        for (int i = 0; i < count; ++i)
        {
            // This is twice the abscissa of sample i, as the backward (Clenshaw) recurrence uses
            // 2x in its loop and x itself only in the last step.
            const double u = 4.0 * i / (count - 1) - 2.0;
            double b1 = 0.0;
            double b2 = 0.0;

            for (int k = n; k >= 1; --k)
            {
                const double b0 = u * b1 - b2 + c[k];
                b2 = b1;
                b1 = b0;
            }

            const double fitted = (0.5 * u) * b1 - b2 + c[0];
            const double error = std::abs (fitted - samples[i]);

            // A NaN error (one sample: no spacing) is kept, not dropped by the comparison.
            if (! (error <= largestError))
                largestError = error;
            largestMagnitude = std::max (largestMagnitude, std::abs (static_cast<double> (samples[i])));
        }

        return static_cast<float> (largestError / largestMagnitude);
    }
}
