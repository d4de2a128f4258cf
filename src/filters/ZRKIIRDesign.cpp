/*
 * Turns a response type, frequency, Q and gain into the coefficients of one filter section.
 * designIIRCoefficients rejects unknown types and bounds Q, then picks one of three designers: the
 * peak and shelves work from the sine and cosine of the full angle 2 pi f / fs, the others from
 * the tangent of half that angle or its reciprocal. The designers finish in setSecondOrder or
 * setFirstOrder, which also record the order that sections compare when deciding whether to clear
 * their state.
 */
#include "filters/ZRKIIRDesign.h"

#include <algorithm>
#include <cmath>

namespace
{
    /** Numerator and denominator of the continued-fraction approximant of tan w (degree 7 over 6). */
    struct TanFraction
    {
        // Both parts carry the same flipped sign, which cancels in either quotient. Keeping them
        // apart lets the caller form tan w or 1 / tan w with a single division.
        explicit TanFraction (double w) noexcept
        {
            const auto x = w * w;
            denominator = ((28.0 * x - 3150.0) * x + 62370.0) * x - 135135.0;
            numerator = (((x - 378.0) * x + 17325.0) * x - 135135.0) * w;
        }

        double numerator;
        double denominator;
    };

    /**
        Padé approximants of cos w (6 over 6) and sin w (7 over 6), within 6.9e-5 and 1.1e-5 up to
        0.995 pi, over one shared division.
    */
    struct CosSin
    {
        // Each fraction is expanded by the other's denominator, so one reciprocal serves both. The
        // denominators add only non-negative terms to a positive constant and so cannot reach
        // zero.
        explicit CosSin (double w) noexcept
        {
            const auto x = w * w;
            const auto cosNumerator = 39251520.0 - 18471600.0 * x + 1075032.0 * x * x - 14615.0 * x * x * x;
            const auto cosDenominator = 39251520.0 + 1154160.0 * x + 16632.0 * x * x + 127.0 * x * x * x;
            const auto sinNumerator = w * (11511339840.0 - 1640635920.0 * x + 52785432.0 * x * x - 479249.0 * x * x * x);
            const auto sinDenominator = 11511339840.0 + 277920720.0 * x + 3177720.0 * x * x + 18361.0 * x * x * x;
            const auto reciprocal = 1.0 / (cosDenominator * sinDenominator);
            cosW = cosNumerator * sinDenominator * reciprocal;
            sinW = sinNumerator * cosDenominator * reciprocal;
        }

        double cosW;
        double sinW;
    };

    void setSecondOrder (ZRKIIRFilter::Coefficients& c, double b0, double b1, double b2, double a1, double a2) noexcept
    {
        c.b0 = b0;
        c.b1 = b1;
        c.b2 = b2;
        c.a1 = a1;
        c.a2 = a2;
        c.order = 2;
    }

    /** A second-order set normalised by a0: one division, then multiplications. */
    void setNormalised (ZRKIIRFilter::Coefficients& c, double a0, double b0, double b1, double b2, double a1, double a2) noexcept
    {
        const auto scale = 1.0 / a0;
        setSecondOrder (c, b0 * scale, b1 * scale, b2 * scale, a1 * scale, a2 * scale);
    }

    // With b2 and a2 at zero, the section's second state word becomes zero too, so a first-order
    // set runs through the same recursion as a second-order one.
    void setFirstOrder (ZRKIIRFilter::Coefficients& c, double b0, double b1, double a1) noexcept
    {
        c.b0 = b0;
        c.b1 = b1;
        c.b2 = 0.0;
        c.a1 = a1;
        c.a2 = 0.0;
        c.order = 1;
    }

    /** Peak and shelves from the RBJ cookbook; A is the square root of the linear gain. */
    void designPeakOrShelf (ZRKIIRFilter::Coefficients& c, int type, double sampleRate, double frequency,
                            double q, double gain) noexcept
    {
        constexpr double lowestFrequency = 2.0;  // Hz
        constexpr double silentPeakA = 1.0e-5;   // the square root of -100 dB: the peak divides by A

        const auto w = 2.0 * 3.141592653589793 * std::max (frequency, lowestFrequency) / sampleRate;
        // A gain that is zero, negative or NaN gives A = 0. Only the reciprocal below has a floor,
        // so the numerators still use the exact zero.
        const auto a = gain > 0.0 ? std::sqrt (gain) : 0.0;
        const auto reciprocalQ = 1.0 / q;
        const auto reciprocalA = 1.0 / std::max (a, silentPeakA);
        const CosSin trig (w);
        const auto cosW = trig.cosW;
        const auto sinOverQ = trig.sinW * reciprocalQ;
        const auto alpha = 0.5 * sinOverQ;

        if (type == zrkPeak)
        {
            // At the centre frequency the gain is (b0 - b2) / (a0 - a2), which equals A squared. A
            // gain of 4 gives A = 2; with alpha = 0.5 that is (2 - 0) / (1.25 - 0.75) = 4.
            const auto alphaOverA = alpha * reciprocalA;
            setNormalised (c, 1.0 + alphaOverA, 1.0 + alpha * a, -2.0 * cosW, 1.0 - alpha * a, -2.0 * cosW, 1.0 - alphaOverA);
            return;
        }

        const auto beta = std::sqrt (a) * sinOverQ;
        const auto sign = type == zrkLowShelf ? 1.0 : -1.0;   // the high shelf mirrors the low one
        // Negating the cosine and the two middle coefficients, b1 and a1, reflects the response
        // about a quarter of the sample rate. With A = 1 the numerator equals the denominator and
        // either shelf is flat.
        const auto signedCos = sign * cosW;
        setNormalised (c, (a + 1.0) + (a - 1.0) * signedCos + beta,
                       a * ((a + 1.0) - (a - 1.0) * signedCos + beta),
                       sign * 2.0 * a * ((a - 1.0) - (a + 1.0) * signedCos),
                       a * ((a + 1.0) - (a - 1.0) * signedCos - beta),
                       -sign * 2.0 * ((a - 1.0) + (a + 1.0) * signedCos),
                       (a + 1.0) + (a - 1.0) * signedCos - beta);
    }

