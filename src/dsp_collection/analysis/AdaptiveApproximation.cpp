/*
 * The first routine runs an adaptive FIR filter one sample at a time: it predicts desired[t] from
 * a sliding window of inputs, outputs the miss, and uses that miss to correct the weights before
 * the next sample. Its weights and history carry over between calls, so consecutive blocks
 * continue one adaptation. The second routine explains a vector greedily, atom by atom, and
 * consumes the residual as it goes.
 */
#include "dsp_collection/analysis/AdaptiveApproximation.h"

#include <algorithm>
#include <vector>

#include "dsp_collection/arrays/ElementWiseOperations.h"
#include "dsp_collection/arrays/Reductions.h"

namespace DspCollection
{
    namespace
    {
        /** Starting energy of the input vector, so an all-zero input still gives a finite step:
            the single-precision value of 1e-30. */
        constexpr float energyFloor = 1e-30f;
    }

    int nlmsFilter (float* error, const float* input, const float* desired, float* weights, float* history,
                    int N, int L, float mu)
    {
        if (N < 1 || L < 0)
            return 0;

        // A running sum in double precision replaces a fresh sum over the window at each sample.
        // Here it covers the L stored inputs; the loop adds the newest before dividing.
        double energy = energyFloor;

        for (int i = 0; i < L; ++i)
            energy += static_cast<double> (history[i]) * history[i];

        // u at sample t is element t ... t + L of the history followed by the block.
        const auto inputAt = [history, input, L] (int index)
        {
            return index < L ? history[index] : input[index - L];
        };

        for (int t = 0; t < N; ++t)
        {
            float e = desired[t];

            for (int i = 0; i <= L; ++i)
                e -= weights[i] * inputAt (t + i);

            error[t] = e;
            // The input is read again after error[t] is written, so error and input must not be
            // the same array.
            energy += static_cast<double> (input[t]) * input[t];
            const float g = e * mu / static_cast<float> (energy);

            for (int i = 0; i <= L; ++i)
                weights[i] += g * inputAt (t + i);

            const double oldest = inputAt (t);
            // The oldest input leaves the sum because the next window starts one element later.
            energy -= oldest * oldest;
        }

        if (N >= L)
        {
            std::copy (input + (N - L), input + N, history);
        }
        else
        {
            // With L = 4 and N = 1, history[1 ... 3] moves down to 0 ... 2 and the new input
            // becomes history[3]. The forward copy may overlap because its destination lies before
            // its source.
            std::copy (history + N, history + L, history);
            std::copy (input, input + N, history + (L - N));
        }

        return N;
    }

    void matchingPursuit (float* coefficients, int* atomIndices, int I, const float* dictionary, int K,
                          float* residual, int m)
    {
        if (I < 1 || K < 1 || m < 0)
            return;

        std::vector<float> products (static_cast<size_t> (K));

        for (int i = 0; i < I; ++i)
        {
            // The products are recomputed each round because the last subtraction changed the
            // residual.
            for (int j = 0; j < K; ++j)
                products[size_t (j)] = vectorDot (dictionary + static_cast<size_t> (j) * size_t (m), residual, m);

            // Distance from zero decides, so a strongly negative product can win; the stored
            // coefficient keeps its sign.
            const int best = vectorArgFarthest (products.data(), 0.0f, K);
            atomIndices[i] = best;
            coefficients[i] = products[size_t (best)];
            vectorMultiplyAdd (residual, dictionary + static_cast<size_t> (best) * size_t (m), -products[size_t (best)], m);
        }
    }
}
