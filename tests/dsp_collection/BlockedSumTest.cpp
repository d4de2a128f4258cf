#include <gtest/gtest.h>

#include <vector>

#include "dsp_collection/BlockedSum.h"

namespace
{
    TEST (BlockedSumTest, GroupsFromTheFrontAndAddsTheirSumsInDouble)
    {
        // 2^24 leads alone (17 mod 16 = 1); the sixteen ones that a running float sum would
        // each lose against it are summed in their own group and survive in the double total.
        std::vector<float> values (17, 1.0f);
        values[0] = 16777216.0f;
        const auto total = DspCollection::blockedSum<16> (17, [&values] (int i) { return values[size_t (i)]; });
        EXPECT_EQ (total, 16777216.0 + 16.0);

        // With 2^24 last it joins fifteen ones in the second group, whose float sum 2^24 + 15
        // rounds to the even 2^24 + 16; the leading one is added in double.
        std::vector<float> reversed (17, 1.0f);
        reversed[16] = 16777216.0f;
        const auto grouped = DspCollection::blockedSum<16> (17, [&reversed] (int i) { return reversed[size_t (i)]; });
        EXPECT_EQ (grouped, 1.0 + 16777216.0 + 16.0);
    }

    TEST (BlockedSumTest, CountsOfZeroOrLessSumToZeroWithoutReadingTerms)
    {
        for (const int n : { 0, -1, -100 })
            EXPECT_EQ (DspCollection::blockedSum<8> (n, [] (int) -> float { ADD_FAILURE(); return 1.0f; }), 0.0);
    }
}
