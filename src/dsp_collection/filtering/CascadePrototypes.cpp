/*
 * Fills parallel arrays of section frequencies and Qs for Butterworth, Bessel and Chebyshev
 * low-pass prototypes with cut-off 1, then moves them to a real cut-off. A caller first writes a
 * prototype, then applies one transform to the same arrays: low-pass scaling, high-pass inversion
 * or the band-pass split, which doubles the entries. The two closed-form prototypes share a helper
 * for the odd order's last section, and the transforms warp their frequencies when a sample rate
 * is given. No state is kept between calls.
 */
#include "dsp_collection/filtering/CascadePrototypes.h"

#include <cmath>
#include <limits>

#include "dsp_collection/generators/CircleConstants.h"

namespace DspCollection
{
    namespace
    {
        using CircleConstants::piFloat;

        // ln (10) / 10, so that exp (dB * tenthLn10) is the power ratio 10^(dB / 10); 3.01 dB
        // gives about 2.
        constexpr float tenthLn10 = 0.23025851f;

        struct BesselSection
        {
            float frequency;
            float q;
        };

        constexpr int besselTableOrders = 10;
        constexpr int besselLargestRow = 5;

        // Row order - 1 has (order + 1) / 2 meaningful entries; the zero-filled remainder of a row
        // is not read.
        constexpr BesselSection besselTable[besselTableOrders][besselLargestRow] = {
            { { 1.0f, 0.0f } },
            { { 1.2736f, 0.5773f } },
            { { 1.4524f, 0.691f }, { 1.327f, 0.0f } },
            { { 1.4192f, 0.5219f }, { 1.5912f, 0.8055f } },
            { { 1.5611f, 0.5635f }, { 1.7607f, 0.9165f }, { 1.5069f, 0.0f } },
            { { 1.606f, 0.5103f }, { 1.6913f, 0.6112f }, { 1.9071f, 1.0234f } },
            { { 1.7174f, 0.5324f }, { 1.8235f, 0.6608f }, { 2.0507f, 1.1262f }, { 1.6853f, 0.0f } },
            { { 1.7837f, 0.506f }, { 1.8376f, 0.5596f }, { 1.9591f, 0.7109f }, { 2.1953f, 1.2258f } },
            { { 1.8794f, 0.5197f }, { 1.9488f, 0.5894f }, { 2.0815f, 0.7606f }, { 2.3235f, 1.322f }, { 1.8575f, 0.0f } },
            { { 1.949f, 0.504f }, { 1.987f, 0.538f }, { 2.068f, 0.62f }, { 2.211f, 0.81f }, { 2.485f, 1.415f } }
        };

        /** The starting angle index: the odd order's first-order section sits at the end. */
        float _firstAngleIndex (float* freq, float* q, int n, float firstOrderFrequency)
        {
            // Even orders place their pole pairs at angles (k + 0.5) pi / n, odd ones at (k + 1)
            // pi / n, because angle 0 belongs to the real pole. For n = 5 the real pole goes to
            // index 2, just after the two pairs.
            if (n % 2 == 0)
                return 0.5f;

            freq[(n - 1) / 2] = firstOrderFrequency;
            q[(n - 1) / 2] = 0.0f;
            return 1.0f;
        }

        float _prewarpedCutOff (float f, float sampleRate)
        {
            // Tangent warp: at a rate of 48000, a cut-off of 12000 becomes tan (pi / 4) * 48000 /
            // pi, about 15279. A rate of 0 or less selects the analog case and leaves f as it is.
            if (sampleRate > 0.0f)
                return std::tan ((f * piFloat) / sampleRate) * (sampleRate / piFloat);

            return f;
        }
    }

    void butterworthSections (float* freq, float* q, int n)
    {
        if (n < 1)
            return;

        float o = _firstAngleIndex (freq, q, n, 1.0f);
        const float delta = piFloat / static_cast<float> (n);

        for (int k = 0; k < n / 2; ++k)
        {
            freq[k] = 1.0f;
            // A pole pair at angle theta from the negative real axis has Q = 1 / (2 cos theta).
            // For n = 4 the angles pi / 8 and 3 pi / 8 give about 0.541 and 1.307, so Q rises with
            // k.
            q[k] = 0.5f / std::cos (delta * o);
            o += 1.0f;
        }
    }

    void besselSections (float* freq, float* q, int n)
    {
        // Orders below 1 also select the order-10 row, so the arrays need five entries even then.
        const int row = (n >= 1 && n <= besselTableOrders - 1) ? n : besselTableOrders;
        const int entries = (row + 1) / 2;

        for (int i = 0; i < entries; ++i)
        {
            freq[i] = besselTable[row - 1][i].frequency;
            q[i] = besselTable[row - 1][i].q;
        }

        // Starts to run at order 11, so that (n + 1) / 2 entries are set for large orders too: n =
        // 12 fills index 5, the sixth.
        for (int i = besselLargestRow; i <= (n - 1) / 2; ++i)
        {
            freq[i] = std::numeric_limits<float>::max();
            q[i] = 0.0f;
        }
    }

