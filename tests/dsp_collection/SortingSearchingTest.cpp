/*
 * Exercises peak picking, sign partition, floor search and descending sort on small hand-written
 * arrays and on random data. The routines work on raw pointers with an explicit length, so the
 * tests own the buffers and pre-fill some with markers to see which entries were written. The
 * expected positions also pin down the choices for flat tops, equal values, NaN and empty input. A
 * final sort runs in a thread with a small stack to bound the recursion depth.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp_collection/mathematics/DescendingSort.h"
#include "dsp_collection/mathematics/PeakPicking.h"
#include "dsp_collection/mathematics/SignPartition.h"
#include "dsp_collection/mathematics/SortedSearch.h"
#include "dsp_collection/RandomArrays.h"

namespace
{
    using namespace DspCollection;

    // Gives the finder a position buffer as long as the input, which is more than it can fill,
    // then cuts it to the returned count so that the tests can compare whole vectors.
    std::vector<int> peaksOf (const std::vector<float>& values, bool troughs)
    {
        std::vector<int> positions (values.size());
        const int n = static_cast<int> (values.size());
        const int count = troughs ? findTroughs (values.data(), positions.data(), n)
                                  : findPeaks (values.data(), positions.data(), n);
        positions.resize (static_cast<size_t> (count));
        return positions;
    }

    TEST (PeakPickingTest, FlatTopsAndBottomsAreReportedOnce)
    {
        // A flat top is reported at its last sample, while the flat bottom on the next line is
        // reported at its first. Code that pairs peaks with troughs has to expect this difference.
        EXPECT_EQ (peaksOf ({ 0, 1, 1, 0 }, false), (std::vector<int> { 2 }));
        EXPECT_EQ (peaksOf ({ 1, 0, 0, 1 }, true), (std::vector<int> { 1 }));
        EXPECT_EQ (peaksOf ({ 0, 2, 0, 2, 0 }, false), (std::vector<int> { 1, 3 }));
        EXPECT_EQ (peaksOf ({ 2, 0, 2, 0, 2 }, true), (std::vector<int> { 1, 3 }));
        // An end sample has only one neighbour and is never reported, so two values or a steadily
        // rising run give an empty result.
        EXPECT_TRUE (peaksOf ({ 0, 1 }, false).empty());
        EXPECT_TRUE (peaksOf ({ 1, 0 }, true).empty());
        EXPECT_TRUE (peaksOf ({ 1, 2, 3, 4 }, false).empty());
    }

    TEST (PeakPickingTest, AlternatingSequenceFillsTheWorstCase)
    {
        std::vector<float> values (11);

        for (size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<float> (i % 2);

        // (n - 1) / 2 = 5 maxima at the odd positions.
        EXPECT_EQ (peaksOf (values, false), (std::vector<int> { 1, 3, 5, 7, 9 }));
        // The low values at positions 0 and 10 are end samples and drop out, which leaves four
        // minima against five maxima.
        EXPECT_EQ (peaksOf (values, true), (std::vector<int> { 2, 4, 6, 8 }));
    }

    TEST (SignPartitionTest, EveryOutputMode)
    {
        const std::vector<float> values { 10, 20, 30, 40 };
        const std::vector<float> selector { 1, 0, -1, 2 };
        // The marker -9 occurs in neither input, so an entry still holding it was not written.
        // Both outputs are packed from the front and the tail beyond their counts must stay as it
        // was.
        std::vector<float> positive (4, -9), other (4, -9);
        std::vector<int> positivePositions (4, -9), otherPositions (4, -9);

        // The return value counts the positive entries only; the other group has n minus that
        // number. A selector of 0 belongs to the other group, so positions 1 and 2 go there.
        EXPECT_EQ (partitionBySign (values.data(), selector.data(), positive.data(), other.data(),
                                    positivePositions.data(), otherPositions.data(), 4), 2);
        EXPECT_EQ (positive, (std::vector<float> { 10, 40, -9, -9 }));
        EXPECT_EQ (other, (std::vector<float> { 20, 30, -9, -9 }));
        EXPECT_EQ (positivePositions, (std::vector<int> { 0, 3, -9, -9 }));
        EXPECT_EQ (otherPositions, (std::vector<int> { 1, 2, -9, -9 }));

        // Positions only: the other-values array only selects the mode and stays untouched.
        std::vector<float> marker (4, -9);
        otherPositions.assign (4, -9);
        EXPECT_EQ (partitionBySign (values.data(), selector.data(), nullptr, marker.data(),
                                    positivePositions.data(), otherPositions.data(), 4), 2);
        EXPECT_EQ (marker, (std::vector<float> (4, -9)));
        EXPECT_EQ (otherPositions, (std::vector<int> { 1, 2, -9, -9 }));

        // Positive values only; a NaN selector counts as not positive.
        const std::vector<float> withNaN { NAN, 1, 0, 3 };
        positive.assign (4, -9);
        EXPECT_EQ (partitionBySign (values.data(), withNaN.data(), positive.data(), nullptr, nullptr, nullptr, 4), 2);
        EXPECT_EQ (positive, (std::vector<float> { 20, 40, -9, -9 }));

        // With a length of 0 the count is 0 even though the arrays hold data.
        EXPECT_EQ (partitionBySign (values.data(), selector.data(), positive.data(), nullptr, nullptr, nullptr, 0), 0);
    }

    TEST (SortedSearchTest, FloorPositions)
    {
        // The search returns the last position whose value is not above x. For x = 2 that is 3,
        // the last of the three equal entries; for 2.5 it is 3 as well. Below the first value, and
        // for NaN, it is 0, so position 0 alone does not prove that values[0] <= x.
        const std::vector<float> values { 1, 2, 2, 2, 3 };
        struct Case { float x; int expected; };

        for (const auto& c : { Case { 2, 3 }, Case { 0.5f, 0 }, Case { 10, 4 }, Case { 2.5f, 3 }, Case { 1, 0 },
                               Case { NAN, 0 }, Case { 3, 4 } })
            EXPECT_EQ (searchSortedFloor (values.data(), c.x, 5), c.expected) << c.x;

        EXPECT_EQ (searchSortedFloor (values.data(), 10, 1), 0);
        // An empty range also gives 0, without the pointer being read.
        EXPECT_EQ (searchSortedFloor (nullptr, 10, 0), 0);

        // Against a linear scan over many lengths and probes.
        const auto data = RandomArrays::randomFloats (200, 5);

        for (int n = 1; n <= 40; ++n)
        {
            std::vector<float> sorted (data.begin(), data.begin() + n);
            std::sort (sorted.begin(), sorted.end());

            for (int probe = 0; probe < 200; probe += 7)
            {
                // Probes come from the same data, so those with an index below n are in the sorted
                // array and test exact equality, while the others usually fall between entries or
                // outside them.
                const float x = data[static_cast<size_t> (probe)];
                // Starting at 0 repeats the rule for a probe below every entry; each later match
                // overwrites it, so the last position wins.
                int expected = 0;

                for (int i = 0; i < n; ++i)
                    if (sorted[static_cast<size_t> (i)] <= x)
                        expected = i;

                EXPECT_EQ (searchSortedFloor (sorted.data(), x, n), expected);
            }
        }
    }

    TEST (DescendingSortTest, ValuesAndCarriedIndices)
    {
        // The index lists fix the order of equal values too. Three equal entries come out as 2, 1,
        // 0, so the sort is not stable and callers must not count on the input order of ties.
        struct Case { std::vector<float> values, sorted; std::vector<int> indices; };

        for (const auto& c : { Case { { 3, 1, 2 }, { 3, 2, 1 }, { 0, 2, 1 } },
                               Case { { 1, 2, 3, 4 }, { 4, 3, 2, 1 }, { 3, 2, 1, 0 } },
                               Case { { 2, 2, 2 }, { 2, 2, 2 }, { 2, 1, 0 } },
                               Case { { 5, 1, 5, 1 }, { 5, 5, 1, 1 }, { 2, 0, 3, 1 } },
                               Case { { 7 }, { 7 }, { 0 } } })
        {
            auto values = c.values;
            std::vector<int> indices (values.size());
            // The index buffer starts zeroed and not as 0, 1, 2..., so the sort itself has to fill
            // in the starting positions.
            sortDescendingWithIndex (values.data(), indices.data(), static_cast<int> (values.size()));
            EXPECT_EQ (values, c.sorted);
            EXPECT_EQ (indices, c.indices);
        }

        sortDescendingWithIndex (nullptr, nullptr, 0);

        auto values = RandomArrays::randomFloats (1000, 9);
        const auto original = values;
        std::vector<int> indices (values.size());
        sortDescendingWithIndex (values.data(), indices.data(), 1000);

        for (size_t k = 0; k < values.size(); ++k)
        {
            // Each carried index must name the place its value came from, which catches a swap
            // done in one array and forgotten in the other.
            EXPECT_EQ (values[k], original[static_cast<size_t> (indices[k])]);

            if (k > 0)
            {
                EXPECT_GE (values[k - 1], values[k]);
            }
        }
    }

    TEST (DescendingSortTest, SubRangeLeavesTheRestAlone)
    {
        std::vector<float> values { 9, 1, 3, 2, 0 };
        std::vector<int> indices { 0, 1, 2, 3, 4 };
        // Only positions 1 to 3 are sorted. Unlike the full sort, this one takes the indices as
        // they are and moves them along, so they have to be filled in beforehand; the 9 and the 0
        // at the ends stay put.
        sortDescendingRange (values.data(), indices.data(), 3, 1);
        EXPECT_EQ (values, (std::vector<float> { 9, 3, 2, 1, 0 }));
        EXPECT_EQ (indices, (std::vector<int> { 0, 2, 3, 1, 4 }));
    }

    // Has the signature of a thread entry. The argument points to a bool that the caller sets to
    // true and that stays true only if both directions come out in order.
    void* sortSortedInput (void* result)
    {
        // The vectors keep their data on the heap, so the small stack of the thread is left almost
        // entirely to the sort.
        constexpr int count = 100000;
        std::vector<float> values (count);
        std::vector<int> indices (count);

        for (int direction = 0; direction < 2; ++direction)
        {
            // Direction 0 fills in 0 to 99999 rising, direction 1 fills in 100000 down to 1. Such
            // whole numbers are exact in a float and all differ, which is why the check below can
            // demand a strict order.
            for (int i = 0; i < count; ++i)
                values[static_cast<size_t> (i)] = static_cast<float> (direction == 0 ? i : count - i);

            sortDescendingWithIndex (values.data(), indices.data(), count);
            bool ordered = true;

            for (size_t k = 1; k < values.size(); ++k)
                ordered = ordered && values[k - 1] > values[k];

            *static_cast<bool*> (result) = ordered && *static_cast<bool*> (result);
        }

        return nullptr;
    }

    TEST (DescendingSortTest, SortedInputSortsOnASmallStack)
    {
        // Sorted input drives the first-entry pivot to its worst split; recursing into the larger
        // part would need one frame per value, far beyond this 64 KiB stack.
        constexpr size_t smallStack = 64 * 1024;
        pthread_attr_t attributes;
        pthread_attr_init (&attributes);
        pthread_attr_setstacksize (&attributes, smallStack);
        bool ordered = true;
        pthread_t thread;
        // This must be an assertion that ends the test: if the thread was not created, joining it
        // below would use an unset handle.
        ASSERT_EQ (pthread_create (&thread, &attributes, sortSortedInput, &ordered), 0);
        // The thread writes through a pointer to a local variable, so it has to finish before the
        // result is read and before that variable goes out of scope.
        pthread_join (thread, nullptr);
        pthread_attr_destroy (&attributes);
        EXPECT_TRUE (ordered);
    }
}
