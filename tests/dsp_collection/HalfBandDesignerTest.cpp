/*
 * Checks the design of half-band filters built from two allpass paths: order estimation,
 * coefficients, delays, and the search for a transition width that yields a wanted delay. The
 * helpers compute the gain and the attenuation independently, so designs are measured rather than
 * compared with stored coefficients. In the delay-matched tests, designs at the two bounding
 * widths supply the delays that a reachable target must lie between. Statuses are checked together
 * with what each outcome leaves in the coefficient and out-value arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "dsp_collection/filtering/HalfBandDesigner.h"
#include "dsp_collection/ReferenceConstants.h"

namespace
{
    using ReferenceConstants::pi;
    using namespace DspCollection;
    using Complex = std::complex<double>;

    /** |H| of the plain-form structure 0.5 (A0 (z^2) + z^-1 A1 (z^2)) at f. */
    double structureGain (const std::vector<double>& a, double f)
    {
        const Complex z2 = std::polar (1.0, -4 * pi * f);
        Complex path[2] = { 1.0, std::polar (1.0, -2 * pi * f) };

        // Coefficients alternate between the paths: even indices go to path 0, odd ones to path 1,
        // which starts with the extra one-sample delay.
        for (size_t i = 0; i < a.size(); ++i)
            path[i % 2] *= (a[i] + z2) / (1.0 + a[i] * z2);

        return std::abs (0.5 * (path[0] + path[1]));
    }

    /** The attenuation whose unrounded order for the nome q is u - 0.5 before rounding up. */
    double attenuationForUnroundedOrder (double q, int u)
    {
        // This runs the order estimate backwards: s^2 / 16 = q^(u - 0.5), so the logarithm to base
        // q gives u - 0.5. The half keeps the value away from integers, where rounding errors
        // could tip the rounding up either way.
        const double s = 4 * std::pow (q, (u - 0.5) / 2);
        return -10 * std::log10 (s / (1 + s));
    }

    TEST (HalfBandDesignerTest, OrdersRoundUpToOddValues)
    {
        double k, q;
        halfBandTransitionTerms (0.1, k, q);
        // Indexed by u: values up to 3 give the smallest order 3, 4 moves up to the odd 5, and 6
        // to 7.
        const int expected[] = { 3, 3, 3, 3, 5, 5, 7 };

        for (int u = 0; u <= 6; ++u)
            EXPECT_EQ (halfBandOrder (attenuationForUnroundedOrder (q, u), q), expected[u]) << u;

        // A negative unrounded order stays negative (and odd); the design then writes nothing.
        const double tiny = attenuationForUnroundedOrder (q, -3);
        EXPECT_EQ (halfBandOrder (tiny, q), -3);
        // The counts here agree with (order - 1) / 2: order -3 gives -2, and order 3 below gives
        // 1.
        EXPECT_EQ (halfBandCoefficientCount (tiny, 0.1), -2);
        double untouched = 7;
        EXPECT_EQ (designHalfBand (&untouched, tiny, 0.1), -2);
        EXPECT_EQ (untouched, 7.0);

        EXPECT_EQ (halfBandCoefficientCount (attenuationForUnroundedOrder (q, 2), 0.1), 1);
    }

    TEST (HalfBandDesignerTest, DesignsReachTheirAttenuationInTheStopband)
    {
        for (const double t : { 0.05, 0.1, 0.2 })
        {
            // Room for 64 coefficients, cut down to the count once the design reports it;
            // structureGain takes its number of sections from the size.
            std::vector<double> a (64);
            const int count = designHalfBand (a.data(), 80.0, t);
            ASSERT_GT (count, 0);
            a.resize (size_t (count));
            const double promised = halfBandAttenuationForCount (count, t);
            // Rounding the order up can only add attenuation, so the promised value is at least
            // the one asked for.
            EXPECT_GE (promised, 80.0);

            double worst = 0;

            // The transition band of width t is centred on 0.25, so the stopband starts at 0.25 +
            // t / 2.
            for (double f = 0.25 + t / 2; f <= 0.5; f += 0.0005)
                worst = std::max (worst, structureGain (a, f));

            EXPECT_NEAR (-20 * std::log10 (worst), promised, 0.5) << t;
            EXPECT_NEAR (structureGain (a, 0.0), 1.0, 1e-9);
            // At f = 0.25, z^-2 is -1 and each section equals -1 whatever its coefficient. The
            // paths are then a quarter turn apart, which gives 0.5 sqrt 2.
            EXPECT_NEAR (structureGain (a, 0.25), std::sqrt (0.5), 1e-9);

            std::vector<double> same (a.size());
            designHalfBandForCount (same.data(), count, t);
            EXPECT_EQ (same, a);
        }
    }

    TEST (HalfBandDesignerTest, SectionAndStructureDelays)
    {
        const double a = 0.3;

        // The plain section's group delay against a numerical derivative of its phase.
        const auto phase = [a] (double f)
        {
            const Complex z2 = std::polar (1.0, -4 * pi * f);
            return std::arg ((a + z2) / (1.0 + a * z2));
        };

        // The wrapped phase jumps at f = 0.25, where the section is -1. None of these frequencies
        // is within h of it, so the difference quotient is not disturbed.
        for (const double f : { 0.05, 0.2, 0.4 })
        {
            const double h = 1e-6;
            const double numeric = -(phase (f + h) - phase (f - h)) / (2 * h) / (2 * pi);
            EXPECT_NEAR (allpassSectionGroupDelay (a, f, false), numeric, 1e-6) << f;
            // The phase delay is the lag of the section, positive, a whole turn added past -pi.
            const double lag = allpassSectionPhaseDelay (a, f, false) * 2 * pi * f;
            EXPECT_GT (lag, 0.0);
            // Phase and lag have opposite signs and may differ by whole turns, since arg wraps;
            // the remainder removes those turns.
            EXPECT_NEAR (std::remainder (lag + phase (f), 2 * pi), 0.0, 1e-9) << f;
        }

        // At f = 0 phase over frequency is 0 / 0, so the limit 2 (1 - a) / (1 + a) is expected.
        EXPECT_NEAR (allpassSectionPhaseDelay (a, 0.0, false), 2 * (1 - a) / (1 + a), 1e-15);

        const double coefficients[] = { 0.2, 0.5, 0.7 };
        // Only indices 0 and 2, the sections of path 0, count towards the delay; the middle
        // coefficient 0.5 does not appear in the sum.
        EXPECT_NEAR (halfBandPhaseDelay (coefficients, 3, 0.0, false), 2 * 0.8 / 1.2 + 2 * 0.3 / 1.7, 1e-12);
        EXPECT_NEAR (halfBandGroupDelay (coefficients, 3, 0.1, false),
                     allpassSectionGroupDelay (0.2, 0.1, false) + allpassSectionGroupDelay (0.7, 0.1, false), 1e-15);
        EXPECT_EQ (halfBandGroupDelay (coefficients, 0, 0.1, false), 0.0);
    }

    TEST (HalfBandDesignerTest, DelayMatchedDesignStatuses)
    {
        std::vector<double> low (4), high (4);
        designHalfBandForCount (low.data(), 4, 0.02);
        designHalfBandForCount (high.data(), 4, 0.2);
        const double d1 = halfBandGroupDelay (low.data(), 4, 0.1, false);
        const double d2 = halfBandGroupDelay (high.data(), 4, 0.1, false);
        // The midpoint of the delays at widths 0.02 and 0.2 lies strictly between them, so the
        // search over that range can reach it.
        const double target = (d1 + d2) / 2;

        std::vector<double> a (4, 0.0);
        double attenuation = -1, width = -1;
        EXPECT_EQ (designHalfBandForGroupDelay (a.data(), &attenuation, &width, 4, target, 0.1, 1e-9, 0, 1000, 0.02, 0.2), 0);
        EXPECT_NEAR (halfBandGroupDelay (a.data(), 4, 0.1, false), target, 1e-9);
        EXPECT_GT (width, 0.02);
        EXPECT_LT (width, 0.2);
        EXPECT_NEAR (attenuation, halfBandAttenuationForCount (4, width), 1e-9);

        // Outside the allowed attenuations: the last design stays, the out-values do not move.
        double keptAttenuation = -1, keptWidth = -1;
        EXPECT_EQ (designHalfBandForGroupDelay (a.data(), &keptAttenuation, &keptWidth, 4, target, 0.1, 1e-9, 0, 1, 0.02, 0.2), halfBandAttenuationOutOfRange);
        EXPECT_EQ (keptAttenuation, -1.0);
        EXPECT_NEAR (halfBandGroupDelay (a.data(), 4, 0.1, false), target, 1e-9);

        // A tolerance of 0 is never met exactly.
        EXPECT_EQ (designHalfBandForGroupDelay (a.data(), nullptr, nullptr, 4, target, 0.1, 0.0, 0, 1000, 0.02, 0.2), halfBandNotConverged);

        // The target must lie strictly between the bound delays; a count of 0 has none between.
        std::vector<double> untouched (4, 9.0);
        EXPECT_EQ (designHalfBandForGroupDelay (untouched.data(), nullptr, nullptr, 4, d1, 0.1, 1e-9, 0, 1000, 0.02, 0.2), halfBandTargetOutOfRange);
        EXPECT_EQ (designHalfBandForGroupDelay (untouched.data(), nullptr, nullptr, 4, d2 + 1, 0.1, 1e-9, 0, 1000, 0.02, 0.2), halfBandTargetOutOfRange);
        EXPECT_EQ (designHalfBandForPhaseDelay (untouched.data(), nullptr, nullptr, 0, 1.0, 0.1, 1e-9, 0, 1000, 0.02, 0.2), halfBandTargetOutOfRange);
        // A count of 300 is far larger than this vector, so the refusal has to come before any
        // coefficient is written.
        EXPECT_EQ (designHalfBandForGroupDelay (untouched.data(), nullptr, nullptr, 300, target, 0.1, 1e-9, 0, 1000, 0.02, 0.2), halfBandTargetOutOfRange);
        EXPECT_EQ (untouched, std::vector<double> (4, 9.0));

        // The phase-delay design meets its own measure.
        const double p1 = halfBandPhaseDelay (low.data(), 4, 0.1, false);
        const double p2 = halfBandPhaseDelay (high.data(), 4, 0.1, false);
        EXPECT_EQ (designHalfBandForPhaseDelay (a.data(), nullptr, nullptr, 4, (p1 + p2) / 2, 0.1, 1e-9, 0, 1000, 0.02, 0.2), 0);
        EXPECT_NEAR (halfBandPhaseDelay (a.data(), 4, 0.1, false), (p1 + p2) / 2, 1e-9);
    }
}
