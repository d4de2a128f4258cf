#pragma once

#include <optional>

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /**
        The bytes of audio data a WAV (RIFF or RF64) file really holds: the data chunk's size as
        its header states it, cut at the end of the file. Nothing for a file that is not a WAV
        file or has no data chunk.
    */
    std::optional<juce::int64> wavDataBytes (const juce::File& file);
}
