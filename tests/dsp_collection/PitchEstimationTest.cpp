#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "dsp_collection/analysis/PitchEstimation.h"
#include "dsp_collection/ReferenceConstants.h"

namespace
{
    using ReferenceConstants::pi;
    using namespace DspCollection;
    using Floats = std::vector<float>;

    /** Six harmonics of f0 with amplitudes 1 / k and scattered phases. */
    Floats harmonicTone (double f0, int n)
    {
        Floats x (static_cast<size_t> (n));

        for (int t = 0; t < n; ++t)
        {
            double v = 0.0;

            for (int k = 1; k <= 6; ++k)
                v += std::cos (2 * pi * k * f0 * t + 0.7 * k * k) / k;

            x[size_t (t)] = float (v);
        }

        return x;
    }

    /** The difference function sum (x[j] - x[j + k])^2 and the energies of the overlapping head
        and tail at lag k, in long double. */
    struct LagReference
    {
        long double difference = 0, energy = 0;

        LagReference (const Floats& x, int k)
        {
            const int n = int (x.size());

            for (int j = 0; j + k < n; ++j)
            {
                const long double a = x[size_t (j)], b = x[size_t (j + k)];
                difference += (a - b) * (a - b);
                energy += a * a + b * b;
            }
        }
    };

    /** Offset and value of the vertex of the parabola through (-1, l), (0, c), (1, r); the
        centre when the vertex lies a full step or more away. */
    std::pair<long double, long double> vertex (long double l, long double c, long double r)
    {
        const long double slope = (r - l) / 4, bend = (l + r) / 2 - c;

        if (std::abs (slope) >= std::abs (bend))
            return { 0, c };

        return { -slope / bend, c - slope * slope / bend };
    }

    const PitchMethod allMethods[] = { normalisedCorrelationPeak, squaredCorrelationPeak, octaveGuardedPeak, differenceTrough };

    TEST (PitchEstimationTest, EveryMethodFindsTheFundamentalOfAHarmonicTone)
    {
        // Frames of three periods: one multiple of the period lies among the lags searched.
        for (const double period : { 20.0, 37.3, 64.5, 100.7 })
        {
            const auto x = harmonicTone (1.0 / period, int (std::lround (3 * period)));

            for (const auto method : allMethods)
            {
                const auto estimate = estimatePitch (x.data(), int (x.size()), method);
                EXPECT_NEAR (estimate.frequency * period, 1.0, 0.005) << period << " " << int (method);
                EXPECT_GT (estimate.clarity, 0.99f) << period << " " << int (method);
            }
        }

        // Long frames hold many multiples of the period: the octave guard and the trough method
        // still pick the first.
        for (const double period : { 37.3, 100.7, 180.0 })
        {
            const auto x = harmonicTone (1.0 / period, 2048);

            for (const auto method : { octaveGuardedPeak, differenceTrough })
                EXPECT_NEAR (estimatePitch (x.data(), 2048, method).frequency * period, 1.0, 0.005) << period << " " << int (method);
        }
    }

    TEST (PitchEstimationTest, RefinementAtTheEndOfTheLagsReadsTheTrueDifference)
    {
        // A positive frame whose autocorrelation never turns negative, periodic just beyond the
        // last lag h - 1 searched: the peak methods keep lag h and refine it with the
        // difference at h - 1, h and h + 1.
        for (const int n : { 4, 9, 64, 301 })
        {
            const int h = n / 2;
            Floats x (static_cast<size_t> (n));

            for (int t = 0; t < n; ++t)
                x[size_t (t)] = float (2 + std::cos (2 * pi * t / (h + 0.3)));

            const LagReference before (x, h - 1), at (x, h), after (x, h + 1);
            const auto [offset, value] = vertex (before.difference, at.difference, after.difference);
            const double clarity = std::clamp (double (1 - value / at.energy), 0.0, 1.0);

            for (const auto method : { normalisedCorrelationPeak, squaredCorrelationPeak, octaveGuardedPeak })
            {
                const auto estimate = estimatePitch (x.data(), n, method);
                EXPECT_NEAR (estimate.frequency, double (1 / (h + offset)), 1e-4 / h) << n << " " << int (method);
                EXPECT_NEAR (estimate.clarity, clarity, 1e-4) << n << " " << int (method);
            }

            // A method beyond the four searches the trough from lag h as well: it finds none.
            const auto weight = [h] (int k)
            {
                const long double t = (long double) k / h;
                return 1 + t * (0.5528L + t * (-0.0152L + t * 0.4624L));
            };

            const auto weighted = vertex (before.difference * weight (h - 1), at.difference * weight (h), after.difference * weight (h + 1));
            const auto other = estimatePitch (x.data(), n, PitchMethod (7));
            EXPECT_NEAR (other.frequency, double (1 / (h + weighted.first)), 1e-4 / h) << n;
            EXPECT_EQ (other.clarity, 0.0f) << n;
        }
    }

    TEST (PitchEstimationTest, ShortAndSilentFrames)
    {
        // Three samples leave no lag at all.
        const Floats three { 1, -1, 1 };

        for (const auto method : allMethods)
        {
            const auto estimate = estimatePitch (three.data(), 3, method);
            EXPECT_EQ (estimate.frequency, 0.0f);
            EXPECT_EQ (estimate.clarity, 0.0f);
        }

        // Frames without a trough keep lag 1 unrefined: the trivial zero difference at lag 0
        // does not drag the period towards 0.
        const Floats four { 1.0f, 0.5f, -0.25f, 0.75f };
        Floats slow (64);

        for (size_t t = 0; t < slow.size(); ++t)
            slow[t] = float (t * t);

        for (const auto& x : { four, slow })
        {
            const auto estimate = estimatePitch (x.data(), int (x.size()), differenceTrough);
            EXPECT_EQ (estimate.frequency, 1.0f) << x.size();
            EXPECT_EQ (estimate.clarity, 0.0f) << x.size();
        }

        // Silence has no clarity under any method, and a finite frequency.
        const Floats silence (256, 0.0f);

        for (const auto method : allMethods)
        {
            const auto quiet = estimatePitch (silence.data(), 256, method);
            EXPECT_TRUE (std::isfinite (quiet.frequency) && quiet.frequency > 0.0f) << int (method);
            EXPECT_EQ (quiet.clarity, 0.0f) << int (method);
        }
    }
}
