/*
 * Computes, one sample at a time in double, what each stateless distortion law gives for a sample
 * s and an amount x, whose blends span 0 to 1. The laws are built from the small helpers at the
 * top: saturators, sine approximations, Chebyshev polynomials, a clamped blend and a bit mask. All
 * but harmonic divide by x + 1, which offsets the drive they add. statelessLaw turns an algorithm
 * index into one of them. Nothing is remembered between calls, so samples may be computed in any
 * order.
 */
#pragma once

// Double-precision reference of the distortion laws, written straight from their formulas and
// kept apart from the product code, so the tests compare two independent implementations.

#include <cmath>
#include <cstdint>

namespace reference
{
    constexpr double pi = 3.1415927;
    constexpr double halfPi = 1.5707964;

    // A rational approximation of tanh that reaches exactly 1 at 3 (3 * 36 / 108) and keeps
    // growing past it, which is why T clamps there without a jump.
    inline double R (double v) { return v * (v * v + 27.0) / (9.0 * v * v + 27.0); }
    inline double T (double v) { return v > 3.0 ? 1.0 : (v < -3.0 ? -1.0 : R (v)); }

    // Bhaskara's approximation of sine, meant for -pi to pi: at pi / 2, u is 2.4674 and the result
    // 39.478 / 39.478 = 1. It isn't periodic; past pi it turns negative and tends to -4. The
    // denominator never falls below about 39.5, so no input divides by zero.
    inline double B (double v)
    {
        if (v > 0.0)
        {
            const auto u = (pi - v) * v;
            return 16.0 * u / (49.348026 - 4.0 * u);
        }

        const auto u = (v + pi) * -v;
        return -16.0 * u / (49.348026 - 4.0 * u);
    }

    // Holds the peak of B beyond a quarter period, which makes it a saturator instead of a folder.
    inline double Bs (double v)
    {
        if (v > 0.0)
            return v < halfPi ? B (v) : 1.0;

        return v > -halfPi ? B (v) : -1.0;
    }

    // A rational approximation of sine, accurate near zero only; F therefore uses it up to pi / 2
    // and soft feeds it values within ±1.
    inline double P (double v)
    {
        const auto v2 = v * v;
        const auto n = (((479249.0 * v2 - 52785432.0) * v2 + 1640635904.0) * v2 - 11511340032.0) * -v;
        const auto d = ((18361.0 * v2 + 3177720.0) * v2 + 277920704.0) * v2 + 11511340032.0;
        return n / d;
    }

    // Expects a >= 0. Past pi / 2 it becomes the square of the sine, which is also 1 there, so the
    // curve joins up and then folds between 0 and 1.
    inline double F (double a) { return a < halfPi ? P (a) : (std::cos (2.0 * a) - 1.0) * -0.5; }

    // T3 to T9 are Chebyshev polynomials: for y within ±1 they stay within ±1 and turn a
    // full-scale cosine into its nth harmonic. They are unrelated to the saturator T.
    inline double T3 (double y) { return 4 * std::pow (y, 3) - 3 * y; }
    inline double T4 (double y) { return 8 * std::pow (y, 4) - 8 * y * y + 1; }
    inline double T5 (double y) { return 16 * std::pow (y, 5) - 20 * std::pow (y, 3) + 5 * y; }
    inline double T6 (double y) { return 32 * std::pow (y, 6) - 48 * std::pow (y, 4) + 18 * y * y - 1; }
    inline double T7 (double y) { return 64 * std::pow (y, 7) - 112 * std::pow (y, 5) + 56 * std::pow (y, 3) - 7 * y; }
    inline double T9 (double y) { return 256 * std::pow (y, 9) - 576 * std::pow (y, 7) + 432 * std::pow (y, 5) - 120 * std::pow (y, 3) + 9 * y; }

    // Zero counts as negative, which matters where two signs are compared, as in teeth.
    inline double sg (double v) { return v > 0.0 ? 1.0 : -1.0; }
    // The weight is clamped, so callers can pass one that runs outside 0 to 1, such as x * a in
    // teeth.
    inline double mix (double a, double c, double w) { return w <= 0.0 ? a : (w >= 1.0 ? c : (1.0 - w) * a + w * c); }
    inline double K (double v) { return v > 1.0 ? 2.0 / 3.0 : (v > -1.0 ? v - v * v * v / 3.0 : -2.0 / 3.0); }
    inline double clampTo (double v, double lo, double hi) { return std::min (std::max (v, lo), hi); }

    // Masks the 16-bit magnitude, not the signed value: S carries the sign of y, so y * S is never
    // negative and dividing by S restores the sign. For y = -0.5 the integer is 16383, as it is
    // for 0.5.
    inline double M (double y, int64_t mask)
    {
        if (y == 0.0)
            return 0.0;

        const auto S = y > 0.0 ? 32767.0 : -32767.0;
        return static_cast<double> (static_cast<int64_t> (y * S) & mask) / S;
    }

