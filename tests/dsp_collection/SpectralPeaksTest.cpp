#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "dsp_collection/analysis/SpectralPeaks.h"
#include "dsp_collection/ReferenceConstants.h"

namespace
{
    using ReferenceConstants::pi;
    using namespace DspCollection;
    using Floats = std::vector<float>;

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

    /** Magnitude of the spectrum of the 17 window samples w[k (n / 16)] at an offset of d bins
        of the n-point analysis (d / 16 cycles per tap), in long double. */
    long double tapSpectrum (const Floats& window, int n, long double d)
    {
        std::complex<long double> sum = 0;

        for (int k = 0; k <= 16; ++k)
            sum += (long double) window[size_t (k * (n / 16))] * std::polar (1.0L, -2 * (long double) pi * k * d / 16);

        return std::abs (sum);
    }

    TEST (SpectralPeaksTest, PreparedWindowsAndMainLobeCorrection)
    {
        const int n = 256;
        const HannWindows expected (n);
        Floats window (size_t (n) + 1), frequency (window.size()), time (window.size());

        // An unscaled Hann window: the preparation scales it to unit sum.
        for (int i = 0; i <= n; ++i)
            window[size_t (i)] = float (3 - 3 * std::cos (2 * pi * i / n));

        PeakAmplitudeCorrection correction {};
        prepareAnalysisWindow (window.data(), frequency.data(), time.data(), correction, n);
        const double frequencyScale = 1.0 / (double (n) * n);

        for (int i = 0; i < n; ++i)
        {
            EXPECT_NEAR (window[size_t (i)], expected.window[size_t (i)], 1e-6 * expected.window[size_t (n / 2)]) << i;
            EXPECT_NEAR (frequency[size_t (i)], expected.frequency[size_t (i)], 5e-5 * frequencyScale) << i;
            EXPECT_NEAR (time[size_t (i)], expected.time[size_t (i)], 1e-6 * expected.window[size_t (n / 2)]) << i;
        }

        EXPECT_FLOAT_EQ (time[size_t (n)], 0.5f);

        // g (d^2) is the lobe's peak over its value d bins off centre.
        for (double d = 0; d <= 1.0; d += 0.0625)
        {
            const double u = d * d;
            const double g = (((correction.c[3] * u + correction.c[2]) * u + correction.c[1]) * u + correction.c[0]) * u + 1;
            const double reference = double (tapSpectrum (window, n, 0) / tapSpectrum (window, n, d));
            EXPECT_NEAR (g, reference, 1e-4 * reference) << d;
        }

        // With the prepared windows, sinusoids between bins come out at their own amplitude,
        // whether the offset comes from the reassigned frequency or from the log parabola.
        for (const double bin : { 12.0, 12.2, 40.5, 77.8 })
        {
            const double amplitude = 0.6;
            Floats frame (static_cast<size_t> (n)), copy, frequencies (frame.size()), amplitudes (frame.size() / 2);
            Floats plainAmplitudes (amplitudes.size()), work (frame.size());

            for (int t = 0; t < n; ++t)
                frame[size_t (t)] = float (amplitude * std::cos (2 * pi * bin / n * t + 1.1));

            copy = frame;
            analyseSpectralPeaks (frame.data(), frequencies.data(), amplitudes.data(), nullptr, n, window.data(),
                                  frequency.data(), time.data(), work.data(), correction);
            analyseSpectralPeaks (copy.data(), nullptr, plainAmplitudes.data(), nullptr, n, window.data(),
                                  frequency.data(), time.data(), work.data(), correction);
            const size_t peak = size_t (std::lround (bin));
            EXPECT_NEAR (amplitudes[peak], amplitude, 0.001 * amplitude) << bin;
            EXPECT_NEAR (plainAmplitudes[peak], amplitude, 0.01 * amplitude) << bin;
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

    }

    /** Arrays for the routines at every length up to spectralPeaksLongest, filled with a pattern
        that any write would disturb. */
    struct SpectralPeaksSentinels
    {
        static constexpr int spectralPeaksLongest = 33;

        SpectralPeaksSentinels()
        {
            for (Floats* a : { &frame, &frequencies, &amplitudes, &times, &work, &window, &frequencyWindow, &timeWindow })
                for (size_t i = 0; i < a->size(); ++i)
                    (*a)[i] = 0.25f + float (i % 7);
        }

        Floats frame = Floats (spectralPeaksLongest), frequencies = frame, amplitudes = frame, times = frame, work = frame;
        Floats window = frame, frequencyWindow = frame, timeWindow = frame;
    };

    TEST (SpectralPeaksTest, FrameLengthsTheRealFFTDoesNotTakeAreRefusedBeforeAnyWrite)
    {
        const SpectralPeaksSentinels given;
        const PeakAmplitudeCorrection correction { { 1, 0, 0, 0 } };

        // Without a transform there are no bins: neither the copies for reassignment nor the
        // windowing of the frame may happen.
        for (const int n : { -2, 0, 1, 3, 6, 12, 24 })
        {
            SCOPED_TRACE (n);
            SpectralPeaksSentinels a = given;
            analyseSpectralPeaks (a.frame.data(), a.frequencies.data(), a.amplitudes.data(), a.times.data(), n,
                                  a.window.data(), a.frequencyWindow.data(), a.timeWindow.data(), a.work.data(), correction);
            EXPECT_EQ (a.frame, given.frame);
            EXPECT_EQ (a.frequencies, given.frequencies);
            EXPECT_EQ (a.amplitudes, given.amplitudes);
            EXPECT_EQ (a.times, given.times);
            EXPECT_EQ (a.work, given.work);
        }

        // The shortest frames the transform takes are analysed: the DC value and the last bin.
        for (const int n : { 2, 4 })
        {
            SCOPED_TRACE (n);
            SpectralPeaksSentinels a = given;
            analyseSpectralPeaks (a.frame.data(), nullptr, a.amplitudes.data(), nullptr, n, a.window.data(),
                                  a.frequencyWindow.data(), a.timeWindow.data(), a.work.data(), correction);
            double dc = 0;

            for (int i = 0; i < n; ++i)
                dc += double (given.frame[size_t (i)]) * given.window[size_t (i)];

            EXPECT_EQ (a.amplitudes[size_t (n / 2 - 1)], 0.0f);

            if (n > 2)
            {
                EXPECT_FLOAT_EQ (a.amplitudes[0], float (dc));
            }

            EXPECT_EQ (a.amplitudes[size_t (n / 2)], given.amplitudes[size_t (n / 2)]);
        }
    }

    TEST (SpectralPeaksTest, WindowsTooShortForTheLobeTapsAreRefusedBeforeAnyWrite)
    {
        // The 17 taps lie n / 16 samples apart: below 16 they would all be the first sample.
        const SpectralPeaksSentinels given;
        const PeakAmplitudeCorrection untouched { { 5, 6, 7, 8 } };

        for (const int n : { -1, 0, 1, 8, 15 })
        {
            SCOPED_TRACE (n);
            SpectralPeaksSentinels a = given;
            PeakAmplitudeCorrection correction = untouched;
            prepareAnalysisWindow (a.window.data(), a.frequencyWindow.data(), a.timeWindow.data(), correction, n);
            EXPECT_EQ (a.window, given.window);
            EXPECT_EQ (a.frequencyWindow, given.frequencyWindow);
            EXPECT_EQ (a.timeWindow, given.timeWindow);
            EXPECT_EQ (std::vector<float> (correction.c, correction.c + 4), std::vector<float> (untouched.c, untouched.c + 4));
        }

        // From 16 on, also where n is no multiple of 16 and the taps stop short of the end, the
        // correction follows the spectrum of the taps it gathered.
        for (const int n : { 16, 24 })
        {
            SCOPED_TRACE (n);
            Floats window (size_t (n) + 1), frequency (window.size()), time (window.size());

            for (int i = 0; i <= n; ++i)
                window[size_t (i)] = float (0.5 - 0.5 * std::cos (2 * pi * i / n));

            PeakAmplitudeCorrection correction {};
            prepareAnalysisWindow (window.data(), frequency.data(), time.data(), correction, n);

            for (const double d : { 0.25, 0.5, 0.75 })
            {
                const double u = d * d;
                const double g = (((correction.c[3] * u + correction.c[2]) * u + correction.c[1]) * u + correction.c[0]) * u + 1;
                const double reference = double (tapSpectrum (window, n, 0) / tapSpectrum (window, n, d));
                EXPECT_NEAR (g, reference, 1e-3 * reference) << d;
            }
        }
    }
}
