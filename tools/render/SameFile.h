#pragma once

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /**
        True when two paths name one file: the same device and inode where both exist (through
        links and other spellings), otherwise the same path once its folder is resolved.
    */
    bool nameTheSameFile (const juce::File& first, const juce::File& second);
}
