#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "dsp_collection/AliasShare.h"
#include "dsp_collection/SineFit.h"
#include "dsp_collection/synthesis/PhaseModScaler.h"
#include "dsp_collection/synthesis/RampOscillator.h"
#include "dsp_collection/synthesis/SawPulseOscillator.h"
#include "dsp_collection/synthesis/SineOperator.h"

namespace
{
    using namespace DspCollection;

    constexpr double cycle = 4294967296.0;

    /** The increment a fixed pitch settles on: 2^32 f/sr rounded to float, then truncated. */
    std::uint32_t settledIncrement (float f, float sr)
    {
        return std::uint32_t (float (4294967296.0f * f / sr));
    }

    TEST (PhaseOscillatorsTest, SineOperatorPlaysTheTableCosineAtItsAmplitude)
    {
        const float sr = 48000, f = 1000;
        SineOperator op (f, f, sr);
        const std::vector<std::int32_t> zeros (2000, 0);
        std::vector<float> out (2000);

        // A one-sample block with s = 1 reaches the targets; a reset then starts at phase 0.
        op.process (out.data(), 1, 1.0f, 0.0f, 0.5f, 0.0f, zeros.data(), false);
        op.setResetPhase (0.0f);
        op.process (out.data(), 2000, 0.0f, 0.0f, 0.5f, 0.0f, zeros.data(), false);

        const std::uint32_t increment = settledIncrement (f, sr);

        for (int i = 0; i < 2000; ++i)
        {
            const double phase = 2 * M_PI * double (std::uint32_t (increment * std::uint32_t (i))) / cycle;
            // 16383 at full scale times 4095/2^26; the table steps by 2^17 phase units.
            ASSERT_NEAR (out[size_t (i)], 0.5 * 0.99969 * std::cos (phase), 2e-4) << i;
        }

        // add = true adds onto the buffer.
        std::vector<float> sum (100, 1.0f), alone (100);
        SineOperator a (f, f, sr), b (f, f, sr);
        a.process (sum.data(), 100, 0.01f, 0.0f, 0.5f, 0.0f, zeros.data(), true);
        b.process (alone.data(), 100, 0.01f, 0.0f, 0.5f, 0.0f, zeros.data(), false);

        for (int i = 0; i < 100; ++i)
            ASSERT_FLOAT_EQ (sum[size_t (i)], 1.0f + alone[size_t (i)]);
    }

    TEST (PhaseOscillatorsTest, SineOperatorFeedbackBendsTheWaveTowardASawtooth)
    {
        // Feedback adds the last value to the phase: the waveform's second harmonic grows.
        const float sr = 48000, f = 480;
        const std::vector<std::int32_t> zeros (4800, 0);
        double secondHarmonic[2] = {};

        for (int withFeedback = 0; withFeedback < 2; ++withFeedback)
        {
            SineOperator op (f, f, sr);
            std::vector<float> out (4800);
            op.process (out.data(), 1, 1.0f, 0.0f, 1.0f, float (withFeedback), zeros.data(), false);
            op.process (out.data(), 4800, 0.0f, 0.0f, 1.0f, float (withFeedback), zeros.data(), false);
            secondHarmonic[withFeedback] = std::abs (SineFit::complexAmplitude (out, 0, 4800, 2 * f / sr));
        }

        EXPECT_LT (secondHarmonic[0], 1e-3);
        EXPECT_GT (secondHarmonic[1], 0.05);
    }

    TEST (PhaseOscillatorsTest, SineOperatorPhaseOutputScalesAndWraps)
    {
        const float sr = 48000, f = 1000;
        const std::vector<std::int32_t> zeros (256, 0);
        std::vector<std::int32_t> out (256);

        // Amplitude 1/64: table value times (2^31 - 128)/64 >> 10, no wrapping yet.
        SineOperator quiet (f, f, sr);
        quiet.processPhase (out.data(), 1, 1.0f, 0.0f, 1.0f / 64, 0.0f, zeros.data(), false);
        quiet.setResetPhase (0.0f);
        quiet.processPhase (out.data(), 256, 0.0f, 0.0f, 1.0f / 64, 0.0f, zeros.data(), false);
        const double scale = std::trunc (2147483520.0 / 64) / 1024;

        for (int i = 0; i < 256; ++i)
        {
            const double phase = 2 * M_PI * double (std::uint32_t (settledIncrement (f, sr) * std::uint32_t (i))) / cycle;
            ASSERT_NEAR (out[size_t (i)], 16383 * std::cos (phase) * scale, 4 * scale) << i;
        }

        // Full amplitude wraps modulo 2^32 without fault; an amplitude at or below 0 settles on 0.
        SineOperator loud (f, f, sr);
        loud.processPhase (out.data(), 256, 1.0f / 256, 0.0f, 1.0f, 0.0f, zeros.data(), false);
        loud.processPhase (out.data(), 1, 1.0f, 0.0f, -0.5f, 0.0f, zeros.data(), false);
        loud.processPhase (out.data(), 256, 0.0f, 0.0f, -0.5f, 0.0f, zeros.data(), false);

        for (std::int32_t v : out)
            ASSERT_EQ (v, 0);
    }

