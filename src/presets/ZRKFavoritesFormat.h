#pragma once

#include <juce_core/juce_core.h>

/**
    The text of the "Favorites" file: the full path of every favourite preset, each followed by
    ";". A list in which some path holds ";" is written escaped, so that every character a preset
    name may hold reads back: the text starts with the mark "<escaped>;" and every ";" inside a
    path is written twice. Lists without such a path are written plain, as every earlier version
    wrote and reads them.
*/
namespace ZRKFavoritesFormat
{
    /** The file's text for the paths; empty paths are left out. */
    juce::String toText (const juce::StringArray& paths);

    /**
        The paths the text lists, in order. Plain text (from earlier versions too) is split at every
        ";"; a piece that is not a full path continues the path before it, so a name that held ";"
        reads back whole; the piece after the last ";" counts even when it is empty.
    */
    juce::StringArray fromText (const juce::String& text);
}
