/*
 * Tests nlmsFilter and matchingPursuit on inputs whose answers are known in advance. The adaptive
 * filter keeps its weights and history in arrays that the caller passes back in for the next
 * block, and both run from the oldest sample to the newest. The pursuit test builds a signal from
 * known coefficients and expects them back in order of magnitude, with the residual array reduced
 * in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/RandomArrays.h"
#include "dsp_collection/analysis/AdaptiveApproximation.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;

    TEST (AdaptiveApproximationTest, NlmsIdentifiesAnUnknownFir)
    {
        const Floats unknown { 0.5f, -0.3f, 0.2f, 0.1f };   // unknown[j] multiplies x[t - j]
        const int L = 3, N = 4000;
        const auto x = RandomArrays::randomFloats (N, 61);
        Floats desired (N);

        for (int t = 0; t < N; ++t)
        {
            double d = 0;

            // The bound j <= t treats samples before the start as zero, which matches the zeroed
            // history the filter begins with.
            for (int j = 0; j <= L && j <= t; ++j)
                d += unknown[size_t (j)] * x[size_t (t - j)];

            desired[size_t (t)] = float (d);
        }

        Floats weights (L + 1, 0.0f), history (L, 0.0f), error (N);
        int start = 0;

        // The sizes add up to N = 4000. The blocks of 1 and 2 are shorter than the history of 3
        // samples, so the weights converge only if the state is carried over correctly between
        // calls.
        for (const int size : { 1, 2, 997, 3000 })
        {
            EXPECT_EQ (nlmsFilter (error.data() + start, x.data() + start, desired.data() + start, weights.data(),
                                   history.data(), size, L, 0.5f), size);
            start += size;
        }

        // The weights are stored in reverse: weights[3] belongs to the current sample and
        // approaches unknown[0] = 0.5, weights[0] approaches unknown[3] = 0.1.
        for (int j = 0; j <= L; ++j)
            EXPECT_NEAR (weights[size_t (L - j)], unknown[size_t (j)], 1e-5) << j;

        EXPECT_LT (std::abs (error.back()), 1e-5f);
        EXPECT_EQ (history, (Floats { x[N - 3], x[N - 2], x[N - 1] }));
    }

    TEST (AdaptiveApproximationTest, NlmsHistoryAndDegenerateBlocks)
    {
        // A block shorter than the filter keeps the older history in front.
        Floats weights (4, 0.0f), history { 1, 2, 3 }, error (2);
        const Floats input { 4, 5 }, desired { 0.5f, -0.5f };
        nlmsFilter (error.data(), input.data(), desired.data(), weights.data(), history.data(), 2, 3, 0.1f);
        EXPECT_EQ (history, (Floats { 3, 4, 5 }));
        // With zero weights the first prediction is 0, so the error is the desired 0.5 itself.
        // error[1] already depends on the updated weights.
        EXPECT_EQ (error[0], 0.5f);

        // All zeros: the error is the desired signal and the weights stay finite.
        Floats zeroHistory (3, 0.0f), zeroWeights (4, 0.0f), zeros (2, 0.0f);
        nlmsFilter (error.data(), zeros.data(), desired.data(), zeroWeights.data(), zeroHistory.data(), 2, 3, 0.1f);
        EXPECT_EQ (error, desired);

        // The step is normalised by the energy of the window, which is 0 here; a plain division
        // would put NaN into the weights.
        for (float w : zeroWeights)
            EXPECT_TRUE (std::isfinite (w));

        EXPECT_EQ (nlmsFilter (nullptr, nullptr, nullptr, weights.data(), history.data(), 0, 3, 0.1f), 0);
        EXPECT_EQ (history, (Floats { 3, 4, 5 }));
    }

    TEST (AdaptiveApproximationTest, MatchingPursuitOnAnOrthonormalDictionaryIsExact)
    {
        // The rows of a 4 x 4 Hadamard matrix over 2.
        const Floats dictionary { 0.5f, 0.5f, 0.5f, 0.5f,    0.5f, -0.5f, 0.5f, -0.5f,
                                  0.5f, 0.5f, -0.5f, -0.5f,  0.5f, -0.5f, -0.5f, 0.5f };
        const float c[] = { 0.25f, -3.0f, 1.5f, 0.75f };
        Floats residual (4, 0.0f);

        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                residual[size_t (i)] += c[j] * dictionary[size_t (4 * j + i)];

        Floats coefficients (4);
        std::vector<int> atoms (4);
        // Because the rows are orthonormal, the inner product with row j gives c[j], and removing
        // one atom leaves the other coefficients as they were. Picking by magnitude, 3, 1.5, 0.75,
        // 0.25, visits rows 1, 2, 3, 0.
        matchingPursuit (coefficients.data(), atoms.data(), 4, dictionary.data(), 4, residual.data(), 4);
        EXPECT_EQ (atoms, (std::vector<int> { 1, 2, 3, 0 }));
        EXPECT_EQ (coefficients, (Floats { -3.0f, 1.5f, 0.75f, 0.25f }));

        for (float r : residual)
            EXPECT_NEAR (r, 0.0f, 1e-7f);

        std::vector<int> untouched { -5 };
        // First zero picks, then an empty dictionary: neither call may write an atom index.
        matchingPursuit (coefficients.data(), untouched.data(), 0, dictionary.data(), 4, residual.data(), 4);
        matchingPursuit (coefficients.data(), untouched.data(), 1, dictionary.data(), 0, residual.data(), 4);
        EXPECT_EQ (untouched[0], -5);
    }
}
