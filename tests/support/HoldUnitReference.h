/*
 * Computes the distortion laws that need memory or chance, one sample per call to process, which
 * picks the noise or the sample-rate family and then the law by type. The laws share the held
 * value, a sample counter, a clock phase and a random generator, so results depend on every
 * earlier call. Feed each object one stream, in order, from its first sample. The shaping
 * functions come from the stateless reference, and testSignal supplies an input.
 */
#pragma once

// Double-precision reference of the noise and sample-rate units, written from their formulas.
// The hold clock keeps its phase in single precision, as the units do, so ticks land on the same
// samples; the random draws come from a generator seeded like the unit's.

#include <juce_core/juce_core.h>

#include "support/DistortionReference.h"

namespace reference
{
    struct HoldUnit
    {
        HoldUnit (bool noise, int lawType, double sampleRate, juce::int64 seed)
            : isNoise (noise), type (lawType), fs (sampleRate), random (seed) {}

        double process (double s, double b)
        {
            return isNoise ? noiseLaw (s, b) : sampleRateLaw (s, b);
        }

        bool isNoise;
        int type;
        double fs;
        juce::Random random;
        // The value kept between samples; depending on the law it is a past input, a past output
        // or a random level.
        double held = 0.0;
        // Used in two ways: countDecision spaces out random decisions with it, while sample-rate
        // laws 2 and 3 count the samples since their last capture.
        int counter = 0;
        float phase = 0.0f;

    private:
        // Uniform from 0 up to but not including 1. Each call moves the generator on, so the
        // number and order of draws must match the unit's or all later values differ.
        double draw() { return static_cast<double> (random.nextFloat()); }

        bool tick (double kb)
        {
            const auto rate = static_cast<float> (fs);
            // On paper rate cancels out, leaving 1 / (rate / 44100 * kb + 1), but simplifying it
            // could round differently and shift a tick. With kb = 50 a tick comes about every 51
            // samples at 44100 Hz and every 101 at 88200 Hz. With kb = 0 every sample ticks.
            phase += rate / (rate / 44100.0f * static_cast<float> (kb) + 1.0f) / rate;
            if (phase >= 1.0f)
            {
                // Subtracting instead of zeroing keeps the overshoot, so the average tick rate
                // stays exact.
                phase -= 1.0f;
                return true;
            }
            return false;
        }

        // Rises from 0 to 0.5 and back over one clock period.
        double triangle() const { return phase < 0.5f ? phase : 1.0 - phase; }

        void countDecision()
        {
            const auto period = static_cast<int> (std::nearbyint (44100.0 / fs));
            counter = counter + 1 < period ? counter + 1 : 0;
        }

        // Scales a length given in samples at 44100 Hz, so 50 becomes 100 at 88200 Hz.
        int holdLength (double P) const { return static_cast<int> (std::nearbyint (P / 44100.0 * fs)); }

        double noiseLaw (double s, double b)
        {
            const auto g = b + 1;

            switch (type)
            {
                case 0:
                {
                    const auto d = T (s);
                    const auto k = 14 * b + 2;
                    const auto f = std::abs (2 * d);
                    const auto e = (draw() - 0.5) * k * f;
                    const auto h = d + b * b * K (e) / k;
                    // Noise is strongest at low levels but vanishes at zero, where f is 0; from
                    // |d| = 0.5 up, f reaches 1 and the blend gives d alone.
                    return T ((2 * b + 1) * mix (h, d, f)) / g;
                }
                case 1:
                {
                    auto y = Bs (std::pow (0.73205078 * b + 1, 2) * s) / g;
                    // The draw happens only when counter is 0, so the test order decides how many
                    // random numbers are used. At b = 0 the sum can't pass 1 and nothing repeats;
                    // at b = 1 about three in four decisions repeat the last output.
                    if (counter == 0 && draw() + 0.75 * b > 1)
                        y = held;
                    countDecision();
                    held = y;
                    return T (y);
                }
                case 2:
                {
                    const auto e = 0.125 * b + 0.125;
                    auto d = Bs (s);
                    // Only samples below the threshold use up a draw. The clamp stops a boosted
                    // one from rising above the threshold.
                    if (std::abs (d) < e)
                        d = clampTo (d + d * d * d * draw() * 64 * b, -e, e);
                    return std::tanh ((2 * b + 1) * d) / g;
                }
                case 3:
                {
                    const auto h0 = 1 - 0.01999998 * b;
                    // Adds a sparse lift: at b = 1 only draws above about 0.98 count, roughly one
                    // sample in fifty. This draw comes before the one on a tick, and that order
                    // must stay.
                    const auto s1 = s + (std::max (h0, draw()) - h0) * s * b;
                    if (tick (50 * b))
                        held = draw() * 0.1 * b;
                    const auto c = 0.125 * b + 1;
                    const auto l = 0.02 * b;
                    // held = 0 keeps all 15 bits; the largest held, near 0.1, brings the mask down
                    // to about 29490.
                    const auto mask = static_cast<int64_t> (32767 - 32767 * held);
                    double z = 0;
                    if (s1 > 0)
                    {
                        const auto t = T (c * s1);
                        // Taking off the threshold after the maximum makes a dead zone without a
                        // step at its edge.
                        z = std::max (l, 0.5 * (t + M (t, mask))) - l;
                    }
                    else if (s1 < 0)
                    {
                        const auto t = T (c * s1);
                        z = std::min (-l, 0.5 * (t + M (t, mask))) + l;
                    }
                    return R ((2 * b + 1) * z) / g;
                }
                case 4:
                {
                    // Drawn on every sample though used only on a tick, which keeps the generator
                    // in step.
                    const auto r = draw();
                    const auto e = Bs (s);
                    if (tick (11.5 * b))
                        held = r * g;
                    const auto m = std::pow (0.73205078 * b + 1, 2);
                    const auto l = 256 * b * held * e;
                    // Rounds away from zero, so any nonzero product yields at least one step of
                    // 1/256 before the gain m.
                    const auto n = l > 0 ? std::ceil (l) : std::floor (l);
                    const auto u = clampTo (n * 0.00390625 * m, -1, 1);
                    return T (m * mix (e, u, std::abs (0.5 * e * b))) / g;
                }
                default:
                {
                    const auto d = F (std::abs (s) * std::pow (0.75 * b + 1, 2));
                    auto y = sg (s) * d;
                    // The quieter the sample, the likelier a repeat: at b = 1 the chance is 0.875
                    // for d = 0 and none for d = 1.
                    if (counter == 0 && draw() + 0.875 * (b - b * d) > 1)
                        y = held;
                    countDecision();
                    held = y;
                    return T (y) / g;
                }
            }
        }

