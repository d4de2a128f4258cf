/*
 * Two routines design digital sections directly, two write analog prototypes, and the bilinear
 * transform turns an analog pair into a digital one. A design reduces frequency, width and gain to
 * a few intermediate values, then picks the coefficients by response type. Digital results are
 * scaled to a leading denominator coefficient of 1, while analog ones fix the highest power at 1.
 * The analog arrays can go directly into the transform with order 1 or 2.
 */
#include "dsp_collection/filtering/SectionDesign.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp_collection/generators/CircleConstants.h"

namespace DspCollection
{
    namespace
    {
        constexpr float ln10Float = 2.3025851f;
        constexpr double ln10 = 2.302585092994046;
        constexpr double halfLn2 = 0.34657359027997264;
        constexpr float octavesPerNeper = 2.88539f;   // 2 / ln 2
        constexpr float halfLn2Float = 0.3465736f;

        /** Bandwidth correction coefficient of the warped band types. */
        constexpr double warpingCorrection = 0.03225;

        /** 10^(gain / divisor) in float. */
        float _gainFactor (float gainDb, float divisor)
        {
            // A divisor of 20 would give the amplitude gain; 40 gives its square root and 80 its
            // fourth root. The shelf and peaking formulas multiply these roots back together.
            return std::exp (gainDb * ln10Float / divisor);
        }

        bool _isWarpedBand (SectionResponseType type)
        {
            return type == bandPassSection || type == notchSection || type == peakingSection || type == allPassSection;
        }

        // The values come as b0, b1, b2, a0, a1, a2, and everything is divided by a0, which must
        // not be zero.
        void _setDigital (double* a, double* b, const double (&values)[6])
        {
            const double r = 1.0 / values[3];
            b[0] = values[0] * r;
            b[1] = values[1] * r;
            b[2] = values[2] * r;
            a[0] = 1.0;
            a[1] = values[4] * r;
            a[2] = values[5] * r;
        }
    }

    void designFirstOrderSection (float* a, float* b, float frequency, SectionResponseType type, float gainDb)
    {
        const float w = frequency * CircleConstants::piFloat;
        // These four values are the pass-through that remains when the switch below matches no
        // case.
        a[0] = 1.0f;
        b[0] = 1.0f;
        b[1] = 0.0f;
        a[1] = 0.0f;

        // Equal to 2t / (1 + t) with t = tan (w), but without using the tangent, which grows
        // without bound towards frequency 0.5. At frequency 0.25 kappa is 1, so the low-pass gets
        // a1 = 0 and b0 = b1 = 0.5.
        const float kappa = 2.0f * std::sin (w) / (std::cos (w) + std::sin (w));
        const float g = _gainFactor (gainDb, 40.0f);
        const float t = std::tan (w);

        switch (type)
        {
            case lowPassSection:
                a[1] = kappa - 1.0f;
                b[0] = b[1] = 0.5f * kappa;
                break;
            case highPassSection:
                a[1] = kappa - 1.0f;
                b[0] = 1.0f - 0.5f * kappa;
                b[1] = -b[0];
                break;
            case allPassSection:
                // The numerator is the denominator reversed, which makes the magnitude 1 at every
                // frequency.
                b[0] = a[1] = kappa - 1.0f;
                b[1] = 1.0f;
                break;
            case lowShelfSection:
            {
                // Dividing t by g centres the transition: the gain is g^2 at DC, 1 at the Nyquist
                // frequency and g at the given frequency. A 12 dB shelf therefore passes through 6
                // dB there.
                const float tp = t / g;
                const float h = 1.0f / (tp + 1.0f);
                a[1] = (tp - 1.0f) * h;
                b[0] = (g * g * tp + 1.0f) * h;
                b[1] = (g * g * tp - 1.0f) * h;
                break;
            }
            case highShelfSection:
            {
                // The mirror of the low shelf: t is multiplied by g, the gain is 1 at DC and g^2
                // at the Nyquist frequency.
                const float u = t * g;
                const float h = 1.0f / (u + 1.0f);
                a[1] = (u - 1.0f) * h;
                b[0] = (u + g * g) * h;
                b[1] = (u - g * g) * h;
                break;
            }
            default:
                break;
        }
    }

