#pragma once

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /**
        Why a file the tool reads cannot be read: it must be a regular file (or a link to one). A
        folder, device, pipe or socket is named for what it is, and refused before it is opened,
        so that nothing waits on a pipe or reads a device without end. Empty when it is readable.
        whatItIs names the file in the message for a missing one: "no state file at ...".
    */
    juce::String refusalToRead (const juce::File& file, const juce::String& whatItIs);
}
