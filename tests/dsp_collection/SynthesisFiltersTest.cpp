/*
 * Checks the synthesis blocks by their steady-state behaviour: DC gains from constant inputs,
 * amplitudes and phases from fitted sines, and short impulses where the first samples matter. Most
 * process calls take a glide step and a target; a one-sample call with step 1 puts a parameter on
 * its target, and later calls with step 0 hold it there. Sines are measured over the later half of
 * the run, after the start-up transient. The last test feeds an impulse followed by silence
 * through the blocks and looks for subnormal output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "dsp_collection/SineFit.h"
#include "dsp_collection/synthesis/FractionalDelay.h"
#include "dsp_collection/synthesis/GainStage.h"
#include "dsp_collection/synthesis/LadderFilter.h"
#include "dsp_collection/synthesis/OnePoleFilter.h"
#include "dsp_collection/synthesis/PhaseSplitter.h"
#include "dsp_collection/synthesis/RingModulator.h"
#include "dsp_collection/synthesis/StateVariableFilter.h"

namespace
{
    using namespace DspCollection;

    /** The level a block settles on for a constant input: the last of many samples. */
    float settledLevel (const std::function<void (float*, int)>& process, float input)
    {
        // The signal is processed in a single call, so a caller that passes a step of 1/n spreads
        // its glide over the whole run and reaches the target at the end.
        std::vector<float> x (48000, input);
        process (x.data(), 48000);
        return x.back();
    }

    TEST (SynthesisFiltersTest, StateVariableOutputsHaveTheirGainsAtDc)
    {
        // The limited variant has its own DC gains: half the plain ones for lowpass and notch, and
        // 0.35 instead of 1 for peak.
        const struct { int mode; float plain; float limited; } cases[] = {
            { StateVariableFilter::lowpass, 1.0f, 0.5f },
            { StateVariableFilter::bandpass, 0.0f, 0.0f },
            { StateVariableFilter::highpass, 0.0f, 0.0f },
            { StateVariableFilter::peak, 1.0f, 0.35f },
            { StateVariableFilter::notch, 1.0f, 0.5f }
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.mode);
            // Two separate filters, since each process call changes the filter's state and glides.
            StateVariableFilter plain (48000, 20), limited (48000, 20);
            plain.setMode (c.mode);
            limited.setMode (c.mode);
            EXPECT_NEAR (settledLevel ([&] (float* x, int n) { plain.process (x, n, 1.0f / n, 0.3f, 0.5f); }, 1.0f), c.plain, 1e-4);
            EXPECT_NEAR (settledLevel ([&] (float* x, int n) { limited.processLimited (x, n, 1.0f / n, 0.3f, 0.5f); }, 1.0f), c.limited, 1e-4);
        }
    }

    TEST (SynthesisFiltersTest, StateVariableLowpassFallsAboveItsCutoff)
    {
        // Cutoff 0 stands for fLow: well above it the lowpass loses 12 dB per octave.
        const float sr = 48000, fLow = 500;
        double levels[2] = {};

        for (int octave = 0; octave < 2; ++octave)
        {
            StateVariableFilter filter (sr, fLow);
            // 4000 and 8000 Hz are 8 and 16 times the cutoff, far enough up the slope for one
            // octave to cost close to 12 dB.
            const double f = 4000.0 * (1 << octave);
            auto x = SineFit::sine (48000, f / sr);
            filter.process (x.data(), 1, 1.0f, 0.0f, 0.0f);   // the glide reaches its target
            filter.process (x.data() + 1, 47999, 0.0f, 0.0f, 0.0f);
            // The last 24000 samples hold a whole number of periods, 2000 and 4000, so the fit is
            // not disturbed by a partial cycle.
            levels[octave] = std::abs (SineFit::complexAmplitude (x, 24000, 24000, f / sr));
        }

        EXPECT_LT (levels[0], 0.1);
        EXPECT_NEAR (20 * std::log10 (levels[0] / levels[1]), 12.0, 1.5);
    }

    TEST (SynthesisFiltersTest, StateVariableModeOutsideTheFiveLeavesBufferAndGlidesAlone)
    {
        const auto input = SineFit::sine (512, 0.01);
        StateVariableFilter skipped (48000, 20), fresh (48000, 20);
        // The value 5 is not one of the five modes, so both process variants must return with the
        // samples untouched.
        skipped.setMode (5);
        auto untouched = input;
        skipped.process (untouched.data(), 512, 0.5f, 1.0f, 1.0f);
        skipped.processLimited (untouched.data(), 512, 0.5f, 1.0f, 1.0f);
        EXPECT_EQ (untouched, input);

        // The skipped calls asked for targets of 1. Had they moved the glides, this filter would
        // now start from other values than the fresh one and the outputs would part.
        skipped.setMode (StateVariableFilter::bandpass);
        auto a = input, b = input;
        skipped.process (a.data(), 512, 1.0f / 512, 0.5f, 0.5f);
        fresh.setMode (StateVariableFilter::bandpass);
        fresh.process (b.data(), 512, 1.0f / 512, 0.5f, 0.5f);

        // Only the injected noise, read from other places, differs.
        for (size_t i = 0; i < 512; ++i)
            ASSERT_NEAR (a[i], b[i], 1e-9) << i;
    }

    TEST (SynthesisFiltersTest, LadderPassesDcThroughItsStagesAndFeedback)
    {
        // Each stage with its 0.3 zero passes 1.3 at DC, so the four give 1.3^4 = 2.8561; the
        // input gain 0.25 R + 0.18 and the feedback R close the loop: gain 2.8561 C/(1 + 2.8561 R).
        for (const float resonance : { 0.0f, 0.5f })
        {
            SCOPED_TRACE (resonance);
            LadderFilter ladder (48000, 20);
            // The reference repeats the resonance scaling: 0 is raised to 1e-5 before the factor
            // 1.05, and 0.5 becomes 0.525.
            const double r = std::max (1e-5, double (resonance)) * 1.05;
            // At DC the cutoff coefficient is irrelevant only through G; f = 1 at cutoff 1.
            const double f2 = 1.0, a = (1 - r) * f2, big = 0.5 * a * a + f2;
            const double g = ((0.3 * big - 0.74375) * big + 1.25) * big;
            const double feedback = (((-0.069 * g - 0.164) * g + 0.108) * g + 1.4) * r;
            // Resonance 0 leaves almost no feedback, so the gain is about 2.8561 · 0.18 = 0.514.
            // At 0.5 the feedback is about 0.693 and the gain falls to about 0.339.
            const double expected = 2.8561 * (0.25 * feedback + 0.18) / (1 + 2.8561 * feedback);
            const float x = 0.001f;   // small enough that the limiter and clipper stay idle
            const float level = settledLevel ([&] (float* io, int n)
            {
                // The first sample moves cutoff and resonance to their targets in one step; the
                // rest run with step 0, so the level settles with constant coefficients.
                ladder.process (io, 1, 1.0f, 1.0f, resonance);
                ladder.process (io + 1, n - 1, 0.0f, 1.0f, resonance);
            }, x);
            // Dividing by x turns the level into a gain, and the tolerance is relative, 0.2
            // percent of the expected value.
            EXPECT_NEAR (level / x, expected, 2e-3 * expected);
        }
    }

    TEST (SynthesisFiltersTest, OnePoleCutoffRunsFromTheLowestFrequency)
    {
        // At cutoff 0 the corner sits near fLow; DC passes the lowpass whole.
        const float sr = 48000, fLow = 1000;
        OnePoleFilter lowpass (sr, fLow), highpass (sr, fLow);
        // The test tone sits exactly on fLow, so lowpass and highpass should both show the
        // half-power level of -3.01 dB.
        auto low = SineFit::sine (48000, fLow / sr), high = low;
        lowpass.processLowpass (low.data(), 1, 1.0f, 0.0f);   // the glide reaches its target
        lowpass.processLowpass (low.data() + 1, 47999, 0.0f, 0.0f);
        highpass.processHighpass (high.data(), 1, 1.0f, 0.0f);
        highpass.processHighpass (high.data() + 1, 47999, 0.0f, 0.0f);
        // G^2 ~ pi fc/sr holds for small fc/sr only: within half a decibel at 1/48 of the rate.
        const auto decibels = [&] (const std::vector<float>& y)
        {
            return 20 * std::log10 (std::abs (SineFit::complexAmplitude (y, 24000, 24000, fLow / sr)));
        };

        EXPECT_NEAR (decibels (low), -3.01, 0.5);
        EXPECT_NEAR (decibels (high), -3.01, 0.5);

        // New filters are needed here: the ones above still hold the state left by the sine.
        OnePoleFilter dc (sr, fLow), blocked (sr, fLow);
        EXPECT_NEAR (settledLevel ([&] (float* x, int n) { dc.processLowpass (x, n, 1.0f / n, 0.5f); }, 1.0f), 1.0, 1e-5);
        EXPECT_NEAR (settledLevel ([&] (float* x, int n) { blocked.processHighpass (x, n, 1.0f / n, 0.5f); }, 1.0f), 0.0, 1e-5);
    }

    TEST (SynthesisFiltersTest, OnePoleAtTheTopIgnoresTheCutoff)
    {
        // fLow/sr at 0.495 or more fixes c at 0.99: every cutoff gives G^2 of about 0.985, the
        // same as cutoff 1 at any rate. An impulse shows G^2 as the first lowpass output.
        const struct { float fLow; float cutoff; } cases[] = {
            { 23760, 0.0f }, { 23760, 1.0f }, { 20, 1.0f }, { 1000, 1.0f }
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.fLow);
            OnePoleFilter filter (48000, c.fLow);
            // A single zero sample completes the glide without putting any signal into the filter
            // state, so the impulse that follows meets a filter at rest.
            std::vector<float> warm (1, 0.0f);
            filter.processLowpass (warm.data(), 1, 1.0f, c.cutoff);
            std::vector<float> impulse { 1.0f, 0.0f };
            filter.processLowpass (impulse.data(), 2, 0.0f, c.cutoff);
            EXPECT_NEAR (impulse[0], 0.985, 0.002);
        }
    }

    TEST (SynthesisFiltersTest, PhaseSplitterHoldsQuadratureAcrossTheAudioBand)
    {
        const float sr = 48000;

        for (const double f : { 20.0, 50.0, 200.0, 1000.0, 5000.0, 12000.0, 20000.0, 22000.0 })
        {
            SCOPED_TRACE (f);
            // A new splitter for each frequency keeps the tail of one tone out of the next
            // measurement.
            PhaseSplitter splitter;
            const int n = 96000;
            const auto x = SineFit::sine (n, f / sr);
            std::vector<float> a (static_cast<size_t> (n)), b (static_cast<size_t> (n));
            splitter.process (x.data(), a.data(), b.data(), n);

            // The first second is left for settling. The second one holds a whole number of
            // periods for each of these frequencies, since they are integers in Hz.
            const auto ca = SineFit::complexAmplitude (a, 48000, 48000, f / sr);
            const auto cb = SineFit::complexAmplitude (b, 48000, 48000, f / sr);
            // Both outputs keep unit amplitude, so the two paths may differ in phase only.
            EXPECT_NEAR (std::abs (ca), 1.0, 1e-4);
            EXPECT_NEAR (std::abs (cb), 1.0, 1e-4);
            // outA lags outB by a quarter cycle.
            EXPECT_NEAR (std::arg (cb / ca) * 180 / M_PI, 90.0, 0.02);
        }
    }

    TEST (SynthesisFiltersTest, RingModulatorSmoothsTheProductAndBlocksItsDc)
    {
        // With inB = 1: H (z) = (5/6)(1 + z^-1)/(1 + (2/3) z^-1), then 1 - k z^-1/(1 - (1 - k) z^-1).
        const float sr = 48000;
        // This must agree with the coefficient of the modulator's DC blocker. At 48000 Hz it is
        // about 0.00065, so the blocker matters at 20 Hz and hardly at 10000 Hz.
        const double k = 31.4 / sr;

        for (const double f : { 20.0, 1000.0, 10000.0 })
        {
            SCOPED_TRACE (f);
            RingModulator ring (sr);
            const int n = 96000;
            const auto a = SineFit::sine (n, f / sr);
            const std::vector<float> ones (static_cast<size_t> (n), 1.0f);
            std::vector<float> out (static_cast<size_t> (n));
            ring.process (a.data(), ones.data(), out.data(), n);

            // z1 stands for z^-1 on the unit circle. At DC it is 1: the smoothing gives (5/6) · 2
            // / (5/3) = 1 and the blocker 1 - k/k = 0.
            const auto z1 = std::polar (1.0, -2 * M_PI * f / sr);
            const auto smoothing = (5.0 / 6) * (1.0 + z1) / (1.0 + (2.0 / 3) * z1);
            const auto blocker = 1.0 - k * z1 / (1.0 - (1 - k) * z1);
            EXPECT_NEAR (std::abs (SineFit::complexAmplitude (out, 48000, 48000, f / sr)), std::abs (smoothing * blocker), 1e-4);
        }

        // Constant inputs: the product settles to 0 after the DC blocker, up to where a step of
        // the single-precision tracker falls below its rounding (k (m - h) < ulp (h)/2);
        // below 62.8 Hz k = 0.5.
        RingModulator dc (sr), slow (10);
        std::vector<float> a (48000, 0.5f), b (48000, -0.8f), out (48000);
        dc.process (a.data(), b.data(), out.data(), 48000);
        // The tolerance comes to about 3.7e-5, the offset at which the tracker stops moving.
        EXPECT_NEAR (out.back(), 0.0, 0.4 * 6e-8 / 2 / k * 2);
        slow.process (a.data(), b.data(), out.data(), 3);
        // The product is -0.4, so the first output is -0.4 · 5/12 = -0.1667; the DC tracker still
        // stands at 0 and subtracts nothing.
        EXPECT_NEAR (out[0], 0.5 * -0.8 * 5.0 / 12, 1e-6);
        // The smoothed second value is -0.6667 + 0.1111 = -0.5556. The tracker has taken half of
        // the first output, -0.0833, and subtracting it leaves -0.4722.
        EXPECT_NEAR (out[1], (1.0 - 0.5) * out[0] + (0.5 * -0.8 * 20.0 / 12 - 2.0 / 3 * (0.5 * -0.8 * 5.0 / 12)) - out[0], 1e-6);
    }

    TEST (SynthesisFiltersTest, GainLawsConvertWithoutAJumpAndGlide)
    {
        GainStage gain;
        std::vector<float> x (100, 1.0f);
        // One sample with step 1 puts the control on the target; in law 0 the control is the gain
        // itself.
        gain.process (x.data(), 1, 1.0f, 0.25f);   // law 0: c = 0.25
        EXPECT_FLOAT_EQ (gain.getControl(), 0.25f);

        gain.setLaw (7);   // clamped to law 2: c^4 = 0.25
        x.assign (100, 1.0f);
        // With step 0 the control stays where the law change put it, at 0.25^(1/4) = 0.7071, so
        // the gain of 0.25 carries on from the first sample.
        gain.process (x.data(), 100, 0.0f, 0.25f);
        EXPECT_NEAR (gain.getControl(), std::pow (0.25, 0.25), 1e-6);
        EXPECT_NEAR (x[0], 0.25, 1e-6);

        gain.setLaw (1);
        // A call with no samples still shows the control converted to the new law, 0.5 with 0.5² =
        // 0.25, and its target of 0 has no effect.
        gain.process (x.data(), 0, 0.0f, 0.0f);
        EXPECT_NEAR (gain.getControl(), 0.5, 1e-6);

        // Gain 0 in law 2 glides to the floor 0.01, a gain of 1e-8, in equal steps.
        GainStage quiet;
        quiet.setLaw (2);
        x.assign (100, 1.0f);
        quiet.process (x.data(), 100, 1.0f / 100, 0.0f);
        EXPECT_NEAR (quiet.getControl(), 0.01, 1e-6);
        // The control climbs from 0 by 0.0001 per sample, so after 50 samples it is 0.005, and law
        // 2 raises it to the fourth power.
        EXPECT_NEAR (x[49], std::pow (0.005, 4), 1e-9);
        EXPECT_NEAR (x[99], 1e-8, 1e-9);
    }

    TEST (SynthesisFiltersTest, FractionalDelayDelaysByTheRequestedTime)
    {
        // The size is a power of two strictly above the requested maximum: 128 gives 256, not 128,
        // and even 0.2 gives 2.
        EXPECT_EQ (FractionalDelay (100).getSize(), 128);
        EXPECT_EQ (FractionalDelay (128).getSize(), 256);
        EXPECT_EQ (FractionalDelay (0.2f).getSize(), 2);

        const float sr = 48000;
        const double f = 200;

        for (const float delay : { 1.0f, 10.5f, 37.25f, 99.9f })
        {
            SCOPED_TRACE (delay);
            FractionalDelay line (100);
            const int n = 9600;
            const auto x = SineFit::sine (n, f / sr);
            std::vector<float> y (static_cast<size_t> (n));
            // The first sample moves the delay to its target at once, so the measured part has a
            // constant delay.
            line.process (x.data(), y.data(), 1, 1.0f, delay);
            line.process (x.data() + 1, y.data() + 1, n - 1, 0.0f, delay);

            const auto cx = SineFit::complexAmplitude (x, 4800, 4800, f / sr);
            const auto cy = SineFit::complexAmplitude (y, 4800, 4800, f / sr);
            // A phase can only tell delays apart within half a period. At 200 Hz a period is 240
            // samples, so 99.9 stays below the limit of 120 and the angle needs no unwrapping.
            const double measured = -std::arg (cy / cx) / (2 * M_PI * f / sr);
            // The quadratic for eta misses the exact allpass coefficient by up to 0.015 samples.
            EXPECT_NEAR (measured, delay, 0.02);
            EXPECT_NEAR (std::abs (cy), 1.0, 1e-3);
        }

        // At 0.3 or less the newest sample is read with f = 0 (eta 0.539).
        FractionalDelay shortest (100);
        std::vector<float> impulse { 1.0f, 0.0f }, out (2);
        shortest.process (impulse.data(), out.data(), 2, 1.0f, 0.2f);
        EXPECT_NEAR (out[0], 0.539, 1e-6);
    }

    TEST (SynthesisFiltersTest, FractionalDelayTooLongFallsBackToTheShortestLine)
    {
        // Two lengths far too large and a NaN must all end in the two-sample line instead of a
        // huge or undefined allocation.
        for (const float largest : { 1e12f, 3e9f, std::nanf ("") })
        {
            FractionalDelay line (largest);
            EXPECT_EQ (line.getSize(), 2);
            std::vector<float> x (64, 1.0f), y (64);
            // The requested delay of 1e6 far exceeds the line. The output still has to settle at
            // the constant input, which shows that the delay is held within the two samples.
            line.process (x.data(), y.data(), 64, 1.0f / 64, 1e6f);
            EXPECT_NEAR (y.back(), 1.0, 1e-3);
        }
    }

    TEST (SynthesisFiltersTest, NoBlockDecaysIntoDenormalsAfterSilence)
    {
        // 192000 is 750 blocks of 256, so the loop below ends exactly at the end of the buffer.
        const int n = 48000 * 4;
        std::vector<std::function<void (float*, int)>> blocks;

        StateVariableFilter svf (48000, 20), limited (48000, 20);
        svf.setMode (StateVariableFilter::bandpass);
        limited.setMode (StateVariableFilter::lowpass);
        LadderFilter ladder (48000, 20);
        OnePoleFilter onePole (48000, 20);
        PhaseSplitter splitter;
        RingModulator ring (48000);
        FractionalDelay delay (1000);
        GainStage gain;
        // These buffers and the processors above are captured by reference, so they have to
        // outlive the list of functions.
        std::vector<float> scratch (static_cast<size_t> (n)), ones (static_cast<size_t> (n), 1.0f), copy (static_cast<size_t> (n));

        blocks.push_back ([&] (float* x, int count) { svf.process (x, count, 0.01f, 0.5f, 0.9f); });
        blocks.push_back ([&] (float* x, int count) { limited.processLimited (x, count, 0.01f, 0.5f, 0.9f); });
        blocks.push_back ([&] (float* x, int count) { ladder.process (x, count, 0.01f, 0.5f, 0.9f); });
        blocks.push_back ([&] (float* x, int count) { onePole.processLowpass (x, count, 0.01f, 0.1f); });
        // Processors with separate input and output get a copy of the block, because x is
        // overwritten with the result.
        blocks.push_back ([&] (float* x, int count) { copy.assign (x, x + count); splitter.process (copy.data(), scratch.data(), x, count); });
        blocks.push_back ([&] (float* x, int count) { copy.assign (x, x + count); ring.process (copy.data(), ones.data(), x, count); });
        blocks.push_back ([&] (float* x, int count) { copy.assign (x, x + count); delay.process (copy.data(), x, count, 0.01f, 500.5f); });
        blocks.push_back ([&] (float* x, int count) { gain.process (x, count, 0.01f, 1e-4f); });

        for (size_t b = 0; b < blocks.size(); ++b)
        {
            SCOPED_TRACE (b);
            std::vector<float> x (static_cast<size_t> (n), 0.0f);
            x[0] = 1.0f;

            for (int i = 0; i < n; i += 256)
                blocks[b] (x.data() + i, 256);

            // The check starts two seconds after the impulse, when the tails have had time to
            // decay. An exact 0 passes, as do tiny normal values; only subnormals fail.
            for (int i = n / 2; i < n; ++i)
                ASSERT_NE (std::fpclassify (x[size_t (i)]), FP_SUBNORMAL) << i;
        }
    }
}