    /** The saw's sequence before its output filter: y = (out + 0.5384615 out1)/7.164020e-10. */
    std::vector<double> unfiltered (const std::vector<float>& out, double gain)
    {
        std::vector<double> raw (out.size());

        for (size_t i = 1; i < out.size(); ++i)
            raw[i] = (double (out[i]) + 0.5384615 * out[i - 1]) / gain;

        return raw;
    }

    TEST (PhaseOscillatorsTest, SawIsThePhaseWithItsEdgeTakenOffAroundTheJump)
    {
        const float sr = 48000, f = 3000;
        SawPulseOscillator saw (f, f, sr);
        const int n = 2000;
        const std::vector<std::int32_t> zeros (n, 0);
        std::vector<float> out (n);
        saw.process (out.data(), 1, 1.0f, 0.0f, 0.0f, zeros.data());
        saw.setResetPhase (0.0f);
        saw.process (out.data(), n, 0.0f, 0.0f, 0.0f, zeros.data());

        const auto raw = unfiltered (out, 7.164020e-10);
        const std::uint32_t increment = settledIncrement (f, sr);
        int lowered = 0, raised = 0;

        for (int i = 1; i < n; ++i)
        {
            const auto phase = std::int32_t (std::uint32_t (increment * std::uint32_t (i)));
            const double before = (2147483648.0 - phase) / increment, after = (phase + 2147483648.0) / increment;
            const double value = raw[size_t (i)];

            // Within two samples of the jump the value moves toward the jump's middle.
            if (phase >= 0 && before < 2)
            {
                EXPECT_LE (value, phase + 1e3) << i;
                EXPECT_GE (value, -1e3) << i;
                lowered += value < phase - 1e5;
            }
            else if (phase < 0 && after < 2)
            {
                EXPECT_GE (value, phase - 1e3) << i;
                EXPECT_LE (value, 1e3) << i;
                raised += value > phase + 1e5;
            }
            else
            {
                ASSERT_NEAR (value, phase, 2e-6 * 2147483648.0) << i;
            }
        }

        EXPECT_GT (lowered, 0);
        EXPECT_GT (raised, 0);
    }

    using AliasMeasurement::aliasShare;

    TEST (PhaseOscillatorsTest, SawAliasesFarLessThanTheNaivePhase)
    {
        // Whole cycles in 4096 samples, so every alias lands between the harmonics.
        const int n = 4096;

        for (const int cycles : { 97, 301 })
        {
            SCOPED_TRACE (cycles);
            const float sr = 48000, f = float (cycles) * sr / n;
            SawPulseOscillator saw (f, f, sr);
            const std::vector<std::int32_t> zeros (n, 0);
            std::vector<float> out (n);
            saw.process (out.data(), 1, 1.0f, 0.0f, 0.0f, zeros.data());
            saw.process (out.data(), n, 0.0f, 0.0f, 0.0f, zeros.data());

            std::vector<double> corrected (out.begin(), out.end()), naive (static_cast<size_t> (n));

            for (int i = 0; i < n; ++i)
                naive[size_t (i)] = std::remainder (double (i) * cycles / n, 1.0);

            EXPECT_GT (aliasShare (naive, cycles) / aliasShare (corrected, cycles), 8.0);
        }
    }

    TEST (PhaseOscillatorsTest, PulseWidthSetsTheDutyCycle)
    {
        // Two sawtooths 2 offset apart sum to levels 1 - w (a share w of the cycle) and -w:
        // a pulse of zero mean and RMS sqrt (w (1 - w)); widths at or below 0 cancel to nothing.
        // 701 Hz: the phase never lands exactly on a jump, where both sawtooths would sit at
        // their lowest value at once.
        const float sr = 48000, f = 701;
        const int n = 6400;
        const std::vector<std::int32_t> zeros (n, 0);

        for (const float width : { 0.5f, 0.25f, 0.0f, -1.0f })
        {
            SCOPED_TRACE (width);
            SawPulseOscillator pulse (f, f, sr);
            pulse.setPulseMode (1);
            std::vector<float> out (n);
            pulse.process (out.data(), 1, 1.0f, 0.0f, width, zeros.data());
            pulse.process (out.data(), n, 0.0f, 0.0f, width, zeros.data());

            const double w = std::max (0.0f, width);
            double sum = 0, energy = 0;
            int high = 0;

            for (int i = 64; i < n; ++i)
            {
                sum += out[size_t (i)];
                energy += double (out[size_t (i)]) * out[size_t (i)];
                high += out[size_t (i)] > 0.01f;
            }

            EXPECT_NEAR (sum / (n - 64), 0.0, 0.01);
            EXPECT_NEAR (std::sqrt (energy / (n - 64)), std::sqrt (w * (1 - w)), w > 0 ? 0.03 : 1e-3);
            EXPECT_NEAR (double (high) / (n - 64), w, 0.03);
        }
    }

