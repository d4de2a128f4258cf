/*
 * Measures fast replacements for sine, tanh, rounding, powers of two and saturation against the
 * standard library or a double-precision reference. Most tests sweep an input range densely, keep
 * the worst error and hold it to a bound, then check special inputs such as zero, infinity and NaN
 * separately. The last two tests move up to the fold and clip laws built on these helpers. There
 * the fast form must stay close to the library form, and inputs beyond reductionFastInputLimit
 * must give the library form's result exactly.
 */
#include <gtest/gtest.h>

#include "dsp/ZRKShaperMath.h"
#include "engine/distortion/ZRKWavefoldDegredation.h"
#include "engine/distortion/ZRKWaveshapeLaws.h"

using M = ZRKShaperMath;

TEST (ZRKShaperMath, FastSineAndCosineStayWithinATenthOfAMillionth)
{
    double worstSine = 0.0, worstCosine = 0.0;

    for (int i = -2000000; i <= 2000000; ++i)
    {
        // The reference takes the same rounded float v, so the error measured belongs to the
        // function and not to the spacing of the inputs.
        const auto v = (float) i * (M::fastTrigLimit / 2000000.0f);
        worstSine = std::max (worstSine, std::abs ((double) M::sine (v) - std::sin ((double) v)));
        worstCosine = std::max (worstCosine, std::abs ((double) M::cosine (v) - std::cos ((double) v)));
    }

    EXPECT_LT (worstSine, 1e-7);
    EXPECT_LT (worstCosine, 1e-7);
    EXPECT_EQ (M::sine (0.0f), 0.0f);
    EXPECT_EQ (M::cosine (0.0f), 1.0f);
}

TEST (ZRKShaperMath, SineWithinATurnStaysWithinTwoTenthsOfAMillionthAcrossTheTurn)
{
    constexpr double turn = 6.283185307179586;
    double worst = 0.0;

    for (int i = 0; i <= 2000000; ++i)
    {
        // The last point is 2π rounded to float, about 6.2831855, which lies slightly past the
        // true turn.
        const auto v = (float) (turn * i / 2000000.0);
        worst = std::max (worst, std::abs ((double) M::sineWithinTurn (v) - std::sin ((double) v)));
    }

    EXPECT_LT (worst, 2e-7);
    EXPECT_EQ (M::sineWithinTurn (0.0f), 0.0f);
    EXPECT_TRUE (std::isnan (M::sineWithinTurn (std::numeric_limits<float>::quiet_NaN())));
}

TEST (ZRKShaperMath, OddHarmonicsStayWithinAMillionthUpToTheFastInputLimit)
{
    double worstSine = 0.0, worstSquare = 0.0;

    for (int i = -1000000; i <= 1000000; ++i)
    {
        const auto v = (float) i * (reductionFastInputLimit / 1000000.0f);
        // The third, fifth and seventh members hold squared sines, sin²(nv), while the sine member
        // is the plain sine and keeps its sign.
        const auto squared = [v] (int n) { return std::pow (std::sin (n * (double) v), 2.0); };
        const auto h = M::oddHarmonics (v);
        worstSine = std::max (worstSine, std::abs (h.sine - std::sin ((double) v)));
        worstSquare = std::max ({ worstSquare, std::abs (h.third - squared (3)), std::abs (h.fifth - squared (5)),
                                  std::abs (h.seventh - squared (7)) });
    }

    EXPECT_LT (worstSine, 1e-7);
    EXPECT_LT (worstSquare, 1e-6);
    EXPECT_EQ (M::oddHarmonics (0.0f).seventh, 0.0f);
}

