/*
 * Checks the section lists that describe analog low-pass prototypes, and the transforms that move
 * them to a real cut-off or band. A list is a pair of arrays, frequency and Q, with (n + 1) / 2
 * entries for order n; a Q of 0 marks the first-order section of an odd order. prototypeGain
 * rebuilds the magnitude response from such a list, so whole designs can be compared with known
 * responses and not just with single values. The transforms rewrite the lists in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "dsp_collection/filtering/CascadePrototypes.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;

    /** |H (i w)| of a prototype list: each second-order section f^2 / (s^2 + s f / Q + f^2), each
        first-order f / (s + f). */
    double prototypeGain (const Floats& freq, const Floats& q, double w)
    {
        // On the imaginary axis the transfer function is the frequency response. For an
        // untransformed prototype, w = 1 is the nominal cut-off.
        const std::complex<double> s (0, w);
        std::complex<double> h = 1;

        for (size_t i = 0; i < freq.size(); ++i)
        {
            const double f = freq[i];
            // Q = 0 is a marker and must be tested before the division by Q.
            h *= q[i] == 0 ? f / (s + f) : f * f / (s * s + s * f / double (q[i]) + f * f);
        }

        return std::abs (h);
    }

    TEST (CascadePrototypesTest, ButterworthSections)
    {
        Floats f (1), q (1);
        butterworthSections (f.data(), q.data(), 2);
        EXPECT_EQ (f[0], 1.0f);
        EXPECT_FLOAT_EQ (q[0], 0.70710677f);

        Floats f3 (2), q3 (2);
        butterworthSections (f3.data(), q3.data(), 3);
        EXPECT_NEAR (q3[0], 1.0, 1e-6);
        EXPECT_EQ (q3[1], 0.0f);

        Floats f4 (2), q4 (2);
        butterworthSections (f4.data(), q4.data(), 4);
        // Sections come in order of rising Q: 1 / (2 cos (pi / 8)) = 0.5412, then 1 / (2 cos (3 pi
        // / 8)) = 1.3066.
        EXPECT_NEAR (q4[0], 0.5412, 1e-4);
        EXPECT_NEAR (q4[1], 1.3066, 1e-4);

        // Maximally flat: |H|^2 = 1 / (1 + w^(2n)) for every order.
        for (int n = 1; n <= 9; ++n)
        {
            // The size rounds up for odd orders: n = 5 takes two second-order sections and one
            // first-order section, so 3 entries.
            Floats fn (size_t ((n + 1) / 2)), qn (fn.size());
            butterworthSections (fn.data(), qn.data(), n);

            for (const double w : { 0.3, 1.0, 2.5 })
                EXPECT_NEAR (prototypeGain (fn, qn, w), 1 / std::sqrt (1 + std::pow (w, 2 * n)), 1e-6) << n << " " << w;
        }

        Floats untouched { -1 };
        butterworthSections (untouched.data(), untouched.data(), 0);
        butterworthSections (untouched.data(), untouched.data(), -3);
        EXPECT_EQ (untouched[0], -1.0f);
    }

    TEST (CascadePrototypesTest, BesselTable)
    {
        // The -1 fill shows how far a call writes: order 3 sets two entries and leaves f[2] alone.
        Floats f (6, -1.0f), q (6, -1.0f);
        besselSections (f.data(), q.data(), 3);
        EXPECT_EQ (f[0], 1.4524f);
        EXPECT_EQ (q[0], 0.691f);
        EXPECT_EQ (f[1], 1.327f);
        EXPECT_EQ (q[1], 0.0f);
        EXPECT_EQ (f[2], -1.0f);

        const Floats order10f { 1.949f, 1.987f, 2.068f, 2.211f, 2.485f }, order10q { 0.504f, 0.538f, 0.62f, 0.81f, 1.415f };
        // Order 12 gets the five sections of order 10 and a sixth entry of first order at the
        // largest finite float, a frequency so high that the section passes everything practically
        // unchanged.
        besselSections (f.data(), q.data(), 12);
        EXPECT_EQ (Floats (f.begin(), f.begin() + 5), order10f);
        EXPECT_EQ (Floats (q.begin(), q.begin() + 5), order10q);
        EXPECT_EQ (f[5], 3.4028235e38f);
        EXPECT_EQ (q[5], 0.0f);

        Floats f0 (6, -1.0f), q0 (6, -1.0f);
        // Order 0 yields the same five sections without the filler, so unlike butterworthSections
        // it does write, and the arrays need room for five entries.
        besselSections (f0.data(), q0.data(), 0);
        EXPECT_EQ (Floats (f0.begin(), f0.begin() + 5), order10f);
        EXPECT_EQ (f0[5], -1.0f);

        // The cut-off of every row is the -3 dB point, to the table's rounding.
        for (int n = 2; n <= 9; ++n)
        {
            Floats fn (size_t ((n + 1) / 2)), qn (fn.size());
            besselSections (fn.data(), qn.data(), n);
            EXPECT_NEAR (prototypeGain (fn, qn, 1.0), std::sqrt (0.5), 1e-2) << n;
        }
    }

    TEST (CascadePrototypesTest, ChebyshevSections)
    {
        Floats f (1), q (1), fm (1), qm (1);
        chebyshevSections (f.data(), q.data(), 1.0f, 2);
        // The sign of the ripple must not matter: 1 dB and -1 dB give identical lists.
        chebyshevSections (fm.data(), qm.data(), -1.0f, 2);
        EXPECT_NEAR (f[0], 1.0500, 1e-4);
        EXPECT_NEAR (q[0], 0.9565, 1e-4);
        EXPECT_EQ (f, fm);
        EXPECT_EQ (q, qm);

        // Equiripple: |H|^2 = 1 / (1 + eps^2 T_n (w)^2) with the gain normalised to 1 at the peaks
        // for odd n and 1 / sqrt (1 + eps^2) at DC for even n.
        const double eps2 = std::pow (10.0, 0.05) - 1;

        for (int n = 2; n <= 7; ++n)
        {
            Floats fn (size_t ((n + 1) / 2)), qn (fn.size());
            chebyshevSections (fn.data(), qn.data(), 0.5f, n);
            const double dc = prototypeGain (fn, qn, 0);

            for (const double w : { 0.4, 1.0, 1.7 })
            {
                // T_n is cos (n acos w) inside the band and cosh (n acosh w) above it, as acos is
                // defined only up to 1.
                const double t = w <= 1 ? std::cos (n * std::acos (w)) : std::cosh (n * std::acosh (w));
                const double expected = 1 / std::sqrt (1 + eps2 * t * t);
                // The sections each have gain 1 at DC and the list carries no overall gain, but an
                // even-order Chebyshev response starts at the bottom of its ripple. This factor
                // puts that level back before the comparison.
                const double dcExpected = n % 2 == 0 ? 1 / std::sqrt (1 + eps2) : 1.0;
                EXPECT_NEAR (prototypeGain (fn, qn, w) / dc * dcExpected, expected, 1e-5) << n << " " << w;
            }
        }

        // Zero ripple makes eps 0 and its reciprocal infinite, so at least one result is not
        // finite. Callers have to keep the ripple away from 0.
        chebyshevSections (f.data(), q.data(), 0.0f, 2);
        EXPECT_FALSE (std::isfinite (f[0]) && std::isfinite (q[0]));
    }

    TEST (CascadePrototypesTest, FrequencyTransforms)
    {
        Floats f { 1, 2 };
        EXPECT_EQ (scaleSectionFrequencies (f.data(), 500.0f, 2, 0.0f), 500.0f);
        EXPECT_EQ (f, (Floats { 500, 1000 }));
        // A count of 0 changes no section, so just the returned frequency matters: prewarping
        // gives 48000 / pi * tan (pi * 12000 / 48000), and tan (pi / 4) is 1. The sample rate of 0
        // in the call above turns prewarping off.
        EXPECT_NEAR (scaleSectionFrequencies (f.data(), 12000.0f, 0, 48000.0f), 48000.0 / 3.141592653589793, 0.01);

        Floats g { 2, 4 };
        // Low-pass becomes high-pass by f0 / f: 100 / 2 = 50 and 100 / 4 = 25.
        EXPECT_EQ (invertSectionFrequencies (g.data(), 100.0f, 2, 0.0f), 100.0f);
        EXPECT_EQ (g, (Floats { 50, 25 }));

        // A second-order section becomes a pair around f0 with equal Q; the pair's product
        // response is the transformed prototype H (Q (s / w0 + w0 / s)) scaled by the gains.
        Floats bf { 1, 0 }, bq { 0.7071f, 0 }, gain (2);
        // One prototype section expands into two entries in place, so the arrays need twice the
        // section count, with the input in the front part.
        bandpassSections (bf.data(), bq.data(), gain.data(), 1000.0f, 100.0f, 1, 0.0f);
        // The two centres are mirrored around 1000 on a logarithmic scale, so their product is
        // 1000^2.
        EXPECT_NEAR (double (bf[0]) * bf[1], 1e6, 1.0);
        EXPECT_EQ (bq[0], bq[1]);
        EXPECT_EQ (gain[0], gain[1]);

        const auto bandPass = [] (double f0, double q, double w)
        {
            const std::complex<double> s (0, w);
            return (s * f0 / q) / (s * s + s * f0 / q + f0 * f0);
        };

        for (const double w : { 900.0, 1000.0, 1080.0 })
        {
            const std::complex<double> s (0, w);
            // This is the low-pass variable after the substitution: with Q = 1000 / 100 = 10, Q (s
            // / w0 + w0 / s) equals (s^2 + 1000^2) / (100 s).
            const std::complex<double> p = (s * s + 1e6) / (s * 100.0);
            const double prototype = std::abs (1.0 / (p * p + p / 0.7071 + 1.0));
            const double pair = std::abs (double (gain[0]) * bandPass (bf[0], bq[0], w) * double (gain[1]) * bandPass (bf[1], bq[1], w));
            EXPECT_NEAR (pair, prototype, 1e-4) << w;
        }

        Floats ff { 3 }, fq { 0 }, fg { 0, 0 };
        ff.resize (2), fq.resize (2);
        // A first-order section needs just one band-pass, at the centre with Q = 1000 / 100 = 10.
        // The second entry is still written, with Q 0 and gain 1.
        bandpassSections (ff.data(), fq.data(), fg.data(), 1000.0f, 100.0f, 1, 0.0f);
        EXPECT_EQ (ff, (Floats { 1000, 1000 }));
        EXPECT_EQ (fq, (Floats { 10, 0 }));
        EXPECT_EQ (fg, (Floats { 1, 1 }));

        // Prewarping keeps the centre as the geometric mean of the warped band edges.
        Floats pf { 0, 0 }, pq { 0, 0 }, pg (2);
        bandpassSections (pf.data(), pq.data(), pg.data(), 6000.0f, 1000.0f, 1, 48000.0f);
        // The tangent raises frequencies, 6000 on its own to about 6329 at this sample rate, so
        // the warped centre must lie above the one passed in.
        EXPECT_GT (pf[0], 6000.0f);
    }
}
