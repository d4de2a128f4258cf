/*
 * Decides whether two paths lead to one file, by identity where both exist and by resolved path
 * where neither does.
 */
#include "SameFile.h"

#include <climits>
#include <cstdlib>

#include <sys/stat.h>

namespace vrex::render
{
    namespace
    {
        /** The path with its folder's links, dots and repeated separators resolved where the folder exists. */
        juce::String resolvedPath (const juce::File& file)
        {
            char resolved[PATH_MAX] {};

            // Only the folder is resolved, because realpath fails on a file that does not exist
            // yet.
            if (::realpath (file.getParentDirectory().getFullPathName().toRawUTF8(), resolved) == nullptr)
                return file.getFullPathName();

            return juce::File (juce::String::fromUTF8 (resolved)).getChildFile (file.getFileName()).getFullPathName();
        }
    }

    bool nameTheSameFile (const juce::File& first, const juce::File& second)
    {
        struct stat firstInfo {}, secondInfo {};
        const auto firstExists = ::stat (first.getFullPathName().toRawUTF8(), &firstInfo) == 0;
        const auto secondExists = ::stat (second.getFullPathName().toRawUTF8(), &secondInfo) == 0;

        // Hard links share an inode, so two names for one file match here.
        if (firstExists && secondExists)
            return firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino;

        // If just one exists they cannot be the same file.
        return firstExists == secondExists && resolvedPath (first) == resolvedPath (second);
    }
}
