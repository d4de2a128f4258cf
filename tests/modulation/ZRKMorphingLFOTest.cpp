/*
 * Tests ZRKMorphingLFO on its own against closed-form shapes in the range 0..1. A test either asks
 * for a shape at a given phase, or steps the LFO with getNextValue, whose argument is a number of
 * samples, and then looks at the value and phase. Four random levels, drawn by prepare and shifted
 * when a loop wraps, feed the randomized shapes; the fixture's fixed seed makes them repeatable.
 * Loop and one-shot modes part ways once the phase passes 1: the first wraps, the second holds.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "modulation/ZRKMorphingLFO.h"

namespace
{
    double morphingLFOReferenceSine (double p) { return 0.5 * std::sin (juce::MathConstants<double>::twoPi * p) + 0.5; }

    // Runs in step with the sine: 0.5 at phase 0, up to 1 at 0.25, down to 0 at 0.75, then back
    // up, so 0.875 gives 0.25.
    double referenceTriangle (double p)
    {
        if (p < 0.25) return 2.0 * p + 0.5;
        if (p < 0.75) return 1.5 - 2.0 * p;
        return 2.0 * (p - 0.75);
    }

    double referenceRamp (double p) { return 1.0 - p; }
    // The edge is inclusive: phase 0.5 is still high, and anything above it is low.
    double referenceSquare (double p) { return p <= 0.5 ? 1.0 : 0.0; }

    // Indices follow the morph order sine, triangle, ramp, square. The default branch stands for
    // 3, so callers must keep to 0..3.
    double referenceShape (int shape, double p)
    {
        switch (shape)
        {
            case 0:  return morphingLFOReferenceSine (p);
            case 1:  return referenceTriangle (p);
            case 2:  return referenceRamp (p);
            default: return referenceSquare (p);
        }
    }

    /** An LFO at 100 Hz sample rate and 1 Hz, so one sample is a hundredth of a cycle. */
    struct PreparedLfo
    {
        PreparedLfo()
        {
            // Must come before prepare, which draws the random levels from this generator.
            lfo.random.setSeed (1234);
            lfo.prepare (100.0f, 10.0f);
        }

        float valueAt (double phase)
        {
            lfo.phase = phase;
            // Advancing by zero samples makes the result belong to the phase just set.
            return lfo.getNextValue (0.0);
        }

        ZRKMorphingLFO lfo;
    };
}

TEST (ZRKMorphingLFO, PureShapesMatchTheirLawsAtTheNamedPhases)
{
    // The 0.50001 case sits just past the square's edge. Shapes 4 and -1 are outside the valid
    // range and must give 0.
    struct Case { int shape; float phase; float expected; };
    const Case cases[] {
        { 0, 0.0f, 0.5f }, { 0, 0.25f, 1.0f }, { 0, 0.5f, 0.5f }, { 0, 0.75f, 0.0f },
        { 1, 0.0f, 0.5f }, { 1, 0.25f, 1.0f }, { 1, 0.75f, 0.0f }, { 1, 0.875f, 0.25f },
        { 2, 0.0f, 1.0f }, { 2, 0.5f, 0.5f },
        { 3, 0.5f, 1.0f }, { 3, 0.50001f, 0.0f },
        { 4, 0.3f, 0.0f }, { -1, 0.3f, 0.0f },
    };

    PreparedLfo fixture;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "shape " << c.shape << " phase " << c.phase);
        EXPECT_NEAR (fixture.lfo.getShapeValue (c.phase, c.shape, 0.0f), c.expected, 1e-6f);
    }
}

TEST (ZRKMorphingLFO, TableSineFollowsTheExactSineAcrossTheCycle)
{
    PreparedLfo fixture;

    // Linear interpolation over 2048 entries errs by at most (2 pi / 2048)^2 / 16.
    for (int i = 0; i < 997; ++i)
    {
        // 997 and 2048 share no factor, so apart from phase 0 the points fall between table
        // entries, where interpolation matters.
        const auto p = i / 997.0;
        // The bound above comes to about 5.9e-7, inside the tolerance. The reference gets the same
        // float-rounded phase, so that rounding does not count as table error.
        EXPECT_NEAR (fixture.lfo.getSineValue (static_cast<float> (p), 0.0f), morphingLFOReferenceSine (static_cast<float> (p)), 1e-6) << p;
    }
}