    /** Highpass and the first-order types, built on t = tan w. */
    void designOnTangent (ZRKIIRFilter::Coefficients& c, int type, double t, double reciprocalQ) noexcept
    {
        if (type == zrkHighpass)
        {
            const auto m = 1.0 / (t * reciprocalQ + 1.0 + t * t);
            setSecondOrder (c, m, -2.0 * m, m, 2.0 * (t * t - 1.0) * m, (1.0 - t * reciprocalQ + t * t) * m);
            return;
        }

        const auto reciprocal = 1.0 / (t + 1.0);
        // This value is used as a1, so the pole itself lies at its negative. For t = 1/3 it is
        // -0.5, and the lowpass gets b0 = b1 = 0.25, a DC gain of 0.5 / 0.5 = 1.
        const auto pole = (t - 1.0) * reciprocal;

        if (type == zrkOnePoleLowpass)
            setFirstOrder (c, t * reciprocal, t * reciprocal, pole);
        else if (type == zrkOnePoleHighpass)
            setFirstOrder (c, reciprocal, -reciprocal, pole);
        else
            setFirstOrder (c, pole, 1.0, pole);
    }

    /** Lowpass, bandpasses, notch and allpass, built on k = 1 / tan w. */
    void designOnCotangent (ZRKIIRFilter::Coefficients& c, int type, double k, double reciprocalQ) noexcept
    {
        const auto k2 = k * k;
        const auto kOverQ = k * reciprocalQ;
        const auto n = 1.0 / (k2 + kOverQ + 1.0);
        // The types below share this denominator. 1 + a1 + a2 comes to 4 n, as does the sum of the
        // lowpass numerator, so the lowpass has a DC gain of 1.
        const auto a1 = 2.0 * (1.0 - k2) * n;
        const auto a2 = (k2 - kOverQ + 1.0) * n;

        switch (type)
        {
            case zrkLowpass:        setSecondOrder (c, n, 2.0 * n, n, a1, a2); break;
            case zrkBandpass:       setSecondOrder (c, k * n, 0.0, -k * n, a1, a2); break;
            case zrkNotch:          setSecondOrder (c, (k2 + 1.0) * n, a1, (k2 + 1.0) * n, a1, a2); break;
            case zrkBandpassUnity:  setSecondOrder (c, kOverQ * n, 0.0, -kOverQ * n, a1, a2); break;
            // The numerator is the denominator in reverse order, which gives a gain of 1 at every
            // frequency and changes only the phase.
            case zrkAllpass:        setSecondOrder (c, a2, a1, 1.0, a1, a2); break;
            default:                break;
        }
    }
}

void designIIRCoefficients (ZRKIIRFilter::Coefficients& c, int type, double sampleRate, double frequency,
                            double q, double gain) noexcept
{
    if (type < 0 || type >= zrkNumFilterTypes)
        return;

    // NaN fails the comparison and so takes the minimum as well; keep this form if the line is
    // rewritten.
    q = q > zrkMinimumFilterQ ? q : zrkMinimumFilterQ;

    if (type == zrkPeak || type == zrkLowShelf || type == zrkHighShelf)
    {
        designPeakOrShelf (c, type, sampleRate, frequency, q, gain);
        return;
    }

    const TanFraction tanW (3.141592653589793 * frequency / sampleRate);
    const auto reciprocalQ = 1.0 / q;

    // Relies on the first-order types being the last in the enum: a second-order type added after
    // them would be sent to the tangent designer.
    if (type == zrkHighpass || type >= zrkOnePoleLowpass)
        designOnTangent (c, type, tanW.numerator / tanW.denominator, reciprocalQ);
    else
        designOnCotangent (c, type, tanW.denominator / tanW.numerator, reciprocalQ);
}
