/*
 * Walks the block once, keeping only the first and last interpolated crossing positions and a
 * count, with state linking consecutive blocks.
 */
#include "dsp_collection/analysis/ZeroCrossingRate.h"

namespace DspCollection
{
    float zeroCrossingRate (const float* block, float& state, int N)
    {
        if (N < 1)
            return 0.0f;

        float previous = state;
        state = block[N - 1];
        int crossings = 0;
        float first = 0.0f;
        float last = 0.0f;

        for (int i = 0; i < N; ++i)
        {
            const float a = previous;
            const float b = block[i];
            previous = b;

            // The strict test keeps a zero start state from counting as a crossing.
            if (! (a * b < 0.0f))
                continue;

            // Values 1 then -3 at i = 5 give 5 - 3 / 4 = 4.25.
            const float position = static_cast<float> (i) + b / (a - b);

            if (crossings++ == 0)
                first = position;

            last = position;
        }

        if (crossings < 2)
            return 0.0f;

        return static_cast<float> (crossings - 1) / (last - first);
    }
}
