/*
 * Checks the random curve generators directly, without an editor or bar, on a grid of 16 columns
 * and 8 rows. A seeded juce::Random goes into generate, and the returned points are tested for
 * rules that must hold for whichever seed is used. The last test covers the step before that, in
 * which a randomize type from the menu is turned into a generator index. Types and generators are
 * numbered separately: Gates is type 7 but generator 10.
 */
#include <cstdint>
#include <set>

#include <gtest/gtest.h>

#include "ui/modulation/ZRKClickableWavetableRandomCurves.h"

namespace
{
    namespace Random = ZRKClickableWavetableRandomCurves;
    constexpr int columns = 16, rows = 8;
    constexpr int gates = 10, rampsDownEvery = 6, rampsDownSome = 7, rampsUpEvery = 8, rampsUpSome = 9, smooth = 4;

    // Relies on the four ramp generators having neighbouring indices, 6 to 9.
    bool isRamp (int generator) { return generator >= rampsDownEvery && generator <= rampsUpSome; }
}

TEST (ClickableWavetableRandomCurves, EveryGeneratorSpansTheCycleAndAllButTheRampsEndWhereTheyStart)
{
    for (int generator = 0; generator < Random::numGenerators; ++generator)
    {
        for (int seed = 0; seed < 50; ++seed)
        {
            SCOPED_TRACE (juce::String (generator) + " / " + juce::String (seed));
            juce::Random random (seed);
            const auto points = Random::generate (generator, columns, rows, random);
            ASSERT_GE (points.size(), 2);

            if (generator == 11)
                continue; // chaos places extra points anywhere; sanitising sorts them

            for (int i = 1; i < points.size(); ++i)
                ASSERT_LE (points[i - 1].x, points[i].x);

            EXPECT_EQ (points.getLast().x, 1.0f);

            // With 16 columns this ramp's first point lies at 1/16 = 0.0625, one column in from
            // the left edge.
            if (generator == rampsUpEvery)
                EXPECT_EQ (points.getFirst().x, 1.0f / columns); // sanitising moves it to the left edge
            else
                EXPECT_EQ (points.getFirst().x, 0.0f);

            if (generator == rampsDownEvery || generator == rampsDownSome)
                EXPECT_EQ (points.getLast().y, 1.0f);
            else if (! isRamp (generator))
            {
                EXPECT_EQ (points.getLast().y, points.getFirst().y);
            }
        }
    }
}

TEST (ClickableWavetableRandomCurves, GatesAreTopOrBottomAndChangeOnlyAtColumnBoundaries)
{
    for (int seed = 0; seed < 50; ++seed)
    {
        juce::Random random (seed);
        const auto points = Random::generate (gates, columns, rows, random);

        for (int i = 0; i < points.size(); ++i)
        {
            EXPECT_TRUE (points[i].y == 0.0f || points[i].y == 1.0f);
            // Scaling x by the column count must give a whole number: x 0.3125 is column 5.
            const auto column = points[i].x * columns;
            EXPECT_FLOAT_EQ (column, std::round (column));

            if (i > 0 && points[i].y != points[i - 1].y)
            {
                EXPECT_EQ (points[i].x, points[i - 1].x); // a vertical jump at a boundary
            }
        }
    }
}

TEST (ClickableWavetableRandomCurves, SmoothLevelsLieOnTheRowsOfTheMiddleHalf)
{
    std::set<float> seen;

    for (int seed = 0; seed < 200; ++seed)
    {
        juce::Random random (seed);

        for (const auto& point : Random::generate (smooth, columns, rows, random))
        {
            // The middle half is divided into 8 steps of 0.5 / 8 = 0.0625, so y 0.5 is step (0.5 -
            // 0.25) / 0.0625 = 4.
            const auto step = (point.y - 0.25f) / (0.5f / rows);
            EXPECT_NEAR (step, std::round (step), 1.0e-4f);
            EXPECT_GE (point.y, 0.25f);
            EXPECT_LE (point.y, 0.75f);
            seen.insert (point.y);
        }
    }

    // Steps 0 to 8 make nine levels, and over 200 seeds each of them must turn up.
    EXPECT_EQ (seen.size(), static_cast<size_t> (rows + 1));
}

TEST (ClickableWavetableRandomCurves, ARandomShapeLandsOnGatesOnlyWhenBothDrawsGiveIt)
{
    int gatesSeen = 0;

    for (std::uint64_t i = 0; i < 4000; ++i)
    {
        // Seeds far apart: the generator's first draws from neighbouring seeds are alike.
        const auto seed = static_cast<juce::int64> (i * 0x9E3779B97F4A7C15ull);
        // replay starts from the same seed, so it repeats the draws that chooseGenerator makes
        // from random.
        juce::Random random (seed), replay (seed);
        const auto generator = Random::chooseGenerator (Random::randomShape, random);
        const auto first = replay.nextInt (8) + 2;

        if (generator == gates)
        {
            ++gatesSeen;
            EXPECT_EQ (first, 7);
            EXPECT_EQ (replay.nextInt (8) + 2, 7);
        }
    }

    EXPECT_GT (gatesSeen, 0);
    // Each draw gives 2 to 9, so two sevens in a row have a chance of 1/8 * 1/8. About 62 of 4000
    // are expected, and the limit of 125 leaves room for chance.
    EXPECT_LT (gatesSeen, 4000 / 32); // about 1 in 64
    juce::Random random (1);
    // A type outside the known ones gives -1 and no generator.
    EXPECT_EQ (Random::chooseGenerator (12, random), -1);
    EXPECT_EQ (Random::getTypeName (7), "Gates");
}