TEST (ZRKMorphingLFO, MorphCrossfadesNeighbouringShapes)
{
    // Morph × 3 selects the pair and the weight: 0.1 gives 0.3, so shapes 0 and 1 with weight 0.3;
    // 0.5 gives 1.5, so shapes 1 and 2 at half each. At 1.0 the pair stays 2 and 3 with full
    // weight on 3, as there is no shape 4 to blend with.
    struct Case { float morph; int first; int second; double weight; };
    const Case cases[] {
        { 0.0f, 0, 1, 0.0 },
        { 0.5f, 1, 2, 0.5 },
        { 1.0f, 2, 3, 1.0 },
        { 0.1f, 0, 1, 0.3 },
    };

    PreparedLfo fixture;

    for (const auto& c : cases)
        for (const double p : { 0.05, 0.2, 0.4, 0.6, 0.9 })
        {
            SCOPED_TRACE (testing::Message() << "morph " << c.morph << " phase " << p);
            fixture.lfo.morph = c.morph;
            const auto x = static_cast<double> (static_cast<float> (p));
            const auto expected = (1.0 - c.weight) * referenceShape (c.first, x) + c.weight * referenceShape (c.second, x);
            EXPECT_NEAR (fixture.valueAt (p), expected, 2e-6);
        }
}

TEST (ZRKMorphingLFO, SingleShapeIgnoresMorph)
{
    PreparedLfo fixture;
    fixture.lfo.singleShape = true;
    // If morph still applied, phase 0.3 would give 0.3 × 0.7 + 0.7 × 1 = 0.91, a value that none
    // of the four plain shapes has there.
    fixture.lfo.morph = 0.9f;

    for (int shape = 0; shape < ZRKMorphingLFO::numShapes; ++shape)
    {
        fixture.lfo.shapeIndex = shape;
        EXPECT_NEAR (fixture.valueAt (0.3), referenceShape (shape, 0.3), 2e-6) << shape;
    }
}

TEST (ZRKMorphingLFO, RandomizedShapesPassThroughTheRandomLevels)
{
    PreparedLfo fixture;
    auto& lfo = fixture.lfo;
    // Levels 0 and 1 are the current pair; 2 and 3 are the pair before it.
    const auto a = lfo.getRandomLevel (0), b = lfo.getRandomLevel (1);
    const auto aPrev = lfo.getRandomLevel (2), bPrev = lfo.getRandomLevel (3);

    EXPECT_FLOAT_EQ (lfo.getShapeValue (0.2f, ZRKMorphingLFO::square, 1.0f), a);
    EXPECT_FLOAT_EQ (lfo.getShapeValue (0.7f, ZRKMorphingLFO::square, 1.0f), b);
    // The random triangle starts from the previous pair and reaches the current b at 0.75, so it
    // joins the levels of two cycles.
    EXPECT_FLOAT_EQ (lfo.getTriangleValue (0.0f, 1.0f), aPrev);
    EXPECT_FLOAT_EQ (lfo.getTriangleValue (0.25f, 1.0f), bPrev);
    EXPECT_FLOAT_EQ (lfo.getTriangleValue (0.75f, 1.0f), b);
    // The plain ramp is 0.5 here; full randomization scales it by 1 - 0.875ab, which stays at or
    // above 0.125 for levels within 0..1.
    EXPECT_NEAR (lfo.getShapeValue (0.5f, ZRKMorphingLFO::ramp, 1.0f), 0.5 * (1.0 - 0.875 * a * b), 1e-6);

    // Half randomized blends the plain shape and the random one.
    EXPECT_NEAR (lfo.getShapeValue (0.2f, ZRKMorphingLFO::square, 0.5f), 0.5 + 0.5 * a, 1e-6);

    // Randomized values stay inside 0..1 across the cycle.
    lfo.randomize = 1.0f;

    // The phases stay below 1 and nothing advances, so the whole sweep uses one set of levels.
    for (int i = 0; i < 200; ++i)
    {
        const auto v = fixture.valueAt (i / 200.0);
        EXPECT_GE (v, 0.0f);
        EXPECT_LE (v, 1.0f);
    }
}

