/*
 * Checks conversions between number types, splitting and joining of complex arrays, strided
 * access, and copying and swapping. Several calls use the same storage for source and destination,
 * so the order in which elements are read and written is part of what is tested. Complex counts
 * are in pairs of floats with the real part first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "dsp_collection/arrays/DataMovement.h"

namespace
{
    using namespace DspCollection;

    TEST (DataMovementTest, FloatToIntRoundsHalvesAwayFromZeroAndSaturates)
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float infinity = std::numeric_limits<float>::infinity();
        // The first value is the largest float below 0.5; adding 0.5 in float rounds to exactly 1,
        // and 1 is what is expected. 2147483520 is the largest float below 2^31 and still
        // converts, while 2^31 itself saturates. NaN goes to the smallest integer.
        const std::vector<float> x { 0.49999997f, -0.5f, 2.5f, -2.5f, 1.4f, -1.4f, 3e9f, -3e9f, nan,
                                     2147483520.0f, 2147483648.0f, -2147483648.0f, infinity, -infinity, 0.0f };
        // The smallest integer is written as a difference because 2147483648 does not fit an int
        // literal.
        const std::vector<std::int32_t> expected { 1, -1, 3, -3, 1, -1, 2147483647, -2147483647 - 1, -2147483647 - 1,
                                                   2147483520, 2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1, 0 };
        // None of the expected values is 7, so an element left unwritten would show.
        std::vector<std::int32_t> result (x.size(), 7);
        floatToIntRounded (result.data(), x.data(), int (x.size()));
        EXPECT_EQ (result, expected);

        // In place over the same storage, and back.
        std::vector<float> shared { 1.5f, -7.25f, 100.0f };
        // Element i has the same four bytes in both views, so each value has to be read before its
        // result is stored.
        auto* asInt = reinterpret_cast<std::int32_t*> (shared.data());
        floatToIntRounded (asInt, shared.data(), 3);
        EXPECT_EQ (std::vector<std::int32_t> (asInt, asInt + 3), (std::vector<std::int32_t> { 2, -7, 100 }));
        intToFloat (shared.data(), asInt, 3);
        EXPECT_EQ (shared, (std::vector<float> { 2, -7, 100 }));

        const std::int32_t large = 16777217;   // not a float: rounds to nearest even
        float converted = 0;
        intToFloat (&converted, &large, 1);
        EXPECT_EQ (converted, 16777216.0f);
    }

    TEST (DataMovementTest, InterleaveExpandsInPlaceFromEitherPart)
    {
        // The three parts fill the front half and expand over themselves, which works from the
        // last element down. Going upward, the first pair would overwrite the 2 in slot 1 before
        // it was read. A null part stands for zeros.
        std::vector<float> re { 1, 2, 3, 0, 0, 0 };
        complexInterleave (re.data(), re.data(), nullptr, 3);
        EXPECT_EQ (re, (std::vector<float> { 1, 0, 2, 0, 3, 0 }));

        std::vector<float> im { 1, 2, 0, 0 };
        complexInterleave (im.data(), nullptr, im.data(), 2);
        EXPECT_EQ (im, (std::vector<float> { 0, 1, 0, 2 }));

        const std::vector<float> real { 5, 6 }, imaginary { 7, 8 };
        std::vector<float> both (4);
        complexInterleave (both.data(), real.data(), imaginary.data(), 2);
        EXPECT_EQ (both, (std::vector<float> { 5, 7, 6, 8 }));

        std::vector<float> parts = both;
        // Compaction is the opposite case: element i comes from slot 2i, at or beyond the slot
        // written, so ascending order is the one that works in place. Only the first two values
        // are checked.
        complexRealPart (parts.data(), parts.data(), 2);
        EXPECT_EQ (parts[0], 5);
        EXPECT_EQ (parts[1], 6);
        parts = both;
        complexImagPart (parts.data(), parts.data(), 2);
        EXPECT_EQ (parts[0], 7);
        EXPECT_EQ (parts[1], 8);
    }

    TEST (DataMovementTest, StridedAccessFollowsStartPlusIndexTimesStride)
    {
        const std::vector<float> src { 10, 11, 12, 13, 14, 15 };
        std::vector<float> dst (3);
        // The last two arguments are stride and start: indices 1, 3, 5 here, and 5, 4, 3 with
        // stride -1.
        gatherStrided (dst.data(), src.data(), 3, 2, 1);
        EXPECT_EQ (dst, (std::vector<float> { 11, 13, 15 }));
        gatherStrided (dst.data(), src.data(), 3, -1, 5);
        EXPECT_EQ (dst, (std::vector<float> { 15, 14, 13 }));

        std::vector<float> slots (6, 0.0f);
        // With stride 0 all three values go to slot 4, and the last one, 12, remains; this fixes
        // ascending write order.
        scatterStrided (slots.data(), src.data(), 3, 0, 4);
        EXPECT_EQ (slots, (std::vector<float> { 0, 0, 0, 0, 12, 0 }));
        // Slots 1, 3 and 5 are written, and the 12 in slot 4 survives from the previous call.
        scatterStrided (slots.data(), src.data(), 3, 2, 1);
        EXPECT_EQ (slots, (std::vector<float> { 0, 10, 0, 11, 12, 12 }));
    }

    TEST (DataMovementTest, CopiesSwapsAndPrecisionChanges)
    {
        std::vector<float> a { 1, 2, 3, 4 }, b { 5, 6, 7, 8 };
        complexSwap (a.data(), b.data(), 2);
        EXPECT_EQ (a, (std::vector<float> { 5, 6, 7, 8 }));
        EXPECT_EQ (b, (std::vector<float> { 1, 2, 3, 4 }));
        // One complex element is two floats, so 7 and 8 stay; a count of zero below changes
        // nothing.
        complexCopy (a.data(), b.data(), 1);
        EXPECT_EQ (a, (std::vector<float> { 1, 2, 7, 8 }));
        complexCopy (a.data(), b.data(), 0);
        complexSwap (a.data(), b.data(), 0);
        EXPECT_EQ (a, (std::vector<float> { 1, 2, 7, 8 }));

        const std::vector<double> wide { 0.1, 1e300, -2.5 };
        std::vector<float> narrow (3);
        doubleToFloat (narrow.data(), wide.data(), 3);
        EXPECT_EQ (narrow[0], 0.1f);
        // 1e300 is beyond the float range and becomes infinity rather than the largest float.
        EXPECT_EQ (narrow[1], std::numeric_limits<float>::infinity());
        std::vector<double> back (3);
        floatToDouble (back.data(), narrow.data(), 3);
        // Widening is exact, so it preserves the rounding already done: the result is the float
        // nearest 0.1, not the double 0.1.
        EXPECT_EQ (back[0], double (0.1f));
        EXPECT_EQ (back[2], -2.5);
    }
}
