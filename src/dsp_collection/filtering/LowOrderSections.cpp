/*
 * Each section draws one value, turns it into a set of tiny offsets, runs its recursion on a local
 * copy of the state and stores that copy at the end. Both first-order routines keep the same
 * direct form II delay value in s, so successive blocks may switch between them. The second-order
 * state is laid out differently and cannot be exchanged with it. Coefficients are used as given,
 * without a stability check.
 */
#include "dsp_collection/filtering/LowOrderSections.h"

#include <algorithm>
#include <cmath>

#include "dsp_collection/DitherGenerator.h"

namespace DspCollection
{
    namespace
    {
        /** The offsets of one call, derived from one draw r in [2, 4). */
        struct DenormalOffsets
        {
            explicit DenormalOffsets (float r)
                : even ((2.0f + r) * 2.5e-16f),
                  odd (r * -1.5e-16f),
                  constant (8.0e-17f),
                  output ((r - 2.761f) * 8.0e-17f)
            {
            }

            float even;     // between 1e-15 and 1.5e-15
            float odd;      // between -6e-16 and -3e-16
            float constant;
            float output;   // between about -6.1e-17 and 9.9e-17
        };

        DitherGenerator firstOrderDither;
        DitherGenerator rampedDither;
        DitherGenerator secondOrderDither;
    }

    void firstOrderSection (float* x, int n, const float* a, const float* b, float& s)
    {
        const DenormalOffsets d (firstOrderDither.next());

        if (n <= 0)
            return;

        const float a1 = a[1];
        const float b0 = b[0];
        // Putting w = x - a1 * state into y = b0 * w + b1 * state gives y = b0 * x + h * state, so
        // the output can be formed straight from the input.
        const float h = b[1] - a1 * b0;
        const float singleOffsets[3] = { d.even, d.odd, d.constant };
        float state = s;
        // The samples that do not fill a group of four run first, at most three of them, hence
        // three single offsets. For n = 10, two run singly and two groups follow.
        const int leading = n % 4;

        for (int k = 0; k < leading; ++k)
        {
            const float y = b0 * x[k] + h * state;
            state = (x[k] - a1 * state) + singleOffsets[k];
            x[k] = y;
        }

        // The recursion unrolled: the state jumps two samples at a time through a1^2.
        const float crossTerm = -a1 * h;
        // With a1 = -0.5, b0 = 1, b1 = 0, state = 1 and zero input, h is 0.5: the outputs begin
        // 0.5, 0.25 and middle is 0.25, as two single steps give, offsets aside.
        const float a1Squared = a1 * a1;

        for (int k = leading; k < n; k += 4)
        {
            // The inputs are copied because x[k] is overwritten while x0 is still needed below.
            const float x0 = x[k];
            const float x1 = x[k + 1];
            const float x2 = x[k + 2];
            const float x3 = x[k + 3];
            x[k] = h * state + b0 * x0 + d.constant;
            x[k + 1] = b0 * x1 + crossTerm * state + h * x0 + d.odd;
            const float middle = a1Squared * state - a1 * x0 + (d.even + x1);
            x[k + 2] = h * middle + b0 * x2 + d.constant;
            x[k + 3] = b0 * x3 + crossTerm * middle + h * x2 + d.odd;
            state = a1Squared * middle - a1 * x2 + (d.even + x3);
        }

        s = state;
    }

    void rampedFirstOrderSection (float* x, int n, const float* startA, const float* endA,
                                  const float* startB, const float* endB, float& s)
    {
        const DenormalOffsets d (rampedDither.next());

        if (n <= 0)
            return;

        // The ramp has n - 1 steps: for n = 5 sample i uses the start set plus i quarters of the
        // difference. A block of one sample uses the start set.
        const float g = 1.0f / static_cast<float> (std::max (1, n - 1));
        const float stepA1 = (endA[1] - startA[1]) * g;
        const float stepB0 = (endB[0] - startB[0]) * g;
        const float stepB1 = (endB[1] - startB[1]) * g;
        float a1 = startA[1];
        float b0 = startB[0];
        float b1 = startB[1];
        float state = s;

        for (int i = 0; i < n; ++i)
        {
            const float nu = (i % 2 == 0) ? d.even : d.odd;
            const float w = (x[i] + nu) - a1 * state;
            x[i] = b0 * w + b1 * state + d.output;
            // The output above needs the previous w, so the state is replaced only after it.
            state = w;
            a1 += stepA1;
            b0 += stepB0;
            b1 += stepB1;
        }

        s = state;
    }

    void secondOrderSection (float* x, int n, const double* a, const double* b, double* state)
    {
        const DenormalOffsets d (secondOrderDither.next());

        if (n < 1)
            return;

        const double a1 = a[1];
        const double a2 = a[2];
        const double b0 = b[0];

        // The offsets are scaled by the smaller of the denominator's magnitudes at DC and at the
        // Nyquist frequency, so they keep their size at the output of the recursion.
        const double g = std::min (std::abs ((a1 + 1.0) + a2), std::abs ((1.0 - a1) + a2));
        // With a1 = -1.8 and a2 = 0.81 the two magnitudes are 0.01 and 3.61, so g = 0.01 offsets
        // the recursion's DC gain of 100.
        const double offsets[2] = { g * static_cast<double> (d.even), g * static_cast<double> (d.odd) };
        const double c1 = b[1] - a1 * b0;
        const double c2 = b[2] - a2 * b0;
        double s1 = state[0];
        double s2 = state[1];

        for (int i = 0; i < n; ++i)
        {
            const double input = x[i];
            const double y = b0 * input + s1;
            // Both updates need the old s1, which the next line overwrites.
            const double previousS1 = s1;
            s1 = c1 * input + s2 - a1 * previousS1;
            s2 = c2 * input - a2 * previousS1 + offsets[i % 2];
            x[i] = static_cast<float> (y);
        }

        state[0] = s1;
        state[1] = s2;
    }
}
