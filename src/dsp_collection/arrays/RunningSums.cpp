/*
 * Overwrites an array with its running sum, derivative or integral in one forward pass. Because
 * outputs land on top of inputs, the derivative and integral carry the last two original samples
 * in locals, while samples further ahead are still untouched. The order of saving, computing and
 * storing therefore matters throughout.
 */
#include "dsp_collection/arrays/RunningSums.h"

namespace DspCollection
{
    void vectorCumulativeSum (float* x, int n)
    {
        double total = 0.0;

        for (int i = 0; i < n; ++i)
        {
            // Adding to the double total, not to the stored x[i - 1], keeps float rounding from
            // building up.
            total += x[i];
            x[i] = static_cast<float> (total);
        }
    }

    void vectorDerivative (float* x, int n)
    {
        if (n <= 0)
            return;

        if (n == 1)
        {
            x[0] = 0.0f;
            return;
        }

        if (n == 2)
        {
            x[0] = x[1] = x[1] - x[0];
            return;
        }

        const float e = static_cast<float> (n - 1) * 0.5f;   // 1 / (2h)
        const float inner = 8.0f * e / 6.0f;
        const float outer = -e / 6.0f;

        // Each output needs inputs up to two places back: keep those in a sliding window.
        float back2 = x[0];
        float back1 = x[1];
        // x[0] must be computed while x[1] is still an input; the next line then uses back2
        // because x[0] is gone. For 0, 0.25, 1 (t squared, e = 1) the results are 0, 1 and finally
        // 2.
        x[0] = (4.0f * x[1] - x[2] - 3.0f * back2) * e;
        x[1] = (x[2] - back2) * e;

        for (int i = 2; i <= n - 3; ++i)
        {
            const float current = x[i];
            x[i] = (x[i + 1] - back1) * inner + (x[i + 2] - back2) * outer;
            back2 = back1;
            back1 = current;
        }

        if (n >= 4)
        {
            // The five-point formula would reach past the end here, so the central difference
            // takes over. With three values this position is x[1], which is already done.
            const float current = x[n - 2];
            x[n - 2] = (x[n - 1] - back1) * e;
            back2 = back1;
            back1 = current;
        }

        x[n - 1] = (3.0f * x[n - 1] - 4.0f * back1 + back2) * e;
    }

    void vectorCumulativeIntegral (float* x, int n, bool cubic, float before, float after)
    {
        if (n <= 0)
            return;

        // The step of interval i - 1 ... i needs x[i - 2] ... x[i + 1] as they were on entry.
        double total = 0.0;
        float older = before;     // the input at i - 2
        float old = x[0];         // the input at i - 1
        x[0] = 0.0f;

        if (n == 1)
            return;

        // The single-value return above keeps n - 1 from being zero here.
        const float f = 0.5f / static_cast<float> (n - 1);
        const float g = 1.0f / (24.0f * static_cast<float> (n - 1));
        const float g13 = 13.0f * g;

        for (int i = 1; i < n; ++i)
        {
            const float current = x[i];
            const float next = i + 1 < n ? x[i + 1] : after;
            const float step = cubic ? (old + current) * g13 - (older + next) * g
                                     : (old + current) * f;
            total += step;
            x[i] = static_cast<float> (total);
            older = old;
            old = current;
        }
    }
}
