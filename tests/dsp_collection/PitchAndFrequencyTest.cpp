/*
 * Feeds pitch and frequency estimators with synthetic spectra and signals whose answers are known
 * in closed form, then compares the results within tight tolerances. The two harmonic searches
 * read magnitude arrays of n / 2 bins with peaks placed by hand, so no transform is involved. The
 * zero-crossing and phase-locked-loop checks work on sample blocks instead, and pass the caller's
 * state variables from one call to the next, so blocks must follow in signal order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/analysis/HarmonicPeaks.h"
#include "dsp_collection/analysis/PhaseLockedLoop.h"
#include "dsp_collection/analysis/ZeroCrossingRate.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;
    constexpr double pi = 3.141592653589793;

    TEST (PitchAndFrequencyTest, HarmonicOctaveCorrection)
    {
        // The harmonic searches step by n candidate / 2 bins.
        const int n = 2048, h = n / 2;
        const float candidate = 0.01f;
        // Here 2048 * 0.01 / 2 = 10.24 bins, so peaks fall on bins 10, 20, 31, 41 and so on up to
        // 123, well inside the 1024 bins.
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
        // The doubled step is rounded once, 20.48 to 20; doubling the rounded bin only happens to
        // agree here.
        EXPECT_EQ (correctHarmonicOctave (even.data(), n, candidate), std::lround (2 * step));

        // Every fourth harmonic: two octaves low.
        const auto fourth = spectrumWith ([] (int m) { return m % 4 == 0 ? 1.0f : 0.0f; });
        EXPECT_EQ (correctHarmonicOctave (fourth.data(), n, candidate), std::lround (4 * step));

        // A candidate whose fourth harmonic lies beyond the spectrum stops searching there; its
        // first harmonic finds only the floor and takes the first bin of its search.
        EXPECT_EQ (correctHarmonicOctave (all.data(), n, 0.3f), std::lround (0.3 * n * 0.5 * 0.95));
    }

    TEST (PitchAndFrequencyTest, InharmonicityOfAStiffString)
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
            // The stretch is relative to the first partial, which stays at f0. Partial 12 moves
            // from 0.048 to about 0.04937, or from bin 393 to bin 404.
            const double partial = k * f0 * (1 + B * (k * k - 1));
            const int bin = int (std::lround (partial * n));
            magnitude[size_t (bin)] = 1.0f;
            // The exact frequency replaces the bin centre; otherwise rounding to whole bins would
            // blur the small stretch being measured.
            frequency[size_t (bin)] = float (partial);
            expected.push_back (bin);
        }

        // Starting from -1 exposes any partial whose bin is never written.
        std::vector<int> bins (K, -1);
        EXPECT_NEAR (estimateInharmonicity (bins.data(), K, magnitude.data(), frequency.data(), n, f0), B, B * 1e-3);
        EXPECT_EQ (bins, expected);

        EXPECT_EQ (estimateInharmonicity (nullptr, 0, magnitude.data(), frequency.data(), n, f0), 0.0f);
    }

    TEST (PitchAndFrequencyTest, ZeroCrossingRateIsTwiceTheFrequency)
    {
        for (const double f : { 0.01, 0.037, 0.2 })
        {
            Floats x (2000);

            for (size_t t = 0; t < x.size(); ++t)
                x[t] = float (std::sin (2 * pi * f * double (t) + 0.3));

            float state = 0.0f;
            EXPECT_NEAR (zeroCrossingRate (x.data(), state, 1000), 2 * f, 2 * f * 1e-3) << f;
            EXPECT_EQ (state, x[999]);
            // Continues with the state left by the first block, which must be that block's last
            // sample.
            EXPECT_NEAR (zeroCrossingRate (x.data() + 1000, state, 1000), 2 * f, 2 * f * 1e-3) << f;
        }

        // The carried 1 followed by -1 is a single sign change, and the expected rate is 0 rather
        // than 1/3.
        float state = 1.0f;
        const float one[] = { -1.0f, -2.0f, -3.0f };
        EXPECT_EQ (zeroCrossingRate (one, state, 3), 0.0f);

        // The crossing at the block boundary comes from the carried sample.
        state = 1.0f;
        const float two[] = { -1.0f, 1.0f };
        EXPECT_FLOAT_EQ (zeroCrossingRate (two, state, 2), 1.0f);

        state = 5.0f;
        // An empty block may pass null and must leave the carried sample untouched.
        EXPECT_EQ (zeroCrossingRate (nullptr, state, 0), 0.0f);
        EXPECT_EQ (state, 5.0f);
    }

    TEST (PitchAndFrequencyTest, PhaseLockedLoopLocksOntoASinusoid)
    {
        const double f = 0.05;
        float frequency = 0.046f, phase = 0.0f, iq[2] = {};
        Floats x (256), iqOut (512);
        int t = 0;

        for (int block = 0; block < 400; ++block)
        {
            // t keeps counting across blocks, so the cosine has no phase jump at a boundary.
            for (auto& v : x)
                v = float (std::cos (2 * pi * f * t++ + 0.7));

            trackPhaseLockedLoop (x.data(), iqOut.data(), 256, 0.001f, 0.004f, frequency, phase, iq);
        }

        EXPECT_NEAR (frequency, f, 1e-5);

        // Locked: the loop's phase follows the input's, and Q is near zero.
        EXPECT_NEAR (std::remainder (phase - (2 * pi * f * t + 0.7), 2 * pi), 0.0, 0.05);
        // Output holds two values per sample, so index 511 is the Q of the last one.
        EXPECT_NEAR (iqOut[511], 0.0f, 0.05f);

        // Without gains the phase advances at the stored frequency.
        float freeFrequency = 0.1f, freePhase = 0.0f, freeIq[2] = {};
        Floats silence (10, 0.0f), freeOut (20);
        trackPhaseLockedLoop (silence.data(), freeOut.data(), 10, 0.0f, 0.01f, freeFrequency, freePhase, freeIq);
        EXPECT_NEAR (freeFrequency, 0.1, 1e-6);
        // Ten samples at 0.1 make one whole cycle; the remainder accepts a phase near either 0 or
        // 2 pi.
        EXPECT_NEAR (std::remainder (freePhase - 2 * pi * 0.1 * 10, 2 * pi), 0.0, 1e-4);
    }
}
