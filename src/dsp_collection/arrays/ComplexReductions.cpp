/*
 * Reduces a complex array to one value by describing each term as a function of its index, letting
 * blockedSum add the terms and narrowing the total to float. Norm, mean square, RMS and
 * normalisation all rest on complexEnergy, so a change there reaches each of them.
 */
#include "dsp_collection/arrays/ComplexReductions.h"

#include <cmath>

#include "dsp_collection/BlockedSum.h"
#include "dsp_collection/GuardValue.h"

namespace DspCollection
{
    namespace
    {
        // Group sizes count elements; changing one may alter the rounding of the results.
        constexpr int sumGroupSize = 8;
        constexpr int energyGroupSize = 4;
        constexpr int dotGroupSize = 4;
    }

    ComplexValue<float> complexSum (const float* z, int n)
    {
        return { static_cast<float> (blockedSum<sumGroupSize> (n, [z] (int k) { return z[2 * k]; })),
                 static_cast<float> (blockedSum<sumGroupSize> (n, [z] (int k) { return z[2 * k + 1]; })) };
    }

    ComplexValue<float> complexDot (const float* a, const float* b, int n)
    {
        const auto re = blockedSum<dotGroupSize> (n, [a, b] (int k)
        {
            return a[2 * k] * b[2 * k] + a[2 * k + 1] * b[2 * k + 1];
        });

        const auto im = blockedSum<dotGroupSize> (n, [a, b] (int k)
        {
            // The second operand is the conjugated one: a = i and b = 1 give +i, and swapping them
            // gives -i.
            return a[2 * k + 1] * b[2 * k] - a[2 * k] * b[2 * k + 1];
        });

        return { static_cast<float> (re), static_cast<float> (im) };
    }

    float complexEnergy (const float* z, int n)
    {
        // The squares are the terms, two per element, so a group of elements is twice as many terms.
        return static_cast<float> (blockedSum<2 * energyGroupSize> (2 * n, [z] (int i) { return z[i] * z[i]; }));
    }

    float complexNorm (const float* z, int n)
    {
        return std::sqrt (complexEnergy (z, n));
    }

    float complexMeanSquare (const float* z, int n)
    {
        // Needs n of at least 1, since n is the divisor.
        return complexEnergy (z, n) / static_cast<float> (n);
    }

    float complexRms (const float* z, int n)
    {
        return std::sqrt (complexMeanSquare (z, n));
    }

    float complexNormalize (float* z, int n)
    {
        const float norm = complexNorm (z, n);

        // Negated so that a NaN norm, like a negligible one, leaves the array untouched.
        if (! (norm >= guardValue))
            return 1.0f;

        const float factor = 1.0f / norm;

        for (int i = 0; i < 2 * n; ++i)
            z[i] *= factor;

        return factor;
    }
}
