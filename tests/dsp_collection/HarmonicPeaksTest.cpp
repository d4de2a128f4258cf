#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/analysis/HarmonicPeaks.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;

    TEST (HarmonicPeaksTest, HarmonicOctaveCorrection)
    {
        // The harmonic searches step by n candidate / 2 bins.
        const int n = 2048, h = n / 2;
        const float candidate = 0.01f;
        const double step = n * candidate * 0.5;

        const auto spectrumWith = [&] (auto harmonicLevel)
        {
            Floats magnitude (static_cast<size_t> (h), 0.01f);

            for (int m = 1; m <= 12; ++m)
                magnitude[size_t (std::lround (m * step))] = harmonicLevel (m);

            return magnitude;
        };

        const auto all = spectrumWith ([] (int) { return 1.0f; });
        EXPECT_EQ (correctHarmonicOctave (all.data(), n, candidate), std::lround (step));

        // Energy at the even harmonics only: the candidate is an octave low.
        const auto even = spectrumWith ([] (int m) { return m % 2 == 0 ? 1.0f : 0.0f; });
        EXPECT_EQ (correctHarmonicOctave (even.data(), n, candidate), std::lround (2 * step));

        // Every fourth harmonic: two octaves low.
        const auto fourth = spectrumWith ([] (int m) { return m % 4 == 0 ? 1.0f : 0.0f; });
        EXPECT_EQ (correctHarmonicOctave (fourth.data(), n, candidate), std::lround (4 * step));

        // A candidate whose fourth harmonic lies beyond the spectrum stops searching there; its
        // first harmonic finds only the floor and takes the first bin of its search.
        EXPECT_EQ (correctHarmonicOctave (all.data(), n, 0.3f), std::lround (0.3 * n * 0.5 * 0.95));
    }

    TEST (HarmonicPeaksTest, InharmonicityOfAStiffString)
    {
        const int n = 8192, h = n / 2, K = 12;
        const float f0 = 0.004f;
        const double B = 2e-4;
        Floats magnitude (static_cast<size_t> (h), 0.0f), frequency (static_cast<size_t> (h));

        for (int k = 0; k < h; ++k)
            frequency[size_t (k)] = float (k) / n;

        std::vector<int> expected;

        for (int k = 1; k <= K; ++k)
        {
            const double partial = k * f0 * (1 + B * (k * k - 1));
            const int bin = int (std::lround (partial * n));
            magnitude[size_t (bin)] = 1.0f;
            frequency[size_t (bin)] = float (partial);
            expected.push_back (bin);
        }

        std::vector<int> bins (K, -1);
        EXPECT_NEAR (estimateInharmonicity (bins.data(), K, magnitude.data(), frequency.data(), n, f0), B, B * 1e-3);
        EXPECT_EQ (bins, expected);

        EXPECT_EQ (estimateInharmonicity (nullptr, 0, magnitude.data(), frequency.data(), n, f0), 0.0f);
    }
}
