#pragma once

#include <juce_core/juce_core.h>

/**
    Lists folder trees for the work that reads the preset library. Linked folders are followed,
    but every real folder is entered once, so a link back up the tree, or to a folder listed
    already, lists nothing twice. On a thread-pool job that is asked to stop, a listing ends at
    the next entry: what it returns is then incomplete, and its caller, which checks the same
    stop request, throws it away.
*/
namespace ZRKFolderWalk
{
    /** The folders below the root (not the root itself), at any depth. */
    juce::Array<juce::File> findFolders (const juce::File& root);

    /** The files matching the wildcard pattern in the root and, when recursive, in every folder below it. */
    juce::Array<juce::File> findFiles (const juce::File& root, const juce::String& pattern, bool recursive);
}
