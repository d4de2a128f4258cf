#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/analysis/SpectralPeaks.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;
    constexpr double pi = 3.141592653589793;

    /** A normalised Hann window of n + 1 values with its frequency and time windows, in
        closed form. */
    struct HannWindows
    {
        explicit HannWindows (int n) : window (size_t (n) + 1), frequency (window.size()), time (window.size())
        {
            for (int i = 0; i <= n; ++i)
            {
                const double u = double (i) / n;
                window[size_t (i)] = float ((0.5 - 0.5 * std::cos (2 * pi * u)) / (n / 2.0));
                frequency[size_t (i)] = float (-std::sin (2 * pi * u) / (double (n) * n));
                time[size_t (i)] = float ((u - 0.5) * window[size_t (i)]);
            }

            frequency[size_t (n)] = 0;
            time[size_t (n)] = 0.5f;
        }

        Floats window, frequency, time;
    };

    /** The Hann spectrum's magnitude at an offset of d bins over its peak. */
    double hannLobe (double d)
    {
        return d == 0 ? 1 : std::sin (pi * d) / (pi * d) / (1 - d * d);
    }

    TEST (SpectralPeaksTest, ReassignedFrequencyAndAmplitudeOfASinusoid)
    {
        const int n = 256, h = n / 2;
        const HannWindows windows (n);
        const PeakAmplitudeCorrection none { { 0, 0, 0, 0 } };

        for (const double bin : { 10.3, 31.0, 57.75 })
        {
            const double f = bin / n, amplitude = 0.8;
            Floats frame (static_cast<size_t> (n));

            for (int t = 0; t < n; ++t)
                frame[size_t (t)] = float (amplitude * std::cos (2 * pi * f * t + 0.4));

            Floats frequencies (static_cast<size_t> (n)), amplitudes (static_cast<size_t> (h)), times (static_cast<size_t> (n)), work (static_cast<size_t> (n));
            analyseSpectralPeaks (frame.data(), frequencies.data(), amplitudes.data(), times.data(), n,
                                  windows.window.data(), windows.frequency.data(), windows.time.data(), work.data(), none);

            const int peak = int (std::lround (bin));
            EXPECT_NEAR (frequencies[size_t (peak)], f, 2e-5) << bin;
            EXPECT_NEAR (times[size_t (peak)], 0.0, 1e-3) << bin;
            EXPECT_NEAR (amplitudes[size_t (peak)], amplitude * hannLobe (bin - peak), 2e-3) << bin;

            // Away from the lobe only rounding noise remains, however it is flagged.
            for (int k = 1; k < h - 1; ++k)
            {
                if (std::abs (k - peak) > 1)
                {
                    EXPECT_LT (amplitudes[size_t (k)], 1e-6f) << bin << " " << k;
                }
            }

            EXPECT_NEAR (frequencies[size_t (h + 7)], 7.0 / n, 1e-7);
        }
    }

    TEST (SpectralPeaksTest, CorrectionAndTheLogParabolaWithoutFrequencies)
    {
        const int n = 128;
        const HannWindows windows (n);
        const double bin = 20.25;
        Floats frame (static_cast<size_t> (n)), amplitudes (static_cast<size_t> (n / 2)), work (static_cast<size_t> (n));

        for (int t = 0; t < n; ++t)
            frame[size_t (t)] = float (std::cos (2 * pi * bin / n * t));

        // g (u) = 1 + c0 u: the parabolic offset of a Hann peak at 0.25 bins is close to 0.25.
        const PeakAmplitudeCorrection linear { { 1, 0, 0, 0 } };
        analyseSpectralPeaks (frame.data(), nullptr, amplitudes.data(), nullptr, n, windows.window.data(),
                              windows.frequency.data(), windows.time.data(), work.data(), linear);
        const double offsetSquared = amplitudes[20] / hannLobe (0.25) - 1;
        EXPECT_NEAR (offsetSquared, 0.0625, 0.01);

        // A silent frame: ratios through the floored reciprocal stay finite; no peaks.
        Floats silent (size_t (n), 0.0f), frequencies (static_cast<size_t> (n));
        analyseSpectralPeaks (silent.data(), frequencies.data(), amplitudes.data(), nullptr, n, windows.window.data(),
                              windows.frequency.data(), windows.time.data(), work.data(), linear);

        for (float v : frequencies)
            EXPECT_TRUE (std::isfinite (v));

        for (float v : amplitudes)
            EXPECT_EQ (v, 0.0f);

        // An odd length is refused.
        Floats kept { 1, 2, 3 };
        analyseSpectralPeaks (kept.data(), nullptr, amplitudes.data(), nullptr, 3, windows.window.data(),
                              windows.frequency.data(), windows.time.data(), work.data(), linear);
        EXPECT_EQ (kept, (Floats { 1, 2, 3 }));
    }
}
