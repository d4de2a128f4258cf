#pragma once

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
};

/** The base of the six waveshape laws. */
class WaveshapeReductionFunctionBase : public ZRKReductionFunctionBase {};

/** The base of the six wavefold laws. */
class WavefoldReductionFunctionBase : public ZRKReductionFunctionBase {};

/** The base of the six bit-depth laws. */
class BitReductionFunctionBase : public ZRKReductionFunctionBase {};

/**
    A law object over an inline law function: the block loop calls the law directly, so the
    compiler can inline and vectorise it.
*/
template <typename FamilyBase, float (*law) (float, float) noexcept>
class ZRKReductionFunction : public FamilyBase
{
public:
    void process (float& sample, float amount) noexcept override
    {
        sample = law (sample, amount);
    }

    void processBlock (float* samples, const float* amounts, int numSamples) noexcept override
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] = law (samples[i], amounts[i]);
    }
};