    void designBiquad (double* a, double* b, float frequency, float width, SectionResponseType type, float gainDb)
    {
        const double omega = frequency * CircleConstants::twoPi;
        const double sn = std::sin (omega);
        const double cs = std::cos (omega);

        float v = width;

        if (v > 0.0f)
        {
            // Converts a Q to minus its bandwidth in octaves through asinh (1 / (2Q)), so both
            // width conventions continue as one. Q = 1 gives v of about -1.39.
            const float h = 0.5f / v;
            v = std::log (std::sqrt (h * h + 1.0f) + h) * -octavesPerNeper;
        }

        double x = -static_cast<double> (v);

        // With B = -v this is B * (omega / sn) / (1 + warpingCorrection * omega^3 * B), which
        // tends to B at low frequencies. One octave at frequency 0.25 becomes about 1.4. The sine
        // must not be zero here, so these types need a frequency strictly between 0 and 0.5.
        if (_isWarpedBand (type))
            x = (omega / sn) / (warpingCorrection * omega * omega * omega - 1.0 / v);

        // For the types without correction the sinh undoes the asinh above, and a positive Q
        // yields sn / (2Q).
        const double alpha = sn * std::sinh (x * halfLn2);

        switch (type)
        {
            case lowPassSection:
                _setDigital (a, b, { (1 - cs) / 2, 1 - cs, (1 - cs) / 2, 1 + alpha, -2 * cs, 1 - alpha });
                break;
            case bandPassSection:
                _setDigital (a, b, { alpha, 0, -alpha, 1 + alpha, -2 * cs, 1 - alpha });
                break;
            case highPassSection:
                _setDigital (a, b, { (1 + cs) / 2, -(1 + cs), (1 + cs) / 2, 1 + alpha, -2 * cs, 1 - alpha });
                break;
            case notchSection:
                _setDigital (a, b, { 1, -2 * cs, 1, 1 + alpha, -2 * cs, 1 - alpha });
                break;
            case lowShelfSection:
            case highShelfSection:
            {
                // A is the square root of the amplitude gain and u the square root of A, so beta
                // is 2 * sqrt (A) * alpha. The low shelf reaches A^2 at DC and 1 at the Nyquist
                // frequency; the high shelf does the reverse.
                const double u = std::exp (gainDb * ln10 / 80.0);
                const double A = u * u;
                const double beta = 2 * u * alpha;

                if (type == lowShelfSection)
                    _setDigital (a, b, { A * ((A + 1) - (A - 1) * cs + beta), 2 * A * ((A - 1) - (A + 1) * cs),
                                         A * ((A + 1) - (A - 1) * cs - beta), (A + 1) + (A - 1) * cs + beta,
                                         -2 * ((A - 1) + (A + 1) * cs), (A + 1) + (A - 1) * cs - beta });
                else
                    _setDigital (a, b, { A * ((A + 1) + (A - 1) * cs + beta), -2 * A * ((A - 1) + (A + 1) * cs),
                                         A * ((A + 1) + (A - 1) * cs - beta), (A + 1) - (A - 1) * cs + beta,
                                         2 * ((A - 1) - (A + 1) * cs), (A + 1) - (A - 1) * cs - beta });
                break;
            }
            case peakingSection:
            {
                // At the centre the gain is the ratio of alpha * P to alpha / P, that is P^2.
                // Negating gainDb swaps numerator and denominator, so a cut undoes an equal boost
                // up to rounding.
                const double P = std::exp (gainDb * ln10 / 40.0);
                _setDigital (a, b, { 1 + alpha * P, -2 * cs, 1 - alpha * P, 1 + alpha / P, -2 * cs, 1 - alpha / P });
                break;
            }
            case allPassSection:
                _setDigital (a, b, { 1 - alpha, -2 * cs, 1 + alpha, 1 + alpha, -2 * cs, 1 - alpha });
                break;
            default:
                _setDigital (a, b, { 1, 0, 0, 1, 0, 0 });
                break;
        }
    }

    void analogFirstOrderSection (float* a, float* b, float frequency, SectionResponseType type, float gainDb)
    {
        const float w = CircleConstants::twoPiFloat * frequency;
        const float g = _gainFactor (gainDb, 40.0f);
        // The set helper leaves this coefficient alone, so each case below is already divided by
        // its highest denominator coefficient.
        a[1] = 1.0f;

        const auto set = [a, b] (float a0, float b0, float b1)
        {
            a[0] = a0;
            b[0] = b0;
            b[1] = b1;
        };

        switch (type)
        {
            case lowPassSection:   set (w, w, 0.0f); break;
            case highPassSection:  set (w, 0.0f, 1.0f); break;
            case lowShelfSection:  set (w / g, w * g, 1.0f); break;
            case highShelfSection: set (w * g, w * g, g * g); break;
            case allPassSection:   set (w, -w, 1.0f); break;
            // Together with a[1] = 1 this is (1 + s) / (1 + s), a gain of 1; band-pass, notch and
            // peaking end here too.
            default:               set (1.0f, 1.0f, 1.0f); break;
        }
    }

