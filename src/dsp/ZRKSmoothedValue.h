#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "core/ZRKApproximatelyEqual.h"

/**
    A juce::SmoothedValue that ignores a new target approximately equal to the present one, so a
    parameter that wobbles in its last bit never restarts its ramp.
*/
template <typename SmoothingType>
class ZRKSmoothedValue : public juce::SmoothedValue<float, SmoothingType>
{
public:
    using Base = juce::SmoothedValue<float, SmoothingType>;
    using Base::Base;

    /** Starts a ramp to newValue unless it is approximately the present target. */
    void setTargetValue (float newValue) noexcept
    {
        if (zrkApproximatelyEqual (newValue, this->getTargetValue()))
            return;

        Base::setTargetValue (newValue);
    }
};