    TEST (PhaseOscillatorsTest, RampRunsAtItsFrequencyInBothModes)
    {
        const float sr = 48000;
        const int n = 48000;
        const std::vector<std::int32_t> zeros (n, 0);

        for (const float f : { 1.0f, 1000.0f })
        {
            SCOPED_TRACE (f);
            RampOscillator ramp (f, f, sr);
            EXPECT_EQ (ramp.isLowRate(), f == 1.0f);   // 1 is not above 0.0038 48000 = 182.4
            std::vector<float> out (n);
            ramp.process (out.data(), 1, 1.0f, 0.5f, zeros.data());
            ramp.setResetPhase (0.0f);
            ramp.process (out.data(), n, 0.0f, 0.5f, zeros.data());

            // A naive ramp from -1 to 1, wrapping once per cycle. In low-rate mode the increment
            // carries 8 more fractional bits, dropped as it is added.
            EXPECT_EQ (out[0], 0.0f);
            const bool lowRate = f == 1.0f;
            const float fine = float (4294967296.0f * f / sr) * (lowRate ? 256.0f : 1.0f);
            const std::uint32_t step = std::uint32_t (fine) >> (lowRate ? 8 : 0);
            EXPECT_NEAR (double (step) / cycle, f / sr, lowRate ? 1e-9 : 1e-12);

            for (int i = 0; i < n; i += 97)
                ASSERT_EQ (out[size_t (i)], float (std::int32_t (step * std::uint32_t (i))) * 4.656613e-10f) << i;
        }
    }

    TEST (PhaseOscillatorsTest, PhaseModScalerIsABilinearLowpassToPhaseUnits)
    {
        const float sr = 48000, cutoff = 1000;
        const int n = 48000;

        // At DC, x gives 2^34 x phase units (x = 1/64: 2^28).
        {
            PhaseModScaler scaler (sr, cutoff);
            const std::vector<float> in (4800, 1.0f / 64);
            std::vector<std::int32_t> out (4800);
            scaler.process (in.data(), out.data(), 1, 1.0f, 1.0f);
            scaler.process (in.data(), out.data(), 4800, 0.0f, 1.0f);
            EXPECT_NEAR (out.back(), 268435456.0, 64.0);
        }

        // The bilinear one-pole: |H| = 1/sqrt (1 + (tan (pi f/sr)/tan (pi fc/sr))^2).
        for (const double f : { 200.0, 1000.0, 5000.0 })
        {
            SCOPED_TRACE (f);
            PhaseModScaler scaler (sr, cutoff);
            const auto in = SineFit::sine (n, f / sr, 1.0 / 64);
            std::vector<std::int32_t> phases (static_cast<size_t> (n));
            scaler.process (in.data(), phases.data(), 1, 1.0f, 1.0f);
            scaler.process (in.data() + 1, phases.data() + 1, n - 1, 0.0f, 1.0f);

            std::vector<double> out (phases.begin(), phases.end());
            const double ratio = std::tan (M_PI * f / sr) / std::tan (M_PI * cutoff / sr);
            const double expected = 268435456.0 / std::sqrt (1 + ratio * ratio);
            EXPECT_NEAR (std::abs (SineFit::complexAmplitude (out, 24000, 24000, f / sr)), expected, 1e-3 * expected);
        }

        // Offsets wrap modulo one cycle at any size: at DC, x still gives 2^34 x modulo 2^32,
        // also beyond the 8 cycles (x = 2) of a rounded value that fits 32 bits.
        for (const double x : { 2.0 + 1.0 / 64, -3.0 - 3.0 / 16, 40.0 + 5.0 / 64, 1000.0 + 3.0 / 16 })
        {
            SCOPED_TRACE (x);
            PhaseModScaler scaler (sr, cutoff);
            const std::vector<float> in (4800, float (x));
            std::vector<std::int32_t> out (4800);
            scaler.process (in.data(), out.data(), 1, 1.0f, 1.0f);
            scaler.process (in.data(), out.data(), 4800, 0.0f, 1.0f);

            // The settled offset against x 2^34 modulo 2^32, as the distance around the cycle;
            // the filter state is a float, good to about 2^-20 of the offset.
            const double offset = x * 17179869184.0;
            const double distance = std::remainder (double (out.back()) - offset, cycle);
            EXPECT_LT (std::abs (distance), 64.0 + std::abs (offset) / 1048576.0) << out.back();
        }

        // A count of 0 leaves the gain where it was: the next block starts from gain 0.
        PhaseModScaler a (sr, cutoff), b (sr, cutoff);
        const std::vector<float> in (16, 1.0f / 64);
        std::vector<std::int32_t> outA (16), outB (16);
        a.process (in.data(), outA.data(), 0, 1.0f, 1.0f);
        a.process (in.data(), outA.data(), 16, 1.0f / 16, 1.0f);
        b.process (in.data(), outB.data(), 16, 1.0f / 16, 1.0f);
        EXPECT_EQ (outA, outB);
    }
}
