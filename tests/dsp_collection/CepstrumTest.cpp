#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp_collection/RandomArrays.h"
#include "dsp_collection/analysis/Cepstrum.h"
#include "dsp_collection/ReferenceConstants.h"

namespace
{
    using ReferenceConstants::pi;
    using namespace DspCollection;
    using Floats = std::vector<float>;

    TEST (CepstrumTest, CepstrumIsTheCosineTransformOfTheLogSpectrum)
    {
        // The smallest bin count the transform takes, and a longer one.
        for (const int bins : { 2, 16 })
        {
            SCOPED_TRACE (bins);
            auto spectrum = RandomArrays::randomFloats (bins + 1, 41);

            for (auto& v : spectrum)
                v = 0.1f + std::abs (v);

            auto values = spectrum;
            spectrumToCepstrum (values.data(), bins);

            // c[q] = (1 / bins) (L[0] / 2 + (-1)^q L[bins] / 2 + sum L[j] cos (pi j q / bins)).
            for (int q = 0; q <= bins; ++q)
            {
                double sum = (std::log (spectrum[0]) + (q % 2 == 0 ? 1 : -1) * std::log (spectrum[size_t (bins)])) / 2;

                for (int j = 1; j < bins; ++j)
                    sum += std::log (spectrum[size_t (j)]) * std::cos (pi * j * q / bins);

                EXPECT_NEAR (values[size_t (q)], sum / bins, 1e-4) << q;
            }

            cepstrumToSpectrum (values.data(), bins);

            for (int k = 0; k <= bins; ++k)
                EXPECT_NEAR (values[size_t (k)] / spectrum[size_t (k)], 1.0, 2e-4) << k;
        }

        const int bins = 16;

        // A single non-zero bin: everything else is floored at 1e-10 of it.
        Floats single (size_t (bins) + 1, 0.0f);
        single[5] = 4.0f;
        spectrumToCepstrum (single.data(), bins);
        cepstrumToSpectrum (single.data(), bins);
        EXPECT_NEAR (single[5], 4.0, 4.0 * 2e-4);
        EXPECT_NEAR (single[0], 4e-10, 4e-10 * 2e-3);
    }

    TEST (CepstrumTest, BinCountsTheTransformDoesNotTakeLeaveTheValuesAlone)
    {
        // Neither a power of two of at least 2: nothing could be transformed, so nothing is
        // floored or exponentiated either.
        const Floats given = RandomArrays::randomFloats (17, 43);

        for (const int bins : { -1, 0, 1, 3, 12 })
        {
            SCOPED_TRACE (bins);
            Floats values = given;
            spectrumToCepstrum (values.data(), bins);
            EXPECT_EQ (values, given);
            cepstrumToSpectrum (values.data(), bins);
            EXPECT_EQ (values, given);
        }
    }

    /** Mel coefficients in double from the same band edges and triangles. */
    std::vector<double> melReference (const Floats& spectrum, int bins, int bands, int count, double rate, double hi, double lo)
    {
        const auto mel = [] (double f) { return std::log (1 + f / 700); };
        std::vector<int> edge;

        for (int i = 0; i <= bands + 1; ++i)
        {
            const double m = mel (lo) + i * (mel (hi) - mel (lo)) / (bands + 1);
            const double position = (std::exp (m) - 1) * bins * 1400 / rate + 0.5;
            EXPECT_GT (std::abs (position - std::round (position)), 1e-3) << "edge too close to rounding";
            edge.push_back (std::clamp (int (position), 0, bins));
        }

        std::vector<double> logBand;

        for (int j = 1; j <= bands; ++j)
        {
            const int l = edge[size_t (j - 1)], m = edge[size_t (j)], h = edge[size_t (j + 1)];
            double sum = 0;

            for (int k = l; k <= m; ++k)
                sum += spectrum[size_t (k)] * (k - l + 1.0) / (m - l + 1);

            for (int k = m + 1; k <= h; ++k)
                sum += spectrum[size_t (k)] * (1 - (k - m) / (h - m + 1.0));

            logBand.push_back (sum);
        }

        const double largest = *std::max_element (logBand.begin(), logBand.end());

        for (auto& v : logBand)
            v = std::log (std::clamp (v, 1e-10 * largest, largest));

        std::vector<double> c (size_t (count), 0.0);

        for (int i = 0; i < count; ++i)
            for (int j = 0; j < bands; ++j)
                c[size_t (i)] += logBand[size_t (j)] * (i == 0 ? 1 : std::cos ((2 * j + 1) * i * pi / (2 * bands)));

        return c;
    }

    TEST (CepstrumTest, MelCoefficientsAgainstADoublePrecisionReference)
    {
        const int bins = 256, bands = 20, count = 13;
        auto spectrum = RandomArrays::randomFloats (bins + 1, 42);

        for (auto& v : spectrum)
            v = v * v;

        Floats c (count + 1, -99.0f);
        melFrequencyCepstrum (spectrum.data(), c.data(), bins, bands, count, 44100.0f, 16000.0f, 61.0f);
        const auto reference = melReference (spectrum, bins, bands, count, 44100.0, 16000.0, 61.0);

        for (int i = 0; i < count; ++i)
            EXPECT_NEAR (c[size_t (i)], reference[size_t (i)], 2e-3 * (1 + std::abs (reference[0]) / bands)) << i;

        EXPECT_EQ (c[count], -99.0f);

        // No coefficient asked for writes none; one writes coefficient 0 alone.
        Floats none { -99.0f, -99.0f };
        melFrequencyCepstrum (spectrum.data(), none.data(), bins, bands, 0, 44100.0f, 16000.0f, 61.0f);
        EXPECT_EQ (none[0], -99.0f);
        melFrequencyCepstrum (spectrum.data(), none.data(), bins, bands, 1, 44100.0f, 16000.0f, 61.0f);
        EXPECT_NEAR (none[0], reference[0], 1e-2);
        EXPECT_EQ (none[1], -99.0f);

        // Edges beyond the spectrum clamp to the Nyquist bin.
        Floats top (2);
        melFrequencyCepstrum (spectrum.data(), top.data(), bins, 4, 2, 8000.0f, 20000.0f, 3000.0f);
        EXPECT_TRUE (std::isfinite (top[0]) && std::isfinite (top[1]));
    }
}
