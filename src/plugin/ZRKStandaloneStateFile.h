#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "presets/ZRKStateXml.h"

/**
    The standalone application's "Save current state..." and "Load a saved state...": a state file
    holds exactly what the plug-in gives a host, the state's XML in the framework's binary
    wrapping. It is written through the checked writer, so a file the user made read-only stays as
    it is and a failed write leaves the old file; it is read as a regular file within the size a
    state may have, and the plug-in checks what it holds as it checks any host state.
*/
namespace ZRKStandaloneStateFile
{
    /** The wrapping around the state's text: the mark "VC2!", the text's length and its closing zero. */
    inline constexpr juce::int64 binaryWrappingBytes = 9;

    /** The largest state file that is read. */
    inline constexpr juce::int64 maxFileBytes = ZRKStateXml::limits.maxBytes + binaryWrappingBytes;

    /** Writes the processor's state to the file; the reason when it was not written. */
    juce::Result save (juce::AudioProcessor& processor, const juce::File& file);

    /** Hands the file's bytes to the processor as a host's state; the reason when the file could not be read or holds no state. */
    juce::Result load (juce::AudioProcessor& processor, const juce::File& file);
}
