#pragma once

#include <optional>

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /**
        The file a path typed on the command line names, as the system finds it: relative paths are
        taken from the working folder, and a ".." goes up from where the folder before it really is
        (a link to a folder elsewhere leads there), not by striking the name before it from the text.
        Nothing, with the reason, when the folder that a ".." leaves cannot be reached.
    */
    std::optional<juce::File> fileNamedBy (const juce::String& typedPath, const juce::File& workingFolder, juce::String& error);
}
