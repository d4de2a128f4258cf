#pragma once

#include "engine/distortion/ZRKReductionFunctionBase.h"

/**
    A guarded law object over a law in two parts: samplePart (s) works out what depends on the
    sample alone, amountPart (part, x) the rest; the law is amountPart (samplePart (s), x), with
    exactSamplePart (library trigonometry) beyond reductionFastInputLimit. A pair of signals with
    the same samples (the stage's two polarities on one law) takes the sample part once per sample
    for both amounts, with the same arithmetic, so the output does not depend on which path ran.
*/
template <typename FamilyBase, auto samplePart, auto exactSamplePart, auto amountPart>
class ZRKSplitReductionFunction : public FamilyBase
{
public:
    void process (float& sample, float amount) noexcept override
    {
        sample = amountPart (_guardedPart (sample), amount);
    }

    void processBlock (float* samples, const float* amounts, int numSamples) noexcept override
    {
        _processBlock (samples, amounts, numSamples);
    }

    void processPair (float* first, const float* firstAmounts, float* second, const float* secondAmounts, int numSamples) noexcept override
    {
        _processPair (first, firstAmounts, second, secondAmounts, numSamples);
    }

private:
    static inline auto _guardedPart (float s) noexcept
    {
        return std::abs (s) <= reductionFastInputLimit ? samplePart (s) : exactSamplePart (s);
    }

    ZRK_VECTOR_CLONES
    static void _processBlock (float* samples, const float* amounts, int numSamples) noexcept
    {
        if (reductionHoldsOutsider (samples, numSamples))
        {
            for (int i = 0; i < numSamples; ++i)
                samples[i] = amountPart (_guardedPart (samples[i]), amounts[i]);

            return;
        }

        for (int i = 0; i < numSamples; ++i)
            samples[i] = amountPart (samplePart (samples[i]), amounts[i]);
    }

    ZRK_VECTOR_CLONES
    static void _processPair (float* __restrict first, const float* __restrict firstAmounts,
                              float* __restrict second, const float* __restrict secondAmounts, int numSamples) noexcept
    {
        if (reductionHoldsOutsider (first, numSamples))
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto part = _guardedPart (first[i]);
                first[i] = amountPart (part, firstAmounts[i]);
                second[i] = amountPart (part, secondAmounts[i]);
            }

            return;
        }

        for (int i = 0; i < numSamples; ++i)
        {
            const auto part = samplePart (first[i]);
            first[i] = amountPart (part, firstAmounts[i]);
            second[i] = amountPart (part, secondAmounts[i]);
        }
    }
};