    void chebyshevSections (float* freq, float* q, float rippleDb, int n)
    {
        if (n < 1)
            return;

        const float epsilonSquared = std::exp (std::abs (rippleDb) * tenthLn10) - 1.0f;
        // u is 1 / epsilon and gamma is asinh (u) / n written with a logarithm. The ripple must
        // not be 0, which would make u infinite.
        const float u = 1.0f / std::sqrt (epsilonSquared);
        const float gamma = std::log (std::sqrt (u * u + 1.0f) + u) * (1.0f / static_cast<float> (n));
        const float ch = std::cosh (gamma);
        const float sh = std::sinh (gamma);

        float o = _firstAngleIndex (freq, q, n, sh);
        const float delta = (1.0f / static_cast<float> (n)) * piFloat;

        for (int k = 0; k < n / 2; ++k)
        {
            const float c = std::cos (delta * o);
            // The pole has real part c * sh and imaginary part ch * sin (delta * o); its squared
            // magnitude reduces to ch^2 - c^2 because ch^2 - sh^2 = 1. Q is that magnitude over
            // twice the real part.
            const float w = std::sqrt (ch * ch - c * c);
            freq[k] = w;
            q[k] = (0.5f * w) / (c * sh);
            o += 1.0f;
        }
    }

    float scaleSectionFrequencies (float* freq, float f, int count, float sampleRate)
    {
        const float fc = _prewarpedCutOff (f, sampleRate);

        for (int i = 0; i < count; ++i)
            freq[i] *= fc;

        return fc;
    }

    float invertSectionFrequencies (float* freq, float f, int count, float sampleRate)
    {
        const float fc = _prewarpedCutOff (f, sampleRate);

        // A section above the cut-off moves as far below it: factor 1.25 with fc = 1000 gives 800.
        // No factor may be 0.
        for (int i = 0; i < count; ++i)
            freq[i] = fc / freq[i];

        return fc;
    }

    void bandpassSections (float* freq, float* q, float* gain, float f0, float bandwidth, int n, float sampleRate)
    {
        if (sampleRate > 0.0f)
        {
            // Prewarp both band edges, whose difference is the bandwidth and product f0^2.
            const float s = std::sqrt (bandwidth * bandwidth + 4.0f * f0 * f0);
            const float kappa = piFloat / sampleRate;
            // The edges are (s + bandwidth) / 2 and (s - bandwidth) / 2: f0 = 1000 and bandwidth
            // 1500 give s = 2500 and edges 2000 and 500. The upper edge is the one that must stay
            // below half the sample rate.
            const float tu = std::tan ((s + bandwidth) * kappa * 0.5f);
            const float tl = std::tan ((s - bandwidth) * kappa * 0.5f);
            const float scale = 1.0f / kappa;
            bandwidth = (tu - tl) * scale;
            f0 = std::sqrt (tu * tl) * scale;
        }

        if (n <= 0)
            return;

        const float E = 4.0f * f0 * f0;

        // From the top, so that section i is read before entries 2i and 2i + 1 are written.
        for (int i = n - 1; i >= 0; --i)
        {
            // This split also keeps the square roots below real: for Q of at least 0.5, D is at
            // least (E - c^2)^2 and therefore o at least E.
            if (q[i] < 0.5f)
            {
                freq[2 * i] = freq[2 * i + 1] = f0;
                q[2 * i] = f0 / bandwidth;
                q[2 * i + 1] = 0.0f;
                gain[2 * i] = gain[2 * i + 1] = 1.0f;
                continue;
            }

            const float c = bandwidth * freq[i];
            const float M = E + c * c;
            const float D = M * M + (c * c * -E) / (q[i] * q[i]);
            const float o = (std::sqrt (D) + M) * 0.5f;
            const float r = std::sqrt (o);
            const float t = std::sqrt (o - E);
            const float qPrime = r * q[i] / c;
            // The two frequencies multiply to (r^2 - t^2) / 4 = E / 4 = f0^2, so they lie
            // symmetrically about f0 on a log scale. With f0 = bandwidth = 1, factor 1 and Q
            // 0.7071 they are about 0.693 and 1.443, each with Q 1.51.
            freq[2 * i] = (r - t) * 0.5f;
            freq[2 * i + 1] = (r + t) * 0.5f;
            q[2 * i] = q[2 * i + 1] = qPrime;
            gain[2 * i] = gain[2 * i + 1] = qPrime * c / f0;
        }
    }
}
