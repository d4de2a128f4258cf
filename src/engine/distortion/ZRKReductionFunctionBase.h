#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "dsp/ZRKShaperMath.h"
#include "dsp/ZRKVectorClones.h"

/**
    One stateless distortion law as an object: the waveshape, wavefold and bit-depth families each
    hold six. Nothing is kept between calls, so one object serves both channels.
*/
class ZRKReductionFunctionBase
{
public:
    virtual ~ZRKReductionFunctionBase() = default;

    /** Replaces sample by its distorted value at the given amount (0 to 1). */
    virtual void process (float& sample, float amount) noexcept = 0;

    /** process() over numSamples samples, each with its own amount. */
    virtual void processBlock (float* samples, const float* amounts, int numSamples) noexcept = 0;

    /**
        processBlock() on first with firstAmounts and on second with secondAmounts, where first and
        second are separate arrays that hold the same samples on entry (the stage's two polarities
        on one law). A law whose work splits into a part of the sample alone and a part of the
        amount does the first once.
    */
    virtual void processPair (float* first, const float* firstAmounts, float* second, const float* secondAmounts, int numSamples) noexcept
    {
        processBlock (first, firstAmounts, numSamples);
        processBlock (second, secondAmounts, numSamples);
    }
};

/** The base of the six waveshape laws. */
class WaveshapeReductionFunctionBase : public ZRKReductionFunctionBase {};

/** The base of the six wavefold laws. */
class WavefoldReductionFunctionBase : public ZRKReductionFunctionBase {};

/** The base of the six bit-depth laws. */
class BitReductionFunctionBase : public ZRKReductionFunctionBase {};

/**
    Input magnitudes up to which the vectorisable laws stay within 1e-6 of their library form: the
    widest trigonometric argument of a law is 8|s| ("Sine" folds with cos (2 · 4|s|)), and the fast
    sine and cosine hold their accuracy up to ZRKShaperMath::fastTrigLimit.
*/
static constexpr float reductionFastInputLimit = ZRKShaperMath::fastTrigLimit / 8.0f;

/** True when every amount of a run of at least one has the first one's bits (so -0 beside +0 counts as a change). */
static inline bool reductionHoldsOneAmount (const float* amounts, int numSamples) noexcept
{
    uint32_t first;
    std::memcpy (&first, amounts, sizeof (first));
    uint32_t differences = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        uint32_t bits;
        std::memcpy (&bits, amounts + i, sizeof (bits));
        differences |= bits ^ first;
    }

    return differences == 0;
}

/** True when a sample of the run lies beyond reductionFastInputLimit (or is not a number). */
static inline bool reductionHoldsOutsider (const float* samples, int numSamples) noexcept
{
    int outside = 0;

    for (int i = 0; i < numSamples; ++i)
        outside |= std::abs (samples[i]) <= reductionFastInputLimit ? 0 : 1;

    return outside != 0;
}

/**
    A law object over an inline law function: the block loop calls the law directly, so the
    compiler can inline and vectorise it. A guarded law uses library trigonometry (exactLaw) for
    any sample beyond reductionFastInputLimit, where the fast reduction would lose accuracy; a block
    holding such a sample runs sample by sample.
*/
template <typename FamilyBase, float (*law) (float, float) noexcept, bool guarded = false, float (*exactLaw) (float, float) noexcept = law>
class ZRKReductionFunction : public FamilyBase
{
public:
    void process (float& sample, float amount) noexcept override
    {
        if constexpr (guarded)
            sample = std::abs (sample) <= reductionFastInputLimit ? law (sample, amount) : exactLaw (sample, amount);
        else
            sample = law (sample, amount);
    }

    void processBlock (float* samples, const float* amounts, int numSamples) noexcept override
    {
        _processBlock (samples, amounts, numSamples);
    }

private:
    ZRK_VECTOR_CLONES
    static void _processBlock (float* samples, const float* amounts, int numSamples) noexcept
    {
        if constexpr (guarded)
        {
            if (reductionHoldsOutsider (samples, numSamples))
            {
                for (int i = 0; i < numSamples; ++i)
                    samples[i] = std::abs (samples[i]) <= reductionFastInputLimit ? law (samples[i], amounts[i])
                                                                                   : exactLaw (samples[i], amounts[i]);

                return;
            }
        }

        for (int i = 0; i < numSamples; ++i)
            samples[i] = law (samples[i], amounts[i]);
    }
};
