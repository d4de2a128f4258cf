/*
 * Checks magnitude, phase and group delay of digital and analog rational filters against values
 * worked out by hand or from closed forms. A call takes the denominator and its degree before the
 * numerator and its degree, with coefficients in ascending powers of z^-1 or s, so a degree is one
 * less than the array length. Digital frequencies are in cycles per sample, analog ones in hertz.
 * The analog functions write radians per second back into the frequency array, so a test that
 * calls them again has to refill it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "dsp_collection/filtering/FrequencyResponse.h"
#include "dsp_collection/ReferenceConstants.h"

namespace
{
    using ReferenceConstants::pi;
    using namespace DspCollection;
    using Floats = std::vector<float>;

    TEST (FrequencyResponseTest, DigitalResponseOfSimpleFilters)
    {
        // The constant polynomial one fills whichever side is not under test. Here delay is z^-1
        // and pole is 1 - 0.5 z^-1.
        const double one[] = { 1 }, delay[] = { 0, 1 }, pole[] = { 1, -0.5 };
        Floats f { 0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f };
        const int n = int (f.size());
        Floats magnitude (f.size()), phase (f.size());

        digitalFrequencyResponse (magnitude.data(), phase.data(), f.data(), n, one, 0, one, 0);

        for (int k = 0; k < n; ++k)
        {
            EXPECT_EQ (magnitude[size_t (k)], 1.0f);
            EXPECT_EQ (phase[size_t (k)], 0.0f);
        }

        // A one-sample delay: the phase runs on past -pi without a jump.
        digitalFrequencyResponse (magnitude.data(), phase.data(), f.data(), n, one, 0, delay, 1);

        for (int k = 0; k < n; ++k)
        {
            EXPECT_NEAR (magnitude[size_t (k)], 1.0, 1e-6);
            // At f = 0.9 the expected phase is about -5.65, well past -pi, so a phase wrapped into
            // one turn would miss it by 2 pi.
            EXPECT_NEAR (phase[size_t (k)], -2 * pi * f[size_t (k)], 1e-5) << k;
        }

        const float ends[] = { 0, 0.5f };
        float m[2], p[2];
        // z^-1 is 1 at f = 0 and -1 at f = 0.5, which gives gains of 1 / 0.5 = 2 and 1 / 1.5 =
        // 2/3.
        digitalFrequencyResponse (m, p, ends, 2, pole, 1, one, 0);
        EXPECT_NEAR (m[0], 2.0, 1e-6);
        EXPECT_NEAR (m[1], 2.0 / 3.0, 1e-6);
    }

    TEST (FrequencyResponseTest, DigitalGroupDelayAgainstClosedForms)
    {
        const double one[] = { 1 }, delay1[] = { 0, 1 }, delay2[] = { 0, 0, 1 }, pole[] = { 1, -0.5 };
        const float f[] = { 0, 0.1f, 0.25f, 0.5f };
        float d[4];

        digitalGroupDelay (d, f, 4, one, 0, delay1, 1);
        for (float v : d) EXPECT_NEAR (v, 1.0, 1e-6);

        digitalGroupDelay (d, f, 4, one, 0, delay2, 2);
        for (float v : d) EXPECT_NEAR (v, 2.0, 1e-6);

        // 1 / (1 - r e^-iw) has the delay (r cos w - r^2) / (1 - 2 r cos w + r^2).
        digitalGroupDelay (d, f, 4, pole, 1, one, 0);

        for (int k = 0; k < 4; ++k)
        {
            const double c = std::cos (2 * pi * f[k]);
            EXPECT_NEAR (d[k], (0.5 * c - 0.25) / (1.25 - c), 1e-6) << k;
        }

        // Worked by hand, so that the closed form is checked too: 0.25 / 0.25 at w = 0 and -0.75 /
        // 2.25 at w = pi.
        EXPECT_NEAR (d[0], 1.0, 1e-6);
        EXPECT_NEAR (d[3], -1.0 / 3.0, 1e-6);
    }

    TEST (FrequencyResponseTest, AnalogResponseTurnsFrequenciesIntoRadians)
    {
        const float A[] = { 1, 1 }, one[] = { 1 };
        // 0.15915494 is 1 / (2 pi) and becomes w = 1, where 1 / (1 + s) has gain 1 / sqrt 2 and
        // phase -pi / 4.
        Floats f { 0.15915494f, 0.0f, 1.0f };
        Floats m (3), p (3);
        analogFrequencyResponse (m.data(), p.data(), f.data(), 3, A, 1, one, 0);
        EXPECT_NEAR (m[0], 0.70710677, 1e-6);
        EXPECT_NEAR (p[0], -0.7853982, 1e-6);
        EXPECT_NEAR (f[0], 1.0, 1e-6);
        EXPECT_EQ (m[1], 1.0f);
        const std::complex<double> h = 1.0 / std::complex<double> (1.0, 2 * pi);
        EXPECT_NEAR (m[2], std::abs (h), 1e-6);
        EXPECT_NEAR (p[2], std::arg (h), 1e-6);
    }

    /** The group delay of a0 + a1 s + a2 s^2 at s = i w: the derivative of its phase. */
    double quadraticDelay (double a0, double a1, double a2, double w)
    {
        const double re = a0 - a2 * w * w, im = a1 * w;
        // Differentiating atan (im / re) leaves im' re - im re' = a1 (a0 - a2 w^2) + 2 a1 a2 w^2
        // on top. The sign suits a denominator; a numerator's share has to be subtracted.
        return a1 * (a0 + a2 * w * w) / (re * re + im * im);
    }

    TEST (FrequencyResponseTest, AnalogGroupDelayAgainstClosedForms)
    {
        const float pole[] = { 1, 1 }, one[] = { 1 };
        Floats f { 0.0f, 0.15915494f, 0.5f };
        Floats d (3);
        analogGroupDelay (d.data(), f.data(), 3, pole, 1, one, 0);
        EXPECT_NEAR (d[0], 1.0, 1e-6);
        EXPECT_NEAR (d[1], 0.5, 1e-6);
        EXPECT_NEAR (d[2], 1.0 / (1 + pi * pi), 1e-6);
        EXPECT_NEAR (f[1], 1.0, 1e-6);

        f = { 0.15915494f };
        // With the same polynomial moved to the numerator, the delay at w = 1 changes sign from
        // 0.5 to -0.5.
        analogGroupDelay (d.data(), f.data(), 1, one, 0, pole, 1);
        EXPECT_NEAR (d[0], -0.5, 1e-6);

        // (1 + s) (1 + s + s^2) over 2 + 0.5 s: the delays of the factors add, the zero's subtracts.
        const float cubic[] = { 1, 2, 2, 1 }, zero[] = { 2, 0.5f };
        // Kept apart from f because the call overwrites f, while the expected delays and the
        // conversion check still need the hertz values.
        const Floats hertz { 0.0f, 0.05f, 0.1f, 0.159f, 0.3f, 1.0f };
        f = hertz;
        d.resize (f.size());
        analogGroupDelay (d.data(), f.data(), int (f.size()), cubic, 3, zero, 1);

        for (size_t k = 0; k < f.size(); ++k)
        {
            const double w = 2 * pi * hertz[k];
            const double expected = quadraticDelay (1, 1, 0, w) + quadraticDelay (1, 1, 1, w) - quadraticDelay (2, 0.5, 0, w);
            // The tolerance is absolute for delays up to 1 and relative above that.
            EXPECT_NEAR (d[k], expected, 2e-6 * std::max (1.0, std::abs (expected))) << k;
            EXPECT_FLOAT_EQ (f[k], float (2 * pi) * hertz[k]);
        }

        // A = s vanishes at 0 only: the delay there is not finite, elsewhere it is 0.
        const float integrator[] = { 0, 1 };
        f = { 0.0f, 0.25f };
        analogGroupDelay (d.data(), f.data(), 2, integrator, 1, one, 0);
        EXPECT_FALSE (std::isfinite (d[0]));
        EXPECT_EQ (d[1], 0.0f);
    }

    TEST (FrequencyResponseTest, ZeroOfTheDenominatorSpoilsOnlyItsFrequency)
    {
        // 1 + z^-1 vanishes at the Nyquist frequency.
        const double A[] = { 1, 1 }, one[] = { 1 };
        // The zero lies between two ordinary frequencies, so a bad value carried from one
        // frequency to the next would show at index 2.
        const float f[] = { 0.1f, 0.5f, 0.2f };
        float m[3], p[3], d[3];
        digitalFrequencyResponse (m, p, f, 3, A, 1, one, 0);
        digitalGroupDelay (d, f, 3, A, 1, one, 0);
        EXPECT_TRUE (std::isfinite (m[0]) && std::isfinite (m[2]));
        EXPECT_TRUE (std::isfinite (d[0]) && std::isfinite (d[2]));
        // |1 + e^-iw| is 2 cos (w / 2), and w / 2 is 0.2 pi at f = 0.2.
        EXPECT_NEAR (m[2], 1.0 / (2 * std::cos (0.2 * pi)), 1e-5);

        // sin is not exactly 0 at the float pi, so the value there is huge rather than infinite.
        EXPECT_GT (m[1], 1e6f);

        // Negative degrees are refused.
        float untouched = -7.0f;
        digitalGroupDelay (&untouched, f, 1, A, -1, one, 0);
        EXPECT_EQ (untouched, -7.0f);
    }
}
