/*
 * Checks an oscillator with smoothed jumps and corners against closed-form waveform values, phase
 * and rate arithmetic, and measured aliasing. Phase is counted in cycles, so 0.25 is a quarter
 * period, and the phase increment is in cycles per sample. The tests read the oscillator either at
 * a chosen phase, by setPhase and getValue, or as a running signal through nextSample. The last
 * test compares that signal with the uncorrected shape sampled at the same phases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "dsp_collection/AliasShare.h"
#include "dsp_collection/synthesis/PolyBLEP.h"

namespace
{
    using namespace DspCollection;

    // The sample rate goes in before the increment: a rate change keeps the frequency in hertz, so
    // setting it afterwards would alter dt.
    PolyBLEP makeOscillator (int waveform, double dt, double width = 0.5)
    {
        PolyBLEP oscillator;
        oscillator.setSampleRate (48000);
        oscillator.setPhaseIncrement (dt);
        oscillator.setWaveform (waveform);
        oscillator.setPulseWidth (width);
        return oscillator;
    }

    double valueAt (PolyBLEP& oscillator, double t)
    {
        oscillator.setPhase (t);
        return oscillator.getValue();
    }

    TEST (PolyBLEPTest, AwayFromTheirCornersWaveformsAreTheirNaiveShapes)
    {
        // With a small increment the residuals vanish away from jumps and corners.
        const double dt = 1e-3;
        // The pulse shapes are expected without their mean. A rectangle of width 0.25 is +1 for a
        // quarter and -1 for the rest, mean -0.5, so its levels become 1.5 and -0.5. The half-wave
        // sine of height 2 has mean 2 / pi, which is subtracted in the same way. Waveform numbers
        // 14 and -1 lie outside the range and must give silence.
        const struct { int waveform; double width; double t; double value; } cases[] = {
            { PolyBLEP::sine, 0.5, 0.1, std::sin (0.2 * M_PI) },
            { PolyBLEP::cosine, 0.5, 0.1, std::cos (0.2 * M_PI) },
            { PolyBLEP::triangle, 0.5, 0.1, 0.4 },
            { PolyBLEP::triangle, 0.5, 0.5, 0.0 },
            { PolyBLEP::square, 0.5, 0.3, 1.0 },
            { PolyBLEP::square, 0.5, 0.7, -1.0 },
            { PolyBLEP::rectangle, 0.25, 0.1, 1.5 },
            { PolyBLEP::rectangle, 0.25, 0.6, -0.5 },
            { PolyBLEP::sawtooth, 0.5, 0.75, -0.5 },
            { PolyBLEP::ramp, 0.5, 0.25, 0.5 },
            { PolyBLEP::modifiedTriangle, 0.2, 0.05, 0.5 },
            { PolyBLEP::modifiedTriangle, 0.2, 0.5, 0.0 },
            { PolyBLEP::halfWaveRectifiedSine, 0.5, 0.25, 2 - 2 / M_PI },
            { PolyBLEP::halfWaveRectifiedSine, 0.5, 0.75, -2 / M_PI },
            { PolyBLEP::fullWaveRectifiedSine, 0.5, 0.0, 2 * std::sin (0.25 * M_PI) - 4 / M_PI },
            { PolyBLEP::trapezoidFixed, 0.5, 0.25, 1.0 },
            { PolyBLEP::trapezoidFixed, 0.5, 0.05, 0.4 },
            { PolyBLEP::triangularPulse, 0.5, 0.7, -0.5 },
            { PolyBLEP::triangularPulse, 0.5, 0.3, 1.1 },
            { 14, 0.5, 0.3, 0.0 },
            { -1, 0.5, 0.3, 0.0 }
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.waveform);
            SCOPED_TRACE (c.t);
            auto oscillator = makeOscillator (c.waveform, dt, c.width);
            EXPECT_NEAR (valueAt (oscillator, c.t), c.value, 1e-9);
        }
    }

    TEST (PolyBLEPTest, JumpsAreMetHalfwayAndAQuarterRateIsASine)
    {
        // The square rises from -1 to 1 at phase 0 and the sawtooth falls from 1 to -1 at phase
        // 0.5, so both must read the midpoint 0 exactly there.
        auto square = makeOscillator (PolyBLEP::square, 0.01);
        EXPECT_NEAR (valueAt (square, 0.0), 0.0, 1e-12);
        auto saw = makeOscillator (PolyBLEP::sawtooth, 0.01);
        EXPECT_NEAR (valueAt (saw, 0.5), 0.0, 1e-12);

        // A rectangle of width 0.5 is the square.
        auto rectangle = makeOscillator (PolyBLEP::rectangle, 0.01);

        // The step is finer than the increment of 0.01, so some points fall close beside the jumps
        // and not just on the flat parts.
        for (double t = 0; t < 1; t += 0.0037)
            ASSERT_NEAR (valueAt (rectangle, t), valueAt (square, t) , 1e-12) << t;

        for (int waveform = 0; waveform < 14; ++waveform)
        {
            // An increment of 0.25 is 12 kHz at 48 kHz, where the second harmonic already sits at
            // half the sample rate. Each waveform number from 0 to 13 must then give the plain
            // sine, whatever the width.
            auto fast = makeOscillator (waveform, 0.25, 0.3);
            EXPECT_NEAR (valueAt (fast, 0.1), std::sin (0.2 * M_PI), 1e-12) << waveform;
        }
    }

    TEST (PolyBLEPTest, PhaseFrequencyAndRateStayConsistent)
    {
        PolyBLEP oscillator;
        oscillator.setSampleRate (48000);
        // 480 / 48000 is an increment of 0.01; after the change to 96000 it has to be 0.005 for
        // the frequency to stay.
        oscillator.setFrequency (480);
        EXPECT_NEAR (oscillator.getFrequency(), 480, 1e-9);
        oscillator.setSampleRate (96000);   // the frequency stays
        EXPECT_NEAR (oscillator.getFrequency(), 480, 1e-9);
        oscillator.setSampleRate (0);       // ignored
        EXPECT_NEAR (oscillator.getFrequency(), 480, 1e-9);

        // Phases wrap into one cycle: 1.75 and -0.25 both become 0.75. The entry 1.0 for -1.0
        // means the end of the cycle, which incPhase must return as 0.
        const struct { double x; double t; } phases[] = { { 1.75, 0.75 }, { -0.25, 0.75 }, { -1.0, 1.0 }, { 3.0, 0.0 } };

        for (const auto& p : phases)
        {
            oscillator.setPhase (p.x);
            // With a zero increment incPhase returns the wrapped phase itself, so it serves as a
            // getter.
            oscillator.setPhaseIncrement (0);
            EXPECT_DOUBLE_EQ (oscillator.incPhase(), p.t == 1.0 ? 0.0 : p.t) << p.x;
        }

        oscillator.setPhase (0.99);
        oscillator.setPhaseIncrement (0.02);
        // 0.99 + 0.02 = 1.01 wraps to 0.01.
        EXPECT_NEAR (oscillator.incPhase(), 0.01, 1e-12);
    }

    using AliasMeasurement::aliasShare;

    TEST (PolyBLEPTest, ResidualsCutTheAliasingOfTheNaiveShapes)
    {
        // 97 cycles in 4096 samples (about 1137 Hz at 48 kHz): every alias lands between the
        // harmonics, whose bins are the multiples of 97.
        const int n = 4096, cycles = 97;
        const double dt = double (cycles) / n;

        // The naive shapes use the oscillator's own phase convention. For the triangle, t = 0.1
        // gives m = 0.4 and the value 0.4, t = 0.5 gives 2 - 2 = 0, and t = 0.75 gives 3 - 4 = -1.
        const struct { int waveform; double (*naive) (double); double improvement; } cases[] = {
            { PolyBLEP::sawtooth, [] (double t) { return 2 * std::fmod (t + 0.5, 1.0) - 1; }, 10.0 },
            { PolyBLEP::square, [] (double t) { return t < 0.5 ? 1.0 : -1.0; }, 10.0 },
            { PolyBLEP::triangle, [] (double t) { const double m = 4 * t; return m >= 3 ? m - 4 : m > 1 ? 2 - m : m; }, 10.0 }
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.waveform);
            auto oscillator = makeOscillator (c.waveform, dt);
            // 0.123 * 4096 is about 503.8, not a whole number, while each step adds 97 / 4096. No
            // sample therefore lands exactly on a jump, where rounding would decide the naive
            // value.
            oscillator.setPhase (0.123);
            std::vector<double> corrected (static_cast<size_t> (n)), plain (static_cast<size_t> (n));

            for (int i = 0; i < n; ++i)
            {
                plain[size_t (i)] = c.naive (std::fmod (0.123 + i * dt, 1.0));
                corrected[size_t (i)] = oscillator.nextSample();
            }

            const double naiveShare = aliasShare (plain, cycles);
            const double blepShare = aliasShare (corrected, cycles);
            // A ratio above 10 means the corrected signal holds less than a tenth of the naive
            // alias share.
            EXPECT_GT (naiveShare / blepShare, c.improvement) << naiveShare << " " << blepShare;
        }
    }
}
