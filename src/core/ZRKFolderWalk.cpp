/*
 * Both listings share one depth-first walk and differ only in the visitor that picks entries out
 * of it. The walk uses a stack of folders still to read instead of recursion, and a set of
 * resolved paths already read. Both live for a single call, so calls share no state.
 */
#include "core/ZRKFolderWalk.h"

#include <climits>
#include <cstdlib>
#include <set>

#include "core/ZRKThreadPoolJobBase.h"

namespace
{
    /** The folder's path with every link resolved: one real folder has one. */
    juce::String realPathOfFolder (const juce::File& folder)
    {
        char resolved[PATH_MAX];

        if (::realpath (folder.getFullPathName().toRawUTF8(), resolved) != nullptr)
            return juce::String::fromUTF8 (resolved);

        // A folder that cannot be resolved is told apart by its path as given.
        return folder.getFullPathName();
    }

    /** Visits the folders of the tree depth first, each real folder once, until a stop is requested. */
    template <typename FolderVisitor>
    void walkFolderTree (const juce::File& root, bool recursive, FolderVisitor&& visit)
    {
        std::set<juce::String> entered;
        juce::Array<juce::File> pending { root };

        while (! pending.isEmpty() && ! ZRKThreadPoolJobBase::isStopRequestedOnThisThread())
        {
            const auto folder = pending.removeAndReturn (pending.size() - 1);

            // Checked on removal, since one real folder can be pending twice through two links.
            if (! entered.insert (realPathOfFolder (folder)).second)
                continue;

            juce::Array<juce::File> subfolders;

            for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            {
                if (ZRKThreadPoolJobBase::isStopRequestedOnThisThread())
                    return;

                if (entry.isDirectory())
                    subfolders.add (entry.getFile());
                else
                    visit (entry.getFile(), false);
            }

            for (const auto& subfolder : subfolders)
                visit (subfolder, true);

            // Pushed in reverse because the end is taken first: a, b, c go in as c, b, a, so a is
            // read next.
            if (recursive)
                for (int i = subfolders.size(); --i >= 0;)
                    pending.add (subfolders.getReference (i));
        }
    }
}

juce::Array<juce::File> ZRKFolderWalk::findFolders (const juce::File& root)
{
    juce::Array<juce::File> folders;
    // The walk visits a linked folder even when it will not enter it again, so duplicates need
    // this second set; starting it with the root keeps out links back to the root.
    std::set<juce::String> listed { realPathOfFolder (root) };

    walkFolderTree (root, true, [&] (const juce::File& entry, bool isFolder)
    {
        if (isFolder && listed.insert (realPathOfFolder (entry)).second)
            folders.add (entry);
    });

    return folders;
}

juce::Array<juce::File> ZRKFolderWalk::findFiles (const juce::File& root, const juce::String& pattern, bool recursive)
{
    juce::Array<juce::File> files;

    walkFolderTree (root, recursive, [&] (const juce::File& entry, bool isFolder)
    {
        // Letter case counts only where the platform's file names are case sensitive.
        if (! isFolder && entry.getFileName().matchesWildcard (pattern, ! juce::File::areFileNamesCaseSensitive()))
            files.add (entry);
    });

    return files;
}
