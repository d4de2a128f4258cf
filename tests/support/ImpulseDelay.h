#pragma once

#include <algorithm>
#include <cmath>

#include <juce_audio_basics/juce_audio_basics.h>

namespace vrex::test
{
    /**
        The delay of an impulse sent at sample `sentAt`: the position of the output's largest
        magnitude, refined between samples by the parabola through it and its neighbours.
    */
    inline double measuredDelay (const juce::AudioBuffer<float>& buffer, int channel, int sentAt)
    {
        const auto* data = buffer.getReadPointer (channel);
        const auto peak = static_cast<int> (std::max_element (data + 1, data + buffer.getNumSamples() - 1,
                                                              [] (float a, float b) { return std::abs (a) < std::abs (b); }) - data);
        const auto sign = data[peak] < 0.0f ? -1.0 : 1.0;
        const auto before = sign * data[peak - 1], at = sign * data[peak], after = sign * data[peak + 1];
        const auto curvature = before - 2.0 * at + after;
        const auto offset = curvature < 0.0 ? 0.5 * (before - after) / curvature : 0.0;
        return peak + offset - sentAt;
    }
}
