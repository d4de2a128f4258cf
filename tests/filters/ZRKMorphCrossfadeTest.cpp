/*
 * Checks the crossfade functions of ZRKMorphCrossfade, which mix up to four signals by a position
 * g. The first test recovers the weights of a function through weightsOf and compares them with a
 * table of positions inside and outside 0 to 1. The second feeds NaN into the signals that should
 * have weight zero, because a multiplication by zero would still let a NaN through. The first test
 * mixes doubles and the second complex floats.
 */
#include <gtest/gtest.h>

#include <complex>
#include <functional>

#include "filters/ZRKMorphCrossfade.h"

namespace
{
    using Weights = std::array<float, 4>;

    /** Reads the weights of a family by evaluating it with each signal in turn set to 1 and the others to 0. */
    Weights weightsOf (const std::function<double (const std::array<double, 4>&)>& family)
    {
        Weights weights {};

        for (size_t k = 0; k < 4; ++k)
        {
            // A crossfade is a weighted sum, so with one input at 1 and the rest at 0 the result
            // is that input's weight. For "linear" at g = 0.5 the four calls return 0, 0.5, 0.5
            // and 0.
            std::array<double, 4> unit {};
            unit[k] = 1.0;
            weights[k] = static_cast<float> (family (unit));
        }

        return weights;
    }
}

TEST (ZRKMorphCrossfade, FamiliesGiveTheirWeightsAtTheTurningPoints)
{
    namespace C = ZRKMorphCrossfade;
    using O = std::array<double, 4>;

    struct Case { const char* family; float g; Weights expected; };
    // At g = 5/6 "smooth" gives 0.5 and 0.5 but "throughout" 0.75 and 0.75, so their last thirds
    // follow different curves. "smooth" holds its end weights outside 0 to 1, while "fast" swings
    // on past 1: 1.0 gives the second signal and 1.25 the first again.
    const Case cases[] {
        { "smooth", 0.0f, { 1, 0, 0, 0 } }, { "smooth", 1.0f / 6.0f, { 0.75f, 0.75f, 0, 0 } },
        { "smooth", 1.0f / 3.0f, { 0, 1, 0, 0 } }, { "smooth", 0.5f, { 0, 0.75f, 0.75f, 0 } },
        { "smooth", 2.0f / 3.0f, { 0, 0, 1, 0 } }, { "smooth", 5.0f / 6.0f, { 0, 0, 0.5f, 0.5f } },
        { "smooth", 1.0f, { 0, 0, 0, 1 } }, { "smooth", -0.5f, { 1, 0, 0, 0 } }, { "smooth", 1.5f, { 0, 0, 0, 1 } },
        { "throughout", 5.0f / 6.0f, { 0, 0, 0.75f, 0.75f } }, { "throughout", 1.0f, { 0, 0, 0, 1 } },
        { "linear", 1.0f / 6.0f, { 0.5f, 0.5f, 0, 0 } }, { "linear", 0.5f, { 0, 0.5f, 0.5f, 0 } },
        { "linear", 1.0f, { 0, 0, 0, 1 } },
        { "returning", 5.0f / 6.0f, { 0.5f, 0, 0.5f, 0 } }, { "returning", 1.0f, { 1, 0, 0, 0 } },
        { "added", 1.0f / 6.0f, { 1, 0.5f, 0, 0 } }, { "added", 0.5f, { 1, 0.5f, 0.5f, 0 } },
        { "added", 5.0f / 6.0f, { 0.5f, 0, 0.5f, 0.5f } }, { "added", 1.0f, { 0, 0, 0, 1 } },
        { "base", 0.5f, { 1, 0.5f, 0.5f, 0 } }, { "base", 1.0f, { 1, 0, 0, 1 } },
        { "halves", 0.25f, { 0.5f, 0.5f, 0, 0 } }, { "halves", 0.7f, { 0, 1, 0, 0 } }, { "halves", -1.0f, { 1, 0, 0, 0 } },
        { "triangle", 0.25f, { 0.5f, 0.5f, 0, 0 } }, { "triangle", 0.5f, { 1, 0, 0, 0 } }, { "triangle", 2.0f, { 0, 1, 0, 0 } },
        { "fast", 0.125f, { 0.5f, 0.5f, 0, 0 } }, { "fast", 0.25f, { 1, 0, 0, 0 } }, { "fast", 0.5f, { 0, 1, 0, 0 } },
        { "fast", 0.75f, { 1, 0, 0, 0 } }, { "fast", 1.0f, { 0, 1, 0, 0 } }, { "fast", 1.25f, { 1, 0, 0, 0 } },
        { "fast", -0.1f, { 0, 1, 0, 0 } }, { "fast", 1.0e30f, { 0, 1, 0, 0 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.family << " at g = " << c.g);
        const std::string family (c.family);
        const auto g = c.g;

        // A name that matches no branch falls through to fastTriangle, so a new family needs its
        // own branch here. Families that take fewer than four signals ignore the rest, which is
        // why those weights are expected as 0.
        const auto weights = weightsOf ([&family, g] (const O& o) -> double
        {
            if (family == "smooth")     return C::smoothThirds (g, o[0], o[1], o[2], o[3]);
            if (family == "throughout") return C::smoothThirdsThroughout (g, o[0], o[1], o[2], o[3]);
            if (family == "linear")     return C::linearThirds (g, o[0], o[1], o[2], o[3]);
            if (family == "returning")  return C::linearThirdsReturning (g, o[0], o[1], o[2]);
            if (family == "added")      return C::addedThirds (g, o[0], o[1], o[2], o[3]);
            if (family == "base")       return C::basePlusThirds (g, o[0], o[1], o[2], o[3]);
            if (family == "halves")     return C::halves (g, o[0], o[1]);
            if (family == "triangle")   return C::triangle (g, o[0], o[1]);
            return C::fastTriangle (g, o[0], o[1]);
        });

        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR (weights[k], c.expected[k], 1e-6f) << "O" << k;
    }
}

TEST (ZRKMorphCrossfade, ASignalFadedOutNeverReachesTheResult)
{
    namespace C = ZRKMorphCrossfade;
    using R = std::complex<float>;
    const R nan (std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN());
    const R a (0.5f, -0.25f), b (2.0f, 1.0f);

    EXPECT_EQ (C::smoothThirds (0.0f, a, nan, nan, nan), a);
    EXPECT_EQ (C::smoothThirds (1.0f / 3.0f, nan, a, nan, nan), a);
    EXPECT_EQ (C::smoothThirds (1.0f, nan, nan, nan, a), a);
    // In the middle of the second third both inner weights are 0.5. The sum is (1.25, 0.375),
    // which floats hold exactly, so equality can be demanded.
    EXPECT_EQ (C::linearThirds (0.5f, nan, b, a, nan), 0.5f * b + 0.5f * a);
    EXPECT_EQ (C::addedThirds (0.0f, a, nan, nan, nan), a);
    EXPECT_EQ (C::addedThirds (1.0f, nan, nan, nan, a), a);
    EXPECT_EQ (C::halves (0.6f, nan, a), a);
    EXPECT_EQ (C::fastTriangle (0.25f, a, nan), a);

    // The counter-check: at g = 1/6 the first two weights are 0.75 each, so the NaN in the second
    // signal has to come through. Without it the checks above would also pass for a function that
    // drops NaNs at any weight.
    const auto mixed = C::smoothThirds (1.0f / 6.0f, a, nan, b, b);
    EXPECT_TRUE (std::isnan (mixed.real()));   // both weights inside (0, 1): the NaN shows
}
