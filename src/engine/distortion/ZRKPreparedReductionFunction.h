#pragma once

#include "engine/distortion/ZRKReductionFunctionBase.h"

/**
    A law object over a law in two parts: prepare (amount) works out what depends on the amount
    alone, apply (sample, prepared) the rest; the law is apply (s, prepare (x)). A run whose
    amounts are all the same (a settled amount) prepares once for the whole run, with the same
    arithmetic per sample, so the output does not depend on which path ran.
*/
template <typename FamilyBase, auto prepare, auto apply>
class ZRKPreparedReductionFunction : public FamilyBase
{
public:
    void process (float& sample, float amount) noexcept override
    {
        sample = apply (sample, prepare (amount));
    }

    void processBlock (float* samples, const float* amounts, int numSamples) noexcept override
    {
        _processBlock (samples, amounts, numSamples);
    }

private:
    ZRK_VECTOR_CLONES
    static void _processBlock (float* samples, const float* amounts, int numSamples) noexcept
    {
        if (numSamples > 0 && reductionHoldsOneAmount (amounts, numSamples))
        {
            const auto prepared = prepare (amounts[0]);

            for (int i = 0; i < numSamples; ++i)
                samples[i] = apply (samples[i], prepared);

            return;
        }

        for (int i = 0; i < numSamples; ++i)
            samples[i] = apply (samples[i], prepare (amounts[i]));
    }
};
