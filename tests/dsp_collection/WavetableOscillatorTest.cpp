#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "dsp_collection/synthesis/WavetableOscillator.h"

namespace
{
    using namespace DspCollection;

    /** |X[k]| of the first n values of frame by a direct sum in double. */
    double binMagnitude (const float* frame, int n, int k)
    {
        std::complex<double> sum = 0.0;

        for (int j = 0; j < n; ++j)
            sum += double (frame[j]) * std::polar (1.0, -2.0 * M_PI * double ((long long) j * k % n) / n);

        return std::abs (sum);
    }

    /** The highest harmonic present in a frame (relative level above 1e-4). */
    int highestHarmonic (const float* frame, int n)
    {
        const double reference = binMagnitude (frame, n, 1);

        for (int k = n / 2; k > 0; --k)
            if (binMagnitude (frame, n, k) > 1e-4 * reference)
                return k;

        return 0;
    }

    /** Reads the oscillator at one phase: a one-sample block after a reset to phase 0, with the
        phase given as modulation. */
    float wavetableOscillatorValueAt (WavetableOscillator& oscillator, std::uint32_t phase, float pitch, float framePosition)
    {
        const auto offset = static_cast<std::int32_t> (phase);
        float out = 0;
        oscillator.setResetPhase (0.0f);
        oscillator.process (&out, 1, 1.0f, pitch, 0.0f, framePosition, &offset);
        return out;
    }

    /** Linear interpolation of a frame of n + 1 samples at phase (2^32 per cycle). */
    double interpolate (const float* frame, int n, std::uint32_t phase)
    {
        const double position = double (phase) / 4294967296.0 * n;
        const int j = int (position);
        return frame[j] + (position - j) * (frame[j + 1] - frame[j]);
    }

    TEST (WavetableOscillatorTest, LevelsKeepTheHarmonicsBelowTheGuardFrequency)
    {
        const float sr = 48000, fLow = 20, fHigh = 20000;
        WavetableOscillator oscillator (2048, 2, fLow, fHigh, sr);
        const int n = oscillator.getCycleLength();
        ASSERT_EQ (n, 2048);
        ASSERT_EQ (oscillator.getLevelCount(), 14);
        ASSERT_EQ (oscillator.getFrameCount(), 2);

        std::vector<float> spectrum (size_t (n - 2), 0.0f);

        for (size_t i = 0; i < spectrum.size(); i += 2)
            spectrum[i] = 1.0f;   // every harmonic, cosine phase

        oscillator.setFrame (spectrum.data(), 0);
        const float* level0 = oscillator.getFrame (0, 0);
        EXPECT_EQ (highestHarmonic (level0, n), 767);
        EXPECT_EQ (level0[n], level0[0]);

        double energy = 0;

        for (int j = 0; j <= n; ++j)
            energy += double (level0[j]) * level0[j];

        EXPECT_NEAR (std::sqrt (energy / (n + 1)), 0.5, 1e-5);

        // Every level serves an equal share of the pitch range above the level split, and the
        // aliases of its top harmonic at its top pitch fold back above the guard frequency.
        const double t = std::max (double (sr) / n, double (fLow));
        const double split = std::log (t / fLow) / std::log (double (fHigh) / fLow);
        int previous = n;

        for (int level = 0; level < oscillator.getLevelCount(); ++level)
        {
            const int top = highestHarmonic (oscillator.getFrame (level, 0), n);
            const double topPitch = split + (1 - split) * (level + 1) / oscillator.getLevelCount();
            const double topFrequency = fLow * std::pow (double (fHigh) / fLow, topPitch);
            EXPECT_GT (sr - top * topFrequency, 18000 * 0.999) << level;
            EXPECT_LE (top, previous);
            previous = top;
        }

        // The second frame was never set: silent.
        for (int j = 0; j <= n; ++j)
            ASSERT_EQ (oscillator.getFrame (0, 1)[j], 0.0f);
    }

    TEST (WavetableOscillatorTest, PlaysAFrameAtItsFrequencyAndMorphsBetweenFrames)
    {
        const float sr = 48000, f = 480;   // a cycle of exactly 100 samples (up to truncation)
        WavetableOscillator oscillator (256, 2, f, f, sr);
        const int n = oscillator.getCycleLength();
        std::vector<float> first (size_t (n - 2), 0.0f), second (size_t (n - 2), 0.0f);
        first[0] = 1.0f;    // harmonic 1, cosine
        second[3] = 1.0f;   // harmonic 2, imaginary part
        oscillator.setFrame (first.data(), 0);
        oscillator.setFrame (second.data(), 1);

        // A one-sample block with s = 1 reaches the targets; a reset then starts at phase 0.
        const std::vector<std::int32_t> zeros (1000, 0);
        std::vector<float> out (1000);
        oscillator.process (out.data(), 1, 1.0f, 0.3f, 0.0f, 0.5f, zeros.data());
        oscillator.setResetPhase (0.0f);
        oscillator.process (out.data(), 1000, 0.0f, 0.3f, 0.0f, 0.5f, zeros.data());

        // Each frame has an RMS of 0.5 over its n + 1 samples, the repeated first one included.
        const double cosineAmplitude = 0.5 * std::sqrt ((n + 1) / (n / 2 + 1.0));
        const double sineAmplitude = 0.5 * std::sqrt ((n + 1) / (n / 2.0));
        const double increment = std::trunc (double (float (4294967296.0f * f / sr)));

        for (int i = 0; i < 1000; ++i)
        {
            const double phase = 2 * M_PI * increment * i / 4294967296.0;
            // Frame 1 carries the sign of the inverse transform's sine term.
            const double expected = 0.5 * (cosineAmplitude * std::cos (phase) - sineAmplitude * std::sin (2 * phase));
            ASSERT_NEAR (out[size_t (i)], expected, 2e-4) << i;
        }
    }