    void analogBiquad (float* a, float* b, float frequency, float width, SectionResponseType type, float gainDb)
    {
        const float w = CircleConstants::twoPiFloat * frequency;
        // r is 1 / Q. A width of -1 octave gives 2 sinh (0.3466), about 0.707, hence a Q of about
        // 1.41. No warping correction is needed for an analog section.
        const float r = width > 0.0f ? 1.0f / width : 2.0f * std::sinh (width * -halfLn2Float);
        const float u = _gainFactor (gainDb, 80.0f);
        const float A = u * u;
        const float P = _gainFactor (gainDb, 40.0f);
        const float w2 = w * w;
        a[2] = 1.0f;

        const auto set = [a, b] (float a0, float a1, float b0, float b1, float b2)
        {
            a[0] = a0;
            a[1] = a1;
            b[0] = b0;
            b[1] = b1;
            b[2] = b2;
        };

        switch (type)
        {
            case lowPassSection:   set (w2, w * r, w2, 0.0f, 0.0f); break;
            case bandPassSection:  set (w2, w * r, 0.0f, w * r, 0.0f); break;
            case highPassSection:  set (w2, w * r, 0.0f, 0.0f, 1.0f); break;
            case notchSection:     set (w2, w * r, w2, 0.0f, 1.0f); break;
            // The shelf terms are divided by A to keep a[2] at 1; b0 / a0 is still A^2, the full
            // gain at DC.
            case lowShelfSection:  set (w2 / A, w * u * r / A, A * w2, w * u * r, 1.0f); break;
            case highShelfSection: set (A * w2, w * u * r, A * w2, A * w * u * r, A * A); break;
            case peakingSection:   set (w2, w * r / P, w2, w * P * r, 1.0f); break;
            case allPassSection:   set (w2, w * r, w2, -w * r, 1.0f); break;
            default:               set (1.0f, 1.0f, 1.0f, 1.0f, 1.0f); break;
        }
    }

    // No prewarping takes place: an analog angular frequency w lands at the digital angle 2 atan
    // (w / (2k)). For 1 / (1 + s) and k = 0.5 the loop gives denominator {0, 2} and numerator {1,
    // 1} in y, which end as {1, 0} and {0.5, 0.5}.
    void bilinearTransform (double* aOut, double* bOut, const float* aIn, const float* bIn, int n, float k)
    {
        if (n < 0)
            return;

        const double c = 2.0 * static_cast<double> (k);
        std::vector<double> P (static_cast<size_t> (n) + 1);
        P[0] = 1.0;
        aOut[0] = aIn[0];
        bOut[0] = bIn[0];

        // After step i, P holds (c (y - 1))^i and the outputs sum aIn[m] (c (y - 1))^m (1 + y)^(i - m).
        for (int i = 1; i <= n; ++i)
        {
            const double ai = aIn[i];
            const double bi = bIn[i];
            P[size_t (i)] = c * P[size_t (i - 1)];
            aOut[i] = ai * P[size_t (i)] + aOut[i - 1];
            bOut[i] = bi * P[size_t (i)] + bOut[i - 1];

            // Downward order lets each entry read its lower neighbour from the previous step, so
            // the arrays can be updated in place. Index 0 comes last for the same reason.
            for (int j = i - 1; j >= 1; --j)
            {
                P[size_t (j)] = c * (P[size_t (j - 1)] - P[size_t (j)]);
                aOut[j] = (aOut[j - 1] + aOut[j]) + ai * P[size_t (j)];
                bOut[j] = (bOut[j - 1] + bOut[j]) + bi * P[size_t (j)];
            }

            P[0] = -c * P[0];
            aOut[0] = aOut[0] + ai * P[0];
            bOut[0] = bOut[0] + bi * P[0];
        }

        // Reversed, the polynomials in y become polynomials in z^-1.
        std::reverse (aOut, aOut + n + 1);
        std::reverse (bOut, bOut + n + 1);
        // Held in a local because the first pass overwrites aOut[0]. Its divisor is the analog
        // denominator evaluated at s = 2k and must not be zero.
        const double scale = 1.0 / aOut[0];

        for (int m = 0; m <= n; ++m)
        {
            aOut[m] *= scale;
            bOut[m] *= scale;
        }
    }
}
