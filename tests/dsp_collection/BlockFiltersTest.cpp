/*
 * Tests the streaming filters: ring delay, FIR, all-pole and running medians. Their state lives in
 * arrays owned by the caller, so the output must not depend on how a signal is cut into blocks.
 * Short blocks with listed results pin down the layout of that state after a call; random splits
 * are then compared with a direct computation over the whole signal. For that comparison the state
 * has to start at zero and go from one call to the next untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "dsp_collection/RandomArrays.h"
#include "dsp_collection/filtering/AllPoleFilter.h"
#include "dsp_collection/filtering/FirFilter.h"
#include "dsp_collection/filtering/MedianFilters.h"
#include "dsp_collection/filtering/RingDelay.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;

    /** Random block lengths (0 included) that add up to total. */
    std::vector<int> randomSplit (int total, unsigned seed)
    {
        std::mt19937 random (seed);
        // Lengths up to 9 fall on both sides of the delays and orders used below, which go up to
        // 7, so blocks both shorter and longer than the state occur.
        std::uniform_int_distribution<int> length (0, 9);
        std::vector<int> sizes;

        for (int done = 0; done < total;)
        {
            // The last block is cut to what remains. A drawn 0 adds an empty block and leaves done
            // unchanged, so the loop simply draws again.
            const int size = std::min (length (random), total - done);
            sizes.push_back (size);
            done += size;
        }

        return sizes;
    }

    /** Runs process (block, size) over x in the blocks of randomSplit. */
    template <typename Process>
    Floats inBlocks (Floats x, unsigned seed, Process&& process)
    {
        // x is a copy, so the filters can work in place on it while the caller keeps the
        // unfiltered signal for its reference.
        int start = 0;

        for (const int size : randomSplit (int (x.size()), seed))
        {
            process (x.data() + start, size);
            start += size;
        }

        return x;
    }

    TEST (BlockFiltersTest, RingDelayDelaysAcrossBlocksOfAnySize)
    {
        // Blocks shorter than the ring, the positions after each call as listed.
        Floats ring (3, 0.0f), y (2);
        int position = 0;
        const Floats blocks[] = { { 1, 2 }, { 3, 4 }, { 5, 6 } };
        const Floats outputs[] = { { 0, 0 }, { 0, 1 }, { 2, 3 } };
        const int positions[] = { 2, 1, 0 };

        for (int i = 0; i < 3; ++i)
        {
            // The position is the slot read next, which holds the oldest sample once the ring is
            // full. With 3 slots and blocks of 2 it goes from 0 to 2, then to 4 mod 3 = 1, then to
            // 3 mod 3 = 0.
            ringDelay (y.data(), blocks[i].data(), 2, ring.data(), position, 3);
            EXPECT_EQ (y, outputs[i]) << i;
            EXPECT_EQ (position, positions[i]) << i;
        }

        // A block longer than the ring.
        Floats longRing (2, 0.0f), longOut (5);
        position = 0;
        const Floats longBlock { 1, 2, 3, 4, 5 };
        // Five samples through two slots: the first two outputs are the ring's initial zeros, 1,
        // 2, 3 come out within the same call, and 4, 5 stay in the ring until the block of zeros
        // below pushes them out.
        ringDelay (longOut.data(), longBlock.data(), 5, longRing.data(), position, 2);
        EXPECT_EQ (longOut, (Floats { 0, 0, 1, 2, 3 }));
        Floats next (2);
        const Floats zeros (2, 0.0f);
        ringDelay (next.data(), zeros.data(), 2, longRing.data(), position, 2);
        EXPECT_EQ (next, (Floats { 4, 5 }));

        // Any split of a random signal is the signal delayed by L.
        for (const int L : { 1, 4, 7 })
        {
            const auto x = RandomArrays::randomFloats (200, unsigned (L));
            Floats delayRing (size_t (L), 0.0f), y2 (x.size());
            int at = 0, start = 0;

            for (const int size : randomSplit (200, 9u + unsigned (L)))
            {
                ringDelay (y2.data() + start, x.data() + start, size, delayRing.data(), at, L);
                start += size;
            }

            // A delay only copies samples, so the comparison is exact. The first L outputs are the
            // zeros the ring started with.
            for (size_t t = 0; t < x.size(); ++t)
                EXPECT_EQ (y2[t], t < size_t (L) ? 0.0f : x[t - size_t (L)]) << L << " " << t;
        }

        // L = 0 passes through; a stored position out of range is clamped; a negative count
        // writes nothing.
        Floats through (2, -1.0f);
        // No ring is needed for L = 0, so its pointer may be null.
        ringDelay (through.data(), longBlock.data(), 2, nullptr, position, 0);
        EXPECT_EQ (through, (Floats { 1, 2 }));
        Floats clampedRing { 7, 8, 9 }, one (1);
        int outOfRange = 5;
        // Position 5 is brought back to the last slot, 2, so the output is the 9 stored there, and
        // the advance wraps the position to 0.
        ringDelay (one.data(), longBlock.data(), 1, clampedRing.data(), outOfRange, 3);
        EXPECT_EQ (one[0], 9.0f);
        EXPECT_EQ (outOfRange, 0);
        ringDelay (one.data(), longBlock.data(), -1, clampedRing.data(), outOfRange, 3);
        EXPECT_EQ (one[0], 9.0f);
    }

    TEST (BlockFiltersTest, FirFilterCarriesItsHistory)
    {
        const Floats taps { 1, 1 };
        Floats history { 0 }, block { 1, 2, 3 };
        // Taps 1, 1 add each sample to its predecessor: 1 + 0, 2 + 1, 3 + 2. The 3 left in the
        // history makes the next call return 4 + 3 = 7.
        firFilter (block.data(), 3, taps.data(), 1, history.data());
        EXPECT_EQ (block, (Floats { 1, 3, 5 }));
        EXPECT_EQ (history, (Floats { 3 }));
        Floats second { 4 };
        firFilter (second.data(), 1, taps.data(), 1, history.data());
        EXPECT_EQ (second[0], 7.0f);

        // A block shorter than the order moves the older history back.
        const Floats taps3 (4, 0.0f);
        Floats history3 { 30, 20, 10 }, shortBlock { 1, 2 };
        firFilter (shortBlock.data(), 2, taps3.data(), 3, history3.data());
        // The FIR history is newest first: 2 and 1 take the front, the old 30 moves to the end,
        // and 20 and 10 drop out.
        EXPECT_EQ (history3, (Floats { 2, 1, 30 }));

        // Order 0 means one tap and no past, so the filter is a plain gain and the history may be
        // null. The taps are double while the samples stay float.
        const double doubled[] = { 2.0 };
        Floats scaled { 1, -3, 0.5f };
        firFilter (scaled.data(), 3, doubled, 0, nullptr);
        EXPECT_EQ (scaled, (Floats { 2, -6, 1 }));
    }

    TEST (BlockFiltersTest, FirFilterOfAnySplitMatchesTheDirectConvolution)
    {
        const auto x = RandomArrays::randomFloats (300, 3);
        const auto tapsFloat = RandomArrays::randomFloats (6, 4);
        // Widening float to double is exact, so both runs use the same coefficients and differ
        // only in their arithmetic.
        const std::vector<double> tapsDouble (tapsFloat.begin(), tapsFloat.end());
        const int p = 5;

        for (unsigned seed = 1; seed <= 3; ++seed)
        {
            Floats historyF (size_t (p), 0.0f), historyD (size_t (p), 0.0f);
            const auto single = inBlocks (x, seed, [&] (float* b, int n) { firFilter (b, n, tapsFloat.data(), p, historyF.data()); });
            const auto wide = inBlocks (x, seed, [&] (float* b, int n) { firFilter (b, n, tapsDouble.data(), p, historyD.data()); });

            for (size_t t = 0; t < x.size(); ++t)
            {
                // With double taps the output must round to the same float as this long double
                // sum; with float taps an error of 2e-6 is allowed.
                long double reference = 0;

                for (int k = 0; k <= p && size_t (k) <= t; ++k)
                    reference += (long double) tapsFloat[size_t (k)] * x[t - size_t (k)];

                EXPECT_NEAR (single[t], (double) reference, 2e-6) << t;
                EXPECT_EQ (wide[t], float (reference)) << t;
            }

            // The last p inputs in reverse, newest first, whatever the split was.
            EXPECT_EQ (historyF, (Floats (x.rbegin(), x.rbegin() + p)));
        }
    }

    TEST (BlockFiltersTest, AllPoleFilterRecursesAndFlushes)
    {
        const double a[] = { 1.0, -0.5 };
        double history[] = { 0.0 };
        Floats block { 1, 0, 0 };
        // The coefficients after the leading 1 are subtracted, so -0.5 feeds back +0.5 of the last
        // output: y[t] = x[t] + 0.5 y[t - 1] turns the impulse into 1, 0.5, 0.25. The history
        // keeps past outputs, in double, where the FIR filter keeps inputs.
        allPoleFilter (block.data(), 3, a, 1, history);
        EXPECT_EQ (block, (Floats { 1, 0.5f, 0.25f }));
        EXPECT_EQ (history[0], 0.25);

        // 5e-16 lies below the flush level: the output and the history become exactly 0.
        double tiny[] = { 1e-15 };
        Floats zeros (4, 0.0f);
        // Without the flush the tail would go on halving into the denormal range, where arithmetic
        // is slow on many processors.
        allPoleFilter (zeros.data(), 4, a, 1, tiny);
        EXPECT_EQ (tiny[0], 0.0);
        EXPECT_EQ (zeros, Floats (4, 0.0f));

        // Order 3 over any split against a long-double recursion.
        const double a3[] = { 1.0, -0.9, 0.4, -0.1 };
        const auto x = RandomArrays::randomFloats (200, 5);
        double w[3] = {};
        const auto y = inBlocks (x, 7, [&] (float* b, int n) { allPoleFilter (b, n, a3, 3, w); });
        std::vector<long double> past (x.size());

        for (size_t t = 0; t < x.size(); ++t)
        {
            long double v = x[t];

            for (size_t k = 1; k <= 3 && k <= t; ++k)
                v -= a3[k] * past[t - k];

            past[t] = v;
            EXPECT_NEAR (y[t], (double) v, 1e-6) << t;
        }

        // Order 0 passes through with the flush and reads no coefficient.
        Floats passed { 0.5f, 1e-16f };
        allPoleFilter (passed.data(), 2, nullptr, 0, nullptr);
        EXPECT_EQ (passed, (Floats { 0.5f, 0.0f }));
    }

    TEST (BlockFiltersTest, MedianFiltersAreCausalRunningMedians)
    {
        Floats h3 { 0, 0 }, block { 3, 1, 2 };
        // The history holds the two samples before the block, oldest first. The windows (0, 0, 3),
        // (0, 3, 1), (3, 1, 2) have the medians 0, 1, 2.
        medianFilter3 (block.data(), 3, h3.data());
        EXPECT_EQ (block, (Floats { 0, 1, 2 }));
        EXPECT_EQ (h3, (Floats { 1, 2 }));

        Floats spikeHistory { 0, 0 }, spike { 0, 9, 0 };
        // A spike one sample wide is never the middle of three values here, so it vanishes instead
        // of being smeared as a linear filter would do.
        medianFilter3 (spike.data(), 3, spikeHistory.data());
        EXPECT_EQ (spike, (Floats { 0, 0, 0 }));

        Floats oneHistory { 4, 6 }, one { 5 };
        // A block of one shifts the history by one place: 4 leaves at the front and 5 enters at
        // the end.
        medianFilter3 (one.data(), 1, oneHistory.data());
        EXPECT_EQ (one[0], 5.0f);
        EXPECT_EQ (oneHistory, (Floats { 6, 5 }));

        Floats h5 (4, 0.0f), falling { 5, 4, 3, 2, 1 };
        // Until three real samples are in the window, the zeros hold the majority and the median
        // stays 0. From (0, 0, 5, 4, 3) on, it is 3.
        medianFilter5 (falling.data(), 5, h5.data());
        EXPECT_EQ (falling, (Floats { 0, 0, 3, 3, 3 }));
        EXPECT_EQ (h5, (Floats { 4, 3, 2, 1 }));

        // Any split against sorting each window of the zero-padded signal.
        const auto x = RandomArrays::randomFloats (150, 11);
        Floats s3 (2, 0.0f), s5 (4, 0.0f);
        const auto m3 = inBlocks (x, 2, [&] (float* b, int n) { medianFilter3 (b, n, s3.data()); });
        const auto m5 = inBlocks (x, 3, [&] (float* b, int n) { medianFilter5 (b, n, s5.data()); });

        for (int t = 0; t < 150; ++t)
        {
            for (const int width : { 3, 5 })
            {
                Floats window;

                for (int k = t - width + 1; k <= t; ++k)
                    window.push_back (k < 0 ? 0.0f : x[size_t (k)]);

                std::sort (window.begin(), window.end());
                // A median is one of its inputs, so exact equality holds. width / 2 is the middle
                // index of the sorted window: 1 of 3, 2 of 5.
                EXPECT_EQ ((width == 3 ? m3 : m5)[size_t (t)], window[size_t (width / 2)]) << width << " " << t;
            }
        }
    }
}
