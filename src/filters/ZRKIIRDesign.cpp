#include "filters/ZRKIIRDesign.h"

#include <algorithm>
#include <cmath>

namespace
{
    /** Numerator and denominator of the continued-fraction approximant of tan w (degree 7 over 6). */
    struct TanFraction
    {
        explicit TanFraction (double w) noexcept
        {
            const auto x = w * w;
            denominator = ((28.0 * x - 3150.0) * x + 62370.0) * x - 135135.0;
            numerator = (((x - 378.0) * x + 17325.0) * x - 135135.0) * w;
        }

        double numerator;
        double denominator;
    };

    /** Padé approximant (6 over 6) of cos w, within 6.9e-5 up to 0.995 pi. */
    double approximateCos (double w) noexcept
    {
        const auto x = w * w;
        return (39251520.0 - 18471600.0 * x + 1075032.0 * x * x - 14615.0 * x * x * x)
             / (39251520.0 + 1154160.0 * x + 16632.0 * x * x + 127.0 * x * x * x);
    }

    /** Padé approximant (7 over 6) of sin w, within 1.1e-5 up to 0.995 pi. */
    double approximateSin (double w) noexcept
    {
        const auto x = w * w;
        return w * (11511339840.0 - 1640635920.0 * x + 52785432.0 * x * x - 479249.0 * x * x * x)
                 / (11511339840.0 + 277920720.0 * x + 3177720.0 * x * x + 18361.0 * x * x * x);
    }

    void setSecondOrder (ZRKIIRFilter::Coefficients& c, double b0, double b1, double b2, double a1, double a2) noexcept
    {
        c.b0 = b0;
        c.b1 = b1;
        c.b2 = b2;
        c.a1 = a1;
        c.a2 = a2;
        c.order = 2;
    }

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
        const auto cosW = approximateCos (w);
        const auto sinW = approximateSin (w);
        const auto a = gain > 0.0 ? std::sqrt (gain) : 0.0;
        const auto alpha = sinW / (2.0 * q);
        const auto beta = std::sqrt (a) * sinW / q;

        if (type == zrkPeak)
        {
            const auto aForDivision = std::max (a, silentPeakA);
            const auto a0 = 1.0 + alpha / aForDivision;
            setSecondOrder (c, (1.0 + alpha * a) / a0, -2.0 * cosW / a0, (1.0 - alpha * a) / a0,
                            -2.0 * cosW / a0, (1.0 - alpha / aForDivision) / a0);
            return;
        }

        const auto sign = type == zrkLowShelf ? 1.0 : -1.0;   // the high shelf mirrors the low one
        const auto a0 = (a + 1.0) + sign * (a - 1.0) * cosW + beta;
        setSecondOrder (c,
                        a * ((a + 1.0) - sign * (a - 1.0) * cosW + beta) / a0,
                        sign * 2.0 * a * ((a - 1.0) - sign * (a + 1.0) * cosW) / a0,
                        a * ((a + 1.0) - sign * (a - 1.0) * cosW - beta) / a0,
                        -sign * 2.0 * ((a - 1.0) + sign * (a + 1.0) * cosW) / a0,
                        ((a + 1.0) + sign * (a - 1.0) * cosW - beta) / a0);
    }
}

void designIIRCoefficients (ZRKIIRFilter::Coefficients& c, int type, double sampleRate, double frequency,
                            double q, double gain) noexcept
{
    if (type < 0 || type >= zrkNumFilterTypes)
        return;

    q = q > zrkMinimumFilterQ ? q : zrkMinimumFilterQ;

    if (type == zrkPeak || type == zrkLowShelf || type == zrkHighShelf)
    {
        designPeakOrShelf (c, type, sampleRate, frequency, q, gain);
        return;
    }

    const TanFraction tanW (3.141592653589793 * frequency / sampleRate);
    const auto t = tanW.numerator / tanW.denominator;    // tan w
    const auto k = tanW.denominator / tanW.numerator;    // 1 / tan w

    if (type == zrkHighpass)
    {
        const auto m = 1.0 / (t / q + 1.0 + t * t);
        setSecondOrder (c, m, -2.0 * m, m, 2.0 * (t * t - 1.0) * m, (1.0 - t / q + t * t) * m);
        return;
    }

    if (type >= zrkOnePoleLowpass)
    {
        const auto pole = (t - 1.0) / (t + 1.0);

        if (type == zrkOnePoleLowpass)
            setFirstOrder (c, t / (t + 1.0), t / (t + 1.0), pole);
        else if (type == zrkOnePoleHighpass)
            setFirstOrder (c, 1.0 / (t + 1.0), -1.0 / (t + 1.0), pole);
        else
            setFirstOrder (c, pole, 1.0, pole);

        return;
    }

    const auto k2 = k * k;
    const auto n = 1.0 / (k2 + k / q + 1.0);
    const auto a1 = 2.0 * (1.0 - k2) * n;
    const auto a2 = (k2 - k / q + 1.0) * n;

    switch (type)
    {
        case zrkLowpass:        setSecondOrder (c, n, 2.0 * n, n, a1, a2); break;
        case zrkBandpass:       setSecondOrder (c, k * n, 0.0, -k * n, a1, a2); break;
        case zrkNotch:          setSecondOrder (c, (k2 + 1.0) * n, a1, (k2 + 1.0) * n, a1, a2); break;
        case zrkBandpassUnity:  setSecondOrder (c, k * n / q, 0.0, -k * n / q, a1, a2); break;
        case zrkAllpass:        setSecondOrder (c, a2, a1, 1.0, a1, a2); break;
        default:                break;
    }
}
