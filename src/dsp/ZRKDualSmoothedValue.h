#pragma once

#include <algorithm>

#include "dsp/ZRKSmoothedValue.h"

/**
    A parameter ramp that glides either linearly or multiplicatively; isMultiplicative selects the
    ramp every operation uses, except reset, which sets the length of both.
*/
struct ZRKDualSmoothedValue
{
    /** Selects the multiplicative ramp; the linear one otherwise. */
    bool isMultiplicative = false;

    ZRKSmoothedValue<juce::ValueSmoothingTypes::Linear> linearRamp { 0.0f };
    ZRKSmoothedValue<juce::ValueSmoothingTypes::Multiplicative> multiplicativeRamp { 1.0f };

    /** Starts a ramp to newValue; a value approximately equal to the target is ignored. */
    void setTargetValue (float newValue) noexcept
    {
        if (isMultiplicative)
            multiplicativeRamp.setTargetValue (newValue);
        else
            linearRamp.setTargetValue (newValue);
    }

    /** Value and target jump to newValue; any ramp ends. */
    void setValueImmediately (float newValue) noexcept
    {
        if (isMultiplicative)
            multiplicativeRamp.setCurrentAndTargetValue (newValue);
        else
            linearRamp.setCurrentAndTargetValue (newValue);
    }

    /** Advances one sample and returns the new value. */
    float getNextValue() noexcept
    {
        return isMultiplicative ? multiplicativeRamp.getNextValue() : linearRamp.getNextValue();
    }

    /** Writes the next numValues values, as numValues calls of getNextValue would. */
    void fillNextValues (float* destination, int numValues) noexcept
    {
        if (! isSmoothing())
        {
            std::fill (destination, destination + std::max (numValues, 0), getTargetValue());
            return;
        }

        for (int i = 0; i < numValues; ++i)
            destination[i] = getNextValue();
    }

    bool isSmoothing() const noexcept
    {
        return isMultiplicative ? multiplicativeRamp.isSmoothing() : linearRamp.isSmoothing();
    }

    float getCurrentValue() const noexcept
    {
        return isMultiplicative ? multiplicativeRamp.getCurrentValue() : linearRamp.getCurrentValue();
    }

    float getTargetValue() const noexcept
    {
        return isMultiplicative ? multiplicativeRamp.getTargetValue() : linearRamp.getTargetValue();
    }

    /** Sets the ramp length of both ramps; each one's value jumps to its target. */
    void reset (int numSteps) noexcept
    {
        linearRamp.reset (numSteps);
        multiplicativeRamp.reset (numSteps);
    }
};
