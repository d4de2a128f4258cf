/*
 * Turns a typed path into a file by one of two routes. Without a ".." the text is simply joined to
 * the working folder and the disk is not consulted; with one, the folder part goes through
 * realpath, so links are followed before each step up.
 */
#include "ArgumentPath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace vrex::render
{
    namespace
    {
        constexpr const char* parentFolder = "..";

        bool goesUp (const juce::String& path)
        {
            return juce::StringArray::fromTokens (path, "/", {}).contains (parentFolder);
        }
    }

    std::optional<juce::File> fileNamedBy (const juce::String& typedPath, const juce::File& workingFolder, juce::String& error)
    {
        // juce::File folds "a/.." away as text, which is only right where "a" is no link.
        if (! goesUp (typedPath))
            return workingFolder.getChildFile (typedPath);

        const auto absolute = typedPath.startsWithChar ('/') ? typedPath : workingFolder.getFullPathName() + "/" + typedPath;
        const auto trimmed = absolute.trimCharactersAtEnd ("/");
        const auto name = trimmed.fromLastOccurrenceOf ("/", false, false);
        const auto namesAFolder = name == parentFolder || name == ".";
        // Only the folder part has to exist: in /w, "a/../out.wav" resolves "/w/a/.." and appends
        // "out.wav", which may not exist yet. A path ending in ".." or "." is resolved whole.
        const auto folder = namesAFolder ? trimmed : trimmed.upToLastOccurrenceOf ("/", false, false);
        char resolved[PATH_MAX] {};

        if (::realpath ((folder.isEmpty() ? juce::String ("/") : folder).toRawUTF8(), resolved) == nullptr)
        {
            error = "cannot follow the path " + typedPath + ": " + juce::String (std::strerror (errno));
            return std::nullopt;
        }

        const juce::File reached (juce::String::fromUTF8 (resolved));
        return namesAFolder ? reached : reached.getChildFile (name);
    }
}