        double sampleRateLaw (double s, double b)
        {
            const auto g = b + 1;

            switch (type)
            {
                case 0:
                {
                    if (tick (50 * b))
                        held = std::tanh (s);
                    return T (std::pow (0.73205078 * b + 1, 2) * held) / g;
                }
                case 1:
                {
                    const auto f = T (s);
                    // The result is ignored; the call is there to advance the phase that triangle
                    // reads.
                    tick (100 * b);
                    const auto h = f - triangle() * f;
                    const auto y = (1 - 0.5 * b) * s + 0.5 * b * h;
                    return T ((2.25 * b + 1.25) * ((y - s) + y)) / (0.75 * b + 1.25);
                }
                case 2:
                {
                    const auto k = std::pow (0.73205078 * b + 1, 2);
                    const auto G = std::abs (B (k * s));
                    // Loud input shortens the hold: at b = 1 the length goes from 50 at G = 0 to 1
                    // at G = 1.
                    const auto P = (1 - (48 * b + 2)) * G + (48 * b + 2);
                    const auto e = T (s);
                    if (counter == 0)
                        held = e;
                    ++counter;
                    const auto e2 = e + K ((e - held) * k * b * -0.75) / k;
                    if (counter >= holdLength (P))
                        counter = 0;
                    return Bs (k * e2) / g;
                }
                case 3:
                {
                    const auto t = std::pow (0.875 * b + 1, 2);
                    const auto f = T (t * s);
                    // The reverse of law 2: at b = 1 the hold grows from 1 sample at silence to 50
                    // at full scale.
                    const auto P = (48 * b + 2 - 1) * std::abs (f) + 1;
                    if (counter == 0)
                        held = f;
                    ++counter;
                    const auto h = f - B (t * (f - held) * b) / t;
                    if (counter >= holdLength (P))
                        counter = 0;
                    // Mutes samples the correction pushed across zero. It comes after the counter
                    // update, so the hold runs on meanwhile.
                    if (sg (h) != sg (s))
                        return 0;
                    const auto o = 0.0625 * b;
                    const auto z = h > 0 ? std::max (o, h) - o : std::min (-o, h) + o;
                    return T (z) / (0.6 * b + 1);
                }
                case 4:
                {
                    const auto G = 50 * fs / 44100;
                    const auto m = std::pow (0.73205078 * b + 1, 2);
                    const auto l = 0.125 * b;
                    const auto f = T (s);
                    if (tick (50))
                        held = f;
                    double o;
                    if (std::abs (f) < l)
                    {
                        const auto v = (s - triangle() * s) * m;
                        const auto w = M (v, static_cast<int64_t> (0.03125 * b * -32767 + 32767));
                        const auto t = std::abs (held) * held + (1 - std::abs (held)) * w / g;
                        o = clampTo (mix (f, t, G), -l, l);
                    }
                    else
                    {
                        const auto r = f - b * T9 (f) / 9;
                        // Keeps the size at l or above, while the quiet branch is clamped to l or
                        // below, so the two ranges meet at l.
                        o = r > 0 ? std::max (l, r) : std::min (-l, r);
                    }
                    return Bs (m * mix (f, o, G)) / g;
                }
                default:
                {
                    const auto f = T (s);
                    if (tick (100 * b))
                        held = f;
                    // Read after the tick, so each newly held value starts near full level and
                    // fades towards zero until the next.
                    const auto w = (1 - phase) * held;
                    const auto y = (1 - 0.5 * b) * f + 0.5 * b * w;
                    return R ((2.5 * b + 1) * y) / g;
                }
            }
        }
    };

    /** A deterministic test signal that crosses zero and reaches past ±1. */
    inline float testSignal (int i)
    {
        // The peaks stay within ±1.5: past full scale, yet below the ±3 at which T clamps an
        // undriven sample.
        return 1.3f * std::sin (0.037f * (float) i) + 0.2f * std::sin (0.31f * (float) i);
    }
}
