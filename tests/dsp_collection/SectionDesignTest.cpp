/*
 * Designs first-order and biquad sections, digital and analog, and checks them by the gain they
 * have at chosen frequencies. Two helpers evaluate the transfer function directly from the
 * coefficient arrays, a for the denominator and b for the numerator, so the expectations rest on
 * the defining gains of each response type and not on stored coefficients. The last test links
 * both worlds: an analog section designed at a prewarped frequency goes through the bilinear
 * transform and must match the digital design.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "dsp_collection/filtering/SectionDesign.h"
#include "dsp_collection/ReferenceConstants.h"

namespace
{
    using ReferenceConstants::pi;
    using namespace DspCollection;
    using Complex = std::complex<double>;

    /** |H| of a digital section at f cycles per sample, in double. */
    template <typename Coefficient>
    double digitalGain (const Coefficient* a, const Coefficient* b, int order, double f)
    {
        // This is z^-1 on the unit circle: f = 0 gives 1 and f = 0.5, half the sample rate, gives
        // -1, which is why the tests probe those two points for the ends of the band.
        const Complex zInverse = std::polar (1.0, -2 * pi * f);
        Complex numerator = 0, denominator = 0, power = 1;

        // The loop runs to order inclusive, so both arrays must hold order + 1 values, and a[0]
        // takes part in the sum: it has to be set even where a design normalises it to 1.
        for (int k = 0; k <= order; ++k, power *= zInverse)
        {
            numerator += double (b[k]) * power;
            denominator += double (a[k]) * power;
        }

        return std::abs (numerator / denominator);
    }

    /** |H| of an analog section at w radians per second. */
    double analogGain (const float* a, const float* b, int order, double w)
    {
        Complex numerator = 0, denominator = 0, power = 1;

        // Coefficients are in ascending powers of s = jw, with index 0 the constant term. At w = 0
        // only a[0] and b[0] count, so the gain there is |b[0] / a[0]|.
        for (int k = 0; k <= order; ++k, power *= Complex (0, w))
        {
            numerator += double (b[k]) * power;
            denominator += double (a[k]) * power;
        }

        return std::abs (numerator / denominator);
    }

    TEST (SectionDesignTest, FirstOrderSections)
    {
        float a[2], b[2];
        designFirstOrderSection (a, b, 0.25f, lowPassSection, 0);
        // At a quarter of the sample rate tan (pi f) is 1, which moves the pole to zero. What is
        // left is the mean of two neighbouring samples, hence 0.5 and 0.5.
        EXPECT_NEAR (a[1], 0.0, 1e-7);
        EXPECT_NEAR (b[0], 0.5, 1e-7);
        EXPECT_NEAR (b[1], 0.5, 1e-7);

        // -3 dB at the design frequency for the low- and high-pass, unit gain for the all-pass.
        for (const float f : { 0.05f, 0.2f })
        {
            designFirstOrderSection (a, b, f, lowPassSection, 0);
            EXPECT_NEAR (digitalGain (a, b, 1, 0.0), 1.0, 1e-6);
            EXPECT_NEAR (digitalGain (a, b, 1, f), std::sqrt (0.5), 1e-6);
            designFirstOrderSection (a, b, f, highPassSection, 0);
            EXPECT_NEAR (digitalGain (a, b, 1, 0.5), 1.0, 1e-6);
            EXPECT_NEAR (digitalGain (a, b, 1, f), std::sqrt (0.5), 1e-6);
            designFirstOrderSection (a, b, f, allPassSection, 0);
            EXPECT_NEAR (digitalGain (a, b, 1, 0.13), 1.0, 1e-6);

            // Shelves: the full gain at one end, half of it in dB at the design frequency.
            designFirstOrderSection (a, b, f, lowShelfSection, 12);
            EXPECT_NEAR (20 * std::log10 (digitalGain (a, b, 1, 0.0)), 12, 1e-4);
            EXPECT_NEAR (20 * std::log10 (digitalGain (a, b, 1, 0.5)), 0, 1e-4);
            EXPECT_NEAR (20 * std::log10 (digitalGain (a, b, 1, f)), 6, 1e-3);
            designFirstOrderSection (a, b, f, highShelfSection, -9);
            EXPECT_NEAR (20 * std::log10 (digitalGain (a, b, 1, 0.5)), -9, 1e-4);
            EXPECT_NEAR (20 * std::log10 (digitalGain (a, b, 1, f)), -4.5, 1e-3);
        }

        // A first-order section cannot form these responses, so they come out as a pass-through
        // whatever gain is given. The cast value 42 stands for a code outside the enumeration and
        // takes the same route.
        for (const auto type : { bandPassSection, notchSection, peakingSection, SectionResponseType (42) })
        {
            designFirstOrderSection (a, b, 0.1f, type, 6);
            EXPECT_EQ (a[1], 0.0f);
            EXPECT_EQ (b[0], 1.0f);
            EXPECT_EQ (b[1], 0.0f);
        }
    }

    TEST (SectionDesignTest, BiquadsMeetTheirDefiningGains)
    {
        double a[3], b[3];
        designBiquad (a, b, 0.1f, 0.7071f, lowPassSection, 0);
        EXPECT_EQ (a[0], 1.0);
        // The sum of the coefficients is the polynomial at z = 1, so this ratio is the gain at
        // frequency 0, with a[0] written as the 1 checked just above.
        EXPECT_NEAR ((b[0] + b[1] + b[2]) / (1 + a[1] + a[2]), 1.0, 1e-12);
        EXPECT_NEAR (digitalGain (a, b, 2, 0.1), 0.7071, 1e-6);   // Q at the cut-off

        designBiquad (a, b, 0.1f, 0.5f, highPassSection, 0);
        EXPECT_NEAR (digitalGain (a, b, 2, 0.5), 1.0, 1e-12);

        designBiquad (a, b, 0.15f, 2.0f, bandPassSection, 0);
        EXPECT_NEAR (digitalGain (a, b, 2, 0.15), 1.0, 1e-9);
        designBiquad (a, b, 0.15f, 2.0f, notchSection, 0);
        EXPECT_NEAR (digitalGain (a, b, 2, 0.15), 0.0, 1e-6);
        designBiquad (a, b, 0.15f, 2.0f, peakingSection, 9);
        EXPECT_NEAR (20 * std::log10 (digitalGain (a, b, 2, 0.15)), 9, 1e-6);
        // A negative width is read as a bandwidth in octaves, here one octave. An all-pass must
        // keep unit gain for either form of width, so the probes below include both ends of the
        // band.
        designBiquad (a, b, 0.15f, -1.0f, allPassSection, 0);

        for (const double f : { 0.0, 0.07, 0.3, 0.5 })
            EXPECT_NEAR (digitalGain (a, b, 2, f), 1.0, 1e-12);

        designBiquad (a, b, 0.2f, 0.8f, lowShelfSection, 10);
        EXPECT_NEAR (20 * std::log10 (digitalGain (a, b, 2, 0.0)), 10, 1e-9);
        designBiquad (a, b, 0.2f, 0.8f, highShelfSection, -6);
        EXPECT_NEAR (20 * std::log10 (digitalGain (a, b, 2, 0.5)), -6, 1e-9);
    }

    TEST (SectionDesignTest, WidthAsQOrOctavesAndDegenerateInputs)
    {
        // A Q and its bandwidth in octaves design the same section for the unwarped types.
        const double q = 1.5;
        // The usual relation between Q and bandwidth, without frequency warping. For q = 1.5 it is
        // 2 / 0.6931 * asinh (0.3333), about 0.945 octaves.
        const float octaves = float (2 / std::log (2.0) * std::asinh (1 / (2 * q)));

        for (const auto type : { lowPassSection, highPassSection, lowShelfSection, highShelfSection })
        {
            double aq[3], bq[3], ao[3], bo[3];
            designBiquad (aq, bq, 0.12f, float (q), type, 5);
            // The minus sign is what marks the value as octaves; passed as positive it would be
            // taken for a Q of 0.945 and give other coefficients.
            designBiquad (ao, bo, 0.12f, -octaves, type, 5);

            for (int k = 0; k < 3; ++k)
            {
                // The width reaches both designs as a float, so the match can only hold to about
                // single precision even though the coefficients are doubles.
                EXPECT_NEAR (aq[k], ao[k], 1e-6) << type << " " << k;
                EXPECT_NEAR (bq[k], bo[k], 1e-6) << type << " " << k;
            }
        }

        // 0 dB makes shelves and peaking an identity; an unknown code is the pass-through.
        for (const auto type : { lowShelfSection, highShelfSection, peakingSection })
        {
            double a[3], b[3];
            designBiquad (a, b, 0.1f, 1.0f, type, 0);

            // A numerator equal to the denominator cancels to a gain of 1 at every frequency, a
            // stronger statement than probing single frequencies.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR (a[k], b[k], 1e-12) << type;
        }

        double a[3], b[3];
        designBiquad (a, b, 0.1f, 1.0f, SectionResponseType (-3), 4);
        // The extra parentheses keep the commas of the braced list from being split into separate
        // macro arguments.
        EXPECT_EQ (std::vector<double> (a, a + 3), (std::vector<double> { 1, 0, 0 }));
        EXPECT_EQ (std::vector<double> (b, b + 3), (std::vector<double> { 1, 0, 0 }));

        // A width of 0 puts the poles on the unit circle.
        for (const auto type : { lowPassSection, bandPassSection })
        {
            designBiquad (a, b, 0.1f, 0.0f, type, 0);
            // a[2] is the product of the two poles when a[0] is 1. For a conjugate pair that is
            // the squared radius, so 1 means poles on the circle and a response that never dies
            // away.
            EXPECT_NEAR (a[2], 1.0, 1e-12) << type;
        }

        // At frequency 0 the warped types divide 0 by sin 0.
        designBiquad (a, b, 0.0f, 1.0f, notchSection, 0);
        // The result is a NaN and not a guarded value, so a caller has to keep the frequency above
        // 0 for these types.
        EXPECT_TRUE (std::isnan (a[1]));
    }

    TEST (SectionDesignTest, AnalogSectionsAndTheBilinearTransform)
    {
        const float f = 1000.0f;
        const double w = 2 * pi * f;
        float a1[2], b1[2], a2[3], b2[3];

        analogFirstOrderSection (a1, b1, f, lowPassSection, 0);
        EXPECT_NEAR (analogGain (a1, b1, 1, w), std::sqrt (0.5), 1e-6);
        analogFirstOrderSection (a1, b1, f, lowShelfSection, 6);
        EXPECT_NEAR (20 * std::log10 (analogGain (a1, b1, 1, 0)), 6, 1e-4);
        analogFirstOrderSection (a1, b1, f, allPassSection, 0);
        // Probed at three times the design frequency, because an all-pass must have unit gain away
        // from that point too.
        EXPECT_NEAR (analogGain (a1, b1, 1, 3 * w), 1.0, 1e-6);

        analogBiquad (a2, b2, f, 2.0f, bandPassSection, 0);
        EXPECT_NEAR (analogGain (a2, b2, 2, w), 1.0, 1e-6);
        analogBiquad (a2, b2, f, 0.7071068f, lowPassSection, 0);
        EXPECT_NEAR (analogGain (a2, b2, 2, w), std::sqrt (0.5), 1e-6);
        analogBiquad (a2, b2, f, 3.0f, peakingSection, -8);
        EXPECT_NEAR (20 * std::log10 (analogGain (a2, b2, 2, w)), -8, 1e-4);
        analogBiquad (a2, b2, f, 1.0f, highShelfSection, 0);

        // A shelf of 0 dB has equal numerator and denominator. The comparison is relative to the
        // size of the values because analog coefficients in powers of s can differ widely in
        // magnitude.
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ (a2[k], b2[k]);

        analogBiquad (a2, b2, f, 0.0f, notchSection, 0);
        // a2[1] is the factor of s, the damping term. A width of 0 removes it and leaves the poles
        // on the imaginary axis.
        EXPECT_EQ (a2[1], 0.0f);

        // The prewarped analog low-pass through the bilinear transform is the digital one.
        const float rate = 48000.0f, fd = 0.1f;
        // The bilinear transform compresses the frequency axis, so the analog section is designed
        // higher to land on fd. With fd = 0.1 at 48000 the nominal 4800 Hz becomes 48000 * tan
        // (0.1 pi) / pi, about 4964 Hz.
        const float prewarped = float (2 * rate * std::tan (pi * fd) / (2 * pi));
        analogFirstOrderSection (a1, b1, prewarped, lowPassSection, 0);
        double ad[2], bd[2];
        bilinearTransform (ad, bd, a1, b1, 1, rate);
        float aDirect[2], bDirect[2];
        designFirstOrderSection (aDirect, bDirect, fd, lowPassSection, 0);
        // The transform scales its output so that the leading denominator coefficient is 1, which
        // makes the result directly comparable with the direct design.
        EXPECT_EQ (ad[0], 1.0);
        EXPECT_NEAR (ad[1], aDirect[1], 1e-5);
        EXPECT_NEAR (bd[0], bDirect[0], 1e-5);
        EXPECT_NEAR (bd[1], bDirect[1], 1e-5);

        // Second order: the transformed band-pass peaks at the warped centre.
        analogBiquad (a2, b2, float (2 * rate * std::tan (pi * 0.2) / (2 * pi)), 4.0f, bandPassSection, 0);
        double a2d[3], b2d[3];
        bilinearTransform (a2d, b2d, a2, b2, 2, rate);
        EXPECT_NEAR (digitalGain (a2d, b2d, 2, 0.2), 1.0, 1e-5);

        // Order 0 is a plain gain: there is no s to substitute, only the division by a0, so 3 / 4
        // gives 0.75.
        const float a0[] = { 4 }, b0[] = { 3 };
        double ao[1] = {}, bo[1] = {};
        bilinearTransform (ao, bo, a0, b0, 0, rate);
        EXPECT_EQ (ao[0], 1.0);
        EXPECT_EQ (bo[0], 0.75);

        bilinearTransform (ao, bo, a0, b0, -1, rate);
        EXPECT_EQ (ao[0], 1.0);
    }
}
