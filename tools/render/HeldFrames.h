#pragma once

#include <optional>

#include <juce_audio_formats/juce_audio_formats.h>

namespace vrex::render
{
    /**
        The frames of audio an input file really holds, where its header may state more: a WAV
        (RIFF or RF64) or AIFF file by the bytes of its data chunk that are present, a FLAC file by
        decoding it to its end. Nothing for other formats, which are taken at their stated length.
        The file is read through the reader's own stream, the one opened and checked, never opened
        again by its path; the stream's position is put back for the reader.
    */
    std::optional<juce::int64> heldFrames (const juce::AudioFormatReader& reader);
}