    // Waveshape ----------------------------------------------------------------------------------
    inline double soft (double s, double x) { return P (T ((2.1 * x + 1) * s) / (x + 1)); }

    inline double pulse (double s, double x)
    {
        const auto c = std::abs (Bs (s));
        const auto y = c + 0.5 * x * c * T9 (c);
        return T ((2.5 * x + 1) * sg (s) * y) / (x + 1);
    }

    inline double bounce (double s, double x)
    {
        const auto v = T (std::abs (s));
        // The squared factor is 2 * x * x, so at x = 1 the sine runs through one whole period as v
        // goes from 0 to 1.
        const auto w = std::sin (v * pi * std::pow (1.4142135 * x, 2));
        return sg (s) * T ((w + 1) * v * std::pow ((1.4142135 - 1) * x + 1, 2)) / (x + 1);
    }

    inline double vertex (double s, double x)
    {
        const auto y = T (std::pow (0.73205078 * x + 1, 2) * s);
        const auto c = std::abs (y);
        const auto h = std::abs (T6 (y)) * y * x;
        // The correction is (1 - 2c) * h: it pulls levels below 0.5 down and pushes those above it
        // up.
        return T (y - ((1 - c) * h - c * h)) / (x + 1);
    }

    inline double growl (double s, double x)
    {
        const auto c = T (std::abs (s));
        const auto k = std::pow (0.75 * x + 1, 2);
        const auto A = std::abs (1.5 * k * c * T4 (c));
        const auto Bq = R (std::abs (0.5 * k * c * T6 (c)));
        // At x = 0.5 both branches give c + Bq, so the curve doesn't jump as x crosses the middle.
        const auto z = x < 0.5 ? mix (c, c + Bq, 2 * x) : mix (c + Bq, c + A, 2 * x - 1);
        return sg (s) * T (z) / (x + 1);
    }

    inline double resin (double s, double x)
    {
        const auto y = T (s);
        const auto e = sg (s) * std::pow (0.625 * T5 (y), 2);
        const auto z = x < 0.5 ? mix (y, e, 2 * x) : mix (e, y + T9 (y) / 9, 2 * x - 1);
        return T ((1.5 * x + 1) * z) / (x + 1);
    }

    // Wavefold -----------------------------------------------------------------------------------
    inline double sineFold (double s, double x)
    {
        const auto a = std::abs (s);
        // The weight of the plain saturator: 1 at x = 0, and a / 8 at x = 1, so there very loud
        // input leaves the fold again.
        const auto m = 0.125 * a * x + (1 - x);
        const auto v = (3 * x + 1) * a;
        return sg (s) * T (mix (F (v), T (v), m)) / (x + 1);
    }

    inline double edge (double s, double x)
    {
        auto a = std::abs ((2 * x + 1) * s);

        // Each fold sees the result of the one before, so the rising order matters: 5 becomes 3,
        // then 1, but 3.5 becomes 1.5 and stays there.
        for (double L : { 1.0, 2.0, 4.0, 8.0 })
            if (a > L)
                a = std::abs (2 * L - a);

        return T (sg (s) * mix (T (a), a, x)) / (x + 1);
    }

    inline double harmonic (double s, double x)
    {
        const auto z = std::sin (s);
        const auto h3 = sg (s) * std::pow (0.75 * T3 (z), 2);
        const auto h5 = sg (s) * std::pow (0.75 * T5 (z), 2);
        const auto h7 = sg (s) * std::pow (T7 (z), 2);
        auto r = x < 1.0 / 3 ? mix (z, h3, 3 * x) : (x < 2.0 / 3 ? mix (h3, h5, 3 * x - 1) : mix (h5, h7, 3 * x - 2));
        r *= 1 - 0.5 * x;
        // Samples whose sine is below 0.5 keep part of z, so quiet input stays close to clean.
        return T (mix (z, r, std::abs (2 * z)));
    }

    inline double rubber (double s, double x)
    {
        const auto f = F (std::abs ((2 * x + 1) * s));
        const auto k = std::pow ((pi - 1) * x + 1, 2);
        const auto e = B (f * k) / k;
        return sg (s) * T (((1 - f) * e + f * f) / (x + 1));
    }

    inline double teeth (double s, double x)
    {
        const auto a = std::abs (s);
        const auto w = (pi - 1) * x + 1;
        auto y = a - std::sin (w * a);
        y = y - B (w * y);
        auto r = mix (a, y, x * a);
        // The subtractions can leave r with the wrong sign for s; the flip keeps the output on the
        // input's side of zero.
        if (sg (r) != sg (s))
            r = -r;
        return R (T ((2 * x + 1) * r) / (x + 1));
    }

    inline double plexus (double s, double x)
    {
        const auto g = x + 1;
        const auto f = (25.132742 - 1) * x + 1;
        const auto y = T (g * s);
        const auto e = T (y * y * std::sin (f * y));
        return T (g * ((1 - 0.5 * x) * y + 0.5 * x * e)) / g;
    }

    // Bit depth ----------------------------------------------------------------------------------
    inline double step (double x) { return std::pow (2.0, 6 * x - 8); }