TEST (ZRKShaperMath, FastHyperbolicTangentStaysWithinAMillionthOfTheLibrary)
{
    double worst = 0.0;

    for (int i = -2000000; i <= 2000000; ++i)
    {
        // The sweep runs from -20 to 20, far into the flat ends where tanh is practically ±1.
        const auto v = (float) i * 1e-5f;
        worst = std::max (worst, std::abs ((double) M::hyperbolicTangent (v) - std::tanh ((double) v)));
    }

    EXPECT_LT (worst, 1e-6);
    EXPECT_EQ (M::hyperbolicTangent (0.0f), 0.0f);
    // Very large and infinite inputs must settle on exactly ±1 and not turn into NaN.
    EXPECT_EQ (M::hyperbolicTangent (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ (M::hyperbolicTangent (-1e30f), -1.0f);
}

TEST (ZRKShaperMath, SaturationOverADivisorMatchesTheRationalCurveDividedInDoublePrecision)
{
    const auto reference = [] (double v, double divisor)
    {
        // The curve meets its limit without a step: at v = 3 it gives 3 × 36 / 108 = 1.
        const auto t = v > 3.0 ? 1.0 : (v < -3.0 ? -1.0 : v * (v * v + 27.0) / (9.0 * v * v + 27.0));
        return t / divisor;
    };

    double worst = 0.0;

    for (const auto divisor : { 1.0f, 1.3f, 1.7f, 2.0f })
        for (int i = -400000; i <= 400000; ++i)
        {
            // Inputs from -4 to 4 cross the limits at ±3 on both sides.
            const auto v = (float) i * 1e-5f;
            worst = std::max (worst, std::abs ((double) M::saturateOver (v, divisor) - reference (v, divisor)));
        }

    EXPECT_LT (worst, 2e-7);
    EXPECT_EQ (M::saturateOver (3.0f, 1.0f), 1.0f);
    EXPECT_EQ (M::saturateOver (1e30f, 2.0f), 0.5f);
    EXPECT_EQ (M::saturateOver (-std::numeric_limits<float>::infinity(), 2.0f), -0.5f);
    // A NaN has to come through and must not be clamped to one of the limits.
    EXPECT_TRUE (std::isnan (M::saturateOver (std::numeric_limits<float>::quiet_NaN(), 1.0f)));
}

TEST (ZRKShaperMath, SineArchOverADivisorMatchesTheSaturatedArchDividedInDoublePrecision)
{
    const auto reference = [] (double v, double divisor)
    {
        constexpr double pi = 3.1415927, halfPi = 1.5707964;
        const auto a = std::abs (v);
        const auto u = (pi - a) * a;
        // The arch reaches its flat part without a jump: at a = π/2, u is about 2.4674, so both
        // 16u and 49.348 - 4u are about 39.478 and the ratio is 1.
        const auto arch = a < halfPi ? 16.0 * u / (49.348026 - 4.0 * u) : 1.0;
        return (v > 0.0 ? arch : -arch) / divisor;
    };

    double worst = 0.0;

    for (const auto divisor : { 1.0f, 1.3f, 1.7f, 2.0f })
        for (int i = -300000; i <= 300000; ++i)
        {
            // Inputs from -3 to 3 pass ±π/2, so both the arch and the flat part are covered.
            const auto v = (float) i * 1e-5f;
            worst = std::max (worst, std::abs ((double) M::sineArchSaturatedOver (v, divisor) - reference (v, divisor)));
        }

    EXPECT_LT (worst, 3e-7);

    // The ends, zero and NaN come out exactly as the two-step form gives them.
    const float specials[] { M::halfPi, -M::halfPi, 0.0f, -0.0f, 1e30f, -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN() };

    for (const auto v : specials)
    {
        SCOPED_TRACE (v);
        const auto twoStep = M::sineArchSaturated (v) / 1.5f;
        const auto merged = M::sineArchSaturatedOver (v, 1.5f);
        // EXPECT_EQ fails when both sides are NaN, so the NaN entry passes only if both forms turn
        // it into the same ordinary number.
        EXPECT_EQ (merged, twoStep);
        // Zero and negative zero compare equal, so the sign is checked on its own.
        EXPECT_EQ (std::signbit (merged), std::signbit (twoStep));
    }
}

TEST (ZRKShaperMath, RoundingHelpersAreExact)
{
    // The values sit where shortcuts go wrong. Adding 0.5 to 0.49999997 rounds to 1.0 in float, so
    // truncating that sum gives 1 instead of 0. 8388607.5 is the largest float with a fraction,
    // and 3.0e9 does not fit a 32-bit int.
    const float values[] { 0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -2.5f, 0.49999997f, -0.49999997f, 2.0000002f, -7.9999995f,
                           8388607.5f, -8388607.5f, 16777216.0f, 3.0e9f, -3.0e9f, 123.456f, -0.001f };

    for (const auto v : values)
    {
        SCOPED_TRACE (v);
        EXPECT_EQ (M::truncate (v), std::trunc (v));
        EXPECT_EQ (M::floorOf (v), std::floor (v));
        EXPECT_EQ (M::ceilOf (v), std::ceil (v));
        // Halves go away from zero, as in std::round: -2.5 becomes -3.
        EXPECT_EQ (M::roundHalfAway (v), std::round (v));

        // This variant is only asked about inputs from zero up; -0.0 passes the condition as well.
        if (v >= 0.0f)
        {
            EXPECT_EQ (M::ceilOfNonNegative (v), std::ceil (v));
        }
    }

    EXPECT_TRUE (std::isnan (M::ceilOfNonNegative (std::numeric_limits<float>::quiet_NaN())));

    EXPECT_TRUE (std::isnan (M::roundHalfAway (std::numeric_limits<float>::quiet_NaN())));
    // NaN must convert to the same integer as a value far below the int range.
    EXPECT_EQ (M::toInt (std::numeric_limits<float>::quiet_NaN()), M::toInt (-3.0e9f));
}

TEST (ZRKShaperMath, PowerOfTwoIsExactForWholeExponentsAndCloseBetween)
{
    // From -126 to 127 the powers of two are normal floats, so an exact match can be demanded.
    for (int e = -126; e <= 127; ++e)
        ASSERT_EQ (M::power2 ((float) e), std::ldexp (1.0f, e)) << e;

    for (int i = 0; i <= 10000; ++i)
    {
        const auto v = -8.0f + 6.0f * (float) i / 10000.0f;
        // Dividing by the reference makes this a relative error; near 2^-8, about 0.004, an
        // absolute bound of 3e-7 would be much looser.
        ASSERT_NEAR (M::power2 (v) / std::exp2 ((double) v), 1.0, 3e-7) << v;
    }

    // Halfway exponents sit at the ends of the fraction's fit, whichever way they round.
    for (int e = -125; e <= 126; ++e)
        for (const auto half : { -0.5f, 0.5f })
        {
            const auto v = (float) e + half;
            ASSERT_NEAR (M::power2 (v) / std::exp2 ((double) v), 1.0, 3e-7) << v;
        }
}

TEST (ZRKShaperMath, FastFoldLawsStayWithinAMillionthOfTheirLibraryForm)
{
    using L = ZRKWavefoldLaws;
    using Law = float (*) (float, float) noexcept;
    // Each pair holds the two instantiations of one law, with the library form second; as plain
    // function pointers of one type they can share the loops below.
    const std::pair<Law, Law> laws[] { { L::sineFold<false>, L::sineFold<true> }, { L::harmonicFold<false>, L::harmonicFold<true> },
                                       { L::rubberFold<false>, L::rubberFold<true> }, { L::teethFold<false>, L::teethFold<true> } };

    for (size_t k = 0; k < std::size (laws); ++k)
        for (int a = 0; a <= 10; ++a)
            for (int i = -20000; i <= 20000; ++i)
            {
                const auto amount = (float) a / 10.0f;
                const auto s = (float) i * reductionFastInputLimit / 20000.0f;
                ASSERT_NEAR (laws[k].first (s, amount), laws[k].second (s, amount), 1e-6) << "law " << k << " amount " << amount << " input " << s;
            }

    // "Bounce" and "Plexus" keep their sine arguments within ±8π.
    for (int a = 0; a <= 10; ++a)
        for (int i = -4000; i <= 4000; ++i)
        {
            const auto amount = (float) a / 10.0f;
            const auto s = (float) i / 1000.0f;
            const auto v = M::saturatePositive (std::abs (s));
            const auto spread = 1.4142135f * amount;
            const auto gain = (1.4142135f - 1.0f) * amount + 1.0f;
            // This writes the law out with the library sine. At amount 0 the sine term is 0 and
            // gain is 1, which leaves the clipped input with its sign; at amount 1 both gain² and
            // the divisor are 2.
            const auto exactBounce = M::signOf (s) * M::saturate ((M::correctlyRounded (std::sin, v * M::pi * spread * spread) + 1.0f) * v * gain * gain) / (amount + 1.0f);
            ASSERT_NEAR (ZRKWaveshapeLaws::bounceClip (s, amount), exactBounce, 1e-6) << s;
        }
}

TEST (ZRKShaperMath, LargeInputsTakeTheLibraryPathInBlocksAndSingleSamples)
{
    ZRKWavefoldDegredation folds;
    constexpr int n = 8;
    // Small and large inputs are mixed within one block, so a single large sample cannot be hidden
    // by a block that is large throughout, nor may it disturb its small neighbours.
    const float inputs[n] { 0.3f, -2.0f, 5000.0f, -1e6f, 1025.0f, 0.0f, 7.0f, -12345.678f };
    const float amounts[n] { 0.1f, 0.5f, 0.9f, 0.3f, 1.0f, 0.0f, 0.7f, 0.2f };

    using L = ZRKWavefoldLaws;
    // The number is the law's index in folds.algorithms, so this list has to follow the order of
    // that array.
    const std::pair<int, float (*) (float, float) noexcept> exact[] { { 0, L::sineFold<true> }, { 2, L::harmonicFold<true> },
                                                                       { 3, L::rubberFold<true> }, { 4, L::teethFold<true> } };

    for (const auto& [member, law] : exact)
    {
        SCOPED_TRACE (member);
        float block[n];
        // processBlock works in place, so it gets a copy and the inputs stay available for the
        // single-sample pass.
        std::copy (inputs, inputs + n, block);
        folds.algorithms[member]->processBlock (block, amounts, n);

        for (int i = 0; i < n; ++i)
        {
            auto single = inputs[i];
            folds.algorithms[member]->process (single, amounts[i]);
            // Beyond the limit the result must equal the library law exactly. Within it the
            // expected value is the single-sample result itself, and the requirement is that the
            // block path agrees with it.
            const auto expected = std::abs (inputs[i]) > reductionFastInputLimit ? law (inputs[i], amounts[i]) : single;
            EXPECT_EQ (block[i], single) << i;
            EXPECT_EQ (single, expected) << i;
        }
    }
}
