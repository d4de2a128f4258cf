#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace HalvornAudio
{
    /**
        Changes the sample count of a buffer that refers to outside channel data, leaving its channel
        pointers as they are. juce::AudioBuffer can only do this by rebuilding its channel list, which
        takes the heap for 32 channels or more; a render step must not, whatever the block length.
    */
    struct AudioBufferLength
    {
        /** numSamples must not exceed the length the buffer's channels were set up to refer to. */
        static void set (juce::AudioBuffer<float>& buffer, int numSamples) noexcept;
    };
}