    inline double quant (double s, double x)
    {
        const auto q = step (x);
        auto y = q * std::round (s / q);
        // Fades the steps in, so x = 0 passes s unquantised and the blend reaches y alone at 0.05.
        if (x < 0.05)
            y = 20 * x * y + (1 - 20 * x) * s;
        return R (T ((2 * x + 1) * y) / (x + 1));
    }

    inline double maxed (double s, double x)
    {
        const auto q = step (x);
        const auto c = T (s);
        // Rounds away from zero, so the quietest nonzero sample jumps a whole step: at x = 1, 0.1
        // becomes 0.25.
        auto y = c > 0 ? std::ceil (c / q) * q : std::floor (c / q) * q;
        if (x < 0.05)
            y = 20 * x * y + (1 - 20 * x) * c;
        return Bs ((x + 1) * y) / (x + 1);
    }

    inline int64_t insigMask (int k, double x)
    {
        const double offsets[] { 512, 1028, 2048, 4096 };
        const double slopes[] { 63, 127, 255, 511 };
        // The truncated integer is used bit by bit, so being off by one can clear quite different
        // bits. For k = 0 and x = 0 it is 32192. k must be 0 to 3.
        return static_cast<int64_t> (32767 - (slopes[k] * (x + 1) + offsets[k]));
    }

    inline double insig (double s, double x)
    {
        const auto y = T ((0.73205078 * x + 1) * s);
        double Q[4];
        for (int k = 0; k < 4; ++k)
            Q[k] = M (y, insigMask (k, x));

        double z;
        if (x < 0.5)
        {
            const auto r = x < 1.0 / 3 ? mix (Q[0], Q[1], 3 * x) : (1 - (3 * x - 1)) * Q[1] + (3 * x - 1) * Q[2];
            // The dry signal is gone from x = 0.25 on, so the branches agree at x = 0.5.
            z = mix (y, r, 4 * x);
        }
        else
        {
            z = x < 2.0 / 3 ? (1 - (3 * x - 1)) * Q[1] + (3 * x - 1) * Q[2] : mix (Q[2], 1.0625 * Q[3], 3 * x - 2);
        }

        return T ((0.73205078 * x + 1) * z) / (x + 1);
    }

    inline double crunch (double s, double x)
    {
        const auto e = 0.45 * x + 0.375;
        const auto c = T (s);
        double d = 0;
        if (c != 0)
        {
            // The number of steps falls with level: about 657 at full scale, but about 4 near
            // silence at x = 1. The second pass takes its resolution from the first pass's result.
            const auto L1 = std::pow (1.5 - 0.5 * (1 - std::abs (c)) * e, 16);
            const auto q1 = std::trunc (c * L1) / L1;
            const auto L2 = std::pow (1.5 - 0.5 * (1 - std::abs (q1)) * e, 16);
            d = std::trunc (c * L2) / L2;
        }
        if (x < 0.025)
            d = (1 - 40 * x) * c + 40 * x * d;
        return R ((2.125 * x + 1) * d) / (x + 1);
    }

    inline double blade (double s, double x)
    {
        const auto c = T (s);
        double y = 0;
        // At zero n would be 0 and the remainder's divisor with it, giving NaN.
        if (c != 0)
        {
            const auto L = std::pow (0.15 * x + 0.75, 16);
            const auto n = c > 0 ? std::ceil (c / L) : std::floor (c / L);
            // At x = 1 and c = 0.5, L is 0.1853 and n is 3, so the remainder is -0.0559 and e is
            // 0.4441.
            const auto e = std::remainder (c, L * n) + c;
            y = c * std::abs (c) + (1 - std::abs (c)) * e;
        }
        if (x < 0.025)
            y = 40 * x * y + (1 - 40 * x) * c;
        return R ((2 * x + 1) * y) / (x + 1);
    }

    inline double shred (double s, double x)
    {
        const auto g = x + 1;
        const auto y = T (s);
        const auto mask = static_cast<int64_t> ((30754 - 30498) * std::abs (y) + 30498);
        const auto u = M (y, mask) * g * g;
        const auto r = (1 - 0.666 * x) * y + 0.666 * x * B (u);
        // Only the size of r limits the driven sample; taking its absolute value keeps the lower
        // bound below the upper when B goes negative.
        const auto v = clampTo (g * y, -std::abs (r), std::abs (r));
        return T (g * v) / g;
    }

    using Law = double (*) (double, double);

    /** The eighteen stateless laws by algorithm index (noise and sample-rate slots are null). */
    inline Law statelessLaw (int index)
    {
        // Six slots to a group, so 18 is quant and 23 is shred. The index isn't checked and must
        // be 0 to 29; callers must test for null before calling.
        static const Law laws[30] {
            soft, pulse, bounce, vertex, growl, resin,
            sineFold, edge, harmonic, rubber, teeth, plexus,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            quant, maxed, insig, crunch, blade, shred,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr
        };
        return laws[index];
    }
}