TEST (ZRKMorphingLFO, RandomLevelsMoveAsAPairOfDelayLines)
{
    PreparedLfo fixture;
    auto& lfo = fixture.lfo;

    lfo.advanceRandomLevels();
    const auto a = lfo.getRandomLevel (0), b = lfo.getRandomLevel (1);
    // The second advance pushes the pair read above into slots 2 and 3 and draws a new pair for 0
    // and 1.
    lfo.advanceRandomLevels();

    EXPECT_EQ (lfo.getRandomLevel (2), a);
    EXPECT_EQ (lfo.getRandomLevel (3), b);
    EXPECT_NE (lfo.getRandomLevel (0), a);
}

TEST (ZRKMorphingLFO, RationalSineIsExactAtItsNodesAndCloseBetween)
{
    EXPECT_FLOAT_EQ (ZRKMorphingLFO::sinB (0.0f), 0.0f);
    EXPECT_NEAR (ZRKMorphingLFO::sinB (1.5707964f), 1.0f, 1e-6f);
    EXPECT_NEAR (ZRKMorphingLFO::sinB (-1.5707964f), -1.0f, 1e-6f);

    for (int i = -50; i <= 50; ++i)
    {
        const auto angle = 3.1415927f * static_cast<float> (i) / 50.0f;
        // The approximation's largest error is about 0.0016, so the tolerance leaves little slack.
        EXPECT_NEAR (ZRKMorphingLFO::sinB (angle), std::sin (angle), 2e-3) << angle; // Bhaskara's bound
    }
}

TEST (ZRKMorphingLFO, LoopWrapsAndAdvancesTheLevelsOnlyAboveOne)
{
    PreparedLfo fixture;
    auto& lfo = fixture.lfo;
    // Serves as a marker: an unchanged level 0 shows that no shift has happened.
    const auto a = lfo.getRandomLevel (0);

    // Exactly one cycle: the phase stays 1, evaluates as 0 and the levels stay.
    EXPECT_NEAR (lfo.getNextValue (100.0), 0.5f, 1e-6f);
    EXPECT_EQ (lfo.phase, 1.0);
    EXPECT_EQ (lfo.getRandomLevel (0), a);

    // Past the end: wraps to the fraction and moves the levels once.
    lfo.getNextValue (25.0);
    EXPECT_NEAR (lfo.phase, 0.25, 1e-12);
    EXPECT_NE (lfo.getRandomLevel (0), a);
}

TEST (ZRKMorphingLFO, OneShotHoldsAtTheCycleEnd)
{
    // The held value is the shape at phase 1, not at 0. Ramp and square tell the two apart, as
    // both would give 1 at phase 0; sine and triangle give 0.5 either way.
    struct Case { int shape; float held; };
    const Case cases[] { { 0, 0.5f }, { 1, 0.5f }, { 2, 0.0f }, { 3, 0.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shape);
        PreparedLfo fixture;
        auto& lfo = fixture.lfo;
        lfo.mode = ZRKMorphingLFO::oneShot;
        lfo.singleShape = true;
        lfo.shapeIndex = c.shape;

        // Stops at 0.8, so the first step of 30 below would reach 1.1 and has to be held at 1. The
        // later steps check that the hold lasts.
        lfo.getNextValue (80.0);

        for (int block = 0; block < 5; ++block)
        {
            EXPECT_NEAR (lfo.getNextValue (30.0), c.held, 1e-6f);
            EXPECT_EQ (lfo.phase, 1.0);
        }
    }
}

TEST (ZRKMorphingLFO, PrepareRefillsTheLevelsAndKeepsThePhase)
{
    PreparedLfo fixture;
    auto& lfo = fixture.lfo;
    // A non-zero phase, so a prepare that reset it would be noticed.
    lfo.phase = 0.4;
    const auto a = lfo.getRandomLevel (0);

    // Differs from the fixture's 100 Hz, so the sample rate check below shows that the new value
    // was taken over.
    lfo.prepare (48000.0f, 256.0f);

    EXPECT_EQ (lfo.phase, 0.4);
    EXPECT_NE (lfo.getRandomLevel (0), a);
    EXPECT_EQ (lfo.getSampleRate(), 48000.0f);
}