    TEST (WavetableOscillatorTest, PitchChoosesTheLevelAndFramePositionTheFrames)
    {
        WavetableOscillator oscillator (64, 3, 20, 20000, 48000);
        const int n = oscillator.getCycleLength(), m = oscillator.getLevelCount();
        ASSERT_GT (m, 1);

        for (int k = 0; k < 3; ++k)
        {
            std::vector<float> spectrum (size_t (n - 2), 0.0f);

            for (size_t i = 0; i < spectrum.size(); i += 2)
                spectrum[i] = float (k + 1) / float (i + 2);

            oscillator.setFrame (spectrum.data(), k);
        }

        const std::uint32_t phase = 0x12345678u;

        // Pitch 1 reads the top level; pitch 0 level 0. Frame position 0 reads frame 0 alone.
        EXPECT_NEAR (wavetableOscillatorValueAt (oscillator, phase, 1.0f, 0.0f), interpolate (oscillator.getFrame (m - 1, 0), n, phase), 1e-6);
        EXPECT_NEAR (wavetableOscillatorValueAt (oscillator, phase, 0.0f, 0.0f), interpolate (oscillator.getFrame (0, 0), n, phase), 1e-6);

        // Frame position 1 reads frames F - 2 and F - 1, just short of the last.
        const double last = interpolate (oscillator.getFrame (0, 2), n, phase);
        const double beforeLast = interpolate (oscillator.getFrame (0, 1), n, phase);
        wavetableOscillatorValueAt (oscillator, phase, 0.0f, 1.0f);   // the frame glide reaches its target
        const double value = wavetableOscillatorValueAt (oscillator, phase, 0.0f, 1.0f);
        EXPECT_NEAR (value, last, 1e-5 * std::fabs (last - beforeLast) + 1e-6);
    }

    TEST (WavetableOscillatorTest, AGlideFractionBeyondTheBlockStaysWithinTheFrames)
    {
        // s = 3 over a block of 1000 would carry the frame position 3000 times past the last
        // frame; it stops at the last frame instead of reading beyond the table.
        WavetableOscillator oscillator (64, 4, 20, 20000, 48000);
        std::vector<float> spectrum (62, 0.0f);
        spectrum[0] = 1.0f;

        for (int k = 0; k < 4; ++k)
            oscillator.setFrame (spectrum.data(), k);

        std::vector<float> out (1000);
        const std::vector<std::int32_t> zeros (1000, 0);
        oscillator.process (out.data(), 1000, 3.0f, 0.5f, 0.0f, 1.0f, zeros.data());

        for (float v : out)
            ASSERT_LE (std::fabs (v), 0.75f);

        // Back toward frame 0, overshooting below it just as far.
        oscillator.process (out.data(), 1000, 3.0f, 0.5f, 0.0f, 0.0f, zeros.data());

        for (float v : out)
            ASSERT_LE (std::fabs (v), 0.75f);
    }

    TEST (WavetableOscillatorTest, EqualFrequenciesGiveOneLevelAndAFixedPitch)
    {
        WavetableOscillator oscillator (64, 2, 1000, 1000, 48000);
        EXPECT_EQ (oscillator.getLevelCount(), 1);
        std::vector<float> spectrum (62, 0.0f);
        spectrum[0] = 1.0f;
        oscillator.setFrame (spectrum.data(), 0);

        std::vector<float> low (64), high (64);
        const std::vector<std::int32_t> zeros (64, 0);

        for (auto* out : { &low, &high })
        {
            WavetableOscillator player (64, 2, 1000, 1000, 48000);
            player.setFrame (spectrum.data(), 0);
            player.process (out->data(), 64, 1.0f / 64, out == &low ? 0.0f : 1.0f, 0.0f, 0.0f, zeros.data());
        }

        EXPECT_EQ (low, high);
    }

    TEST (WavetableOscillatorTest, SilentSpectraAndOutOfRangeFramesAreHarmless)
    {
        WavetableOscillator oscillator (32, 2, 20, 20000, 48000);
        std::vector<float> spectrum (30, 0.0f);
        oscillator.setFrame (spectrum.data(), 0);
        spectrum[0] = 1.0f;
        oscillator.setFrame (spectrum.data(), -1);
        oscillator.setFrame (spectrum.data(), 2);

        for (int level = 0; level < oscillator.getLevelCount(); ++level)
            for (int k = 0; k < 2; ++k)
                for (int j = 0; j <= 32; ++j)
                    ASSERT_EQ (oscillator.getFrame (level, k)[j], 0.0f);
    }

    TEST (WavetableOscillatorTest, ATableTooLargeFallsBackToASilentMinimum)
    {
        // (2^30 + 1) 65536 M floats overflow a 32-bit count many times over; a request beyond
        // the largest transform finds no cycle length at all.
        for (const int requested : { 1 << 30, (1 << 30) + 1, 1 << 20 })
        {
            SCOPED_TRACE (requested);
            WavetableOscillator oscillator (requested, 65536, 20, 20000, 48000);
            EXPECT_EQ (oscillator.getCycleLength(), 4);
            EXPECT_EQ (oscillator.getFrameCount(), 2);
            EXPECT_EQ (oscillator.getLevelCount(), 1);

            const float spectrum[2] = { 1.0f, 0.0f };
            oscillator.setFrame (spectrum, 1);
            std::vector<float> out (16, 9.0f);
            const std::vector<std::int32_t> modulation (16, 123456789);
            oscillator.process (out.data(), 16, 0.1f, 0.5f, 0.0f, 1.0f, modulation.data());

            for (float v : out)
                ASSERT_EQ (v, 0.0f);
        }
    }
}
