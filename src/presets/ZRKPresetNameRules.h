#pragma once

#include <juce_core/juce_core.h>

/**
    The rules a preset or sub-preset name must meet: it is not blank, it holds none of the
    characters a file name cannot hold on some system here, it is no longer than every file system
    here can store, and it is not made of dots alone (".." would be saved as a hidden "...xml", and
    "." or ".." name folders, not files). The saves apply them, and so do the dialogs that ask for
    a name, before they close.
*/
namespace ZRKPresetNameRules
{
    /** The most characters a name may have. Even at four UTF-8 bytes each, the name and ".xml" fit a 255-byte file name. */
    inline constexpr int maxNameLength = 60;

    /** What the user is told for a blank name. */
    inline constexpr const char* emptyNameMessage = "Enter a name for your preset, and try again.";

    /** The message refusing a name (without its extension; spaces around it do not count), or an empty text when the name may be used. */
    juce::String findProblem (const juce::String& nameWithoutExtension);
}
