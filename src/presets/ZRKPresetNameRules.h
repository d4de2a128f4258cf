#pragma once

#include <juce_core/juce_core.h>

/**
    The rules a preset or sub-preset name must meet beyond the characters a file name cannot hold:
    a name no longer than every file system here can store, and not one made of dots alone (".."
    would be saved as a hidden "...xml", and "." or ".." name folders, not files).
*/
namespace ZRKPresetNameRules
{
    /** The most characters a name may have. Even at four UTF-8 bytes each, the name and ".xml" fit a 255-byte file name. */
    inline constexpr int maxNameLength = 60;

    /** The message refusing a name (without its extension), or an empty text when the name may be used. */
    juce::String findProblem (const juce::String& nameWithoutExtension);
}
