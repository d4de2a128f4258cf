/*
 * Turns a path that could not be written into a notice with a button that reveals it. The
 * constructor settles the path and its kind once, and the texts use those. The reveal looks at the
 * disk again when clicked, since entries may have gone by then.
 */
#include "services/ZRKDiskPermissionsFailedIssue.h"

#include "services/ZRKDesktop.h"

namespace
{
    /** How many folders up the reveal looks for something that exists. */
    constexpr int maxRevealSteps = 8;

    // A relative path counts as naming nothing without a look at the disk, because juce::File
    // expects absolute paths.
    bool namesNothing (const juce::String& path)
    {
        return path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).exists();
    }
}

ZRKIssues::DiskPermissionsFailed::DiskPermissionsFailed (ZRKProcessorInterface* processorInterface, const juce::String& failedPath)
    : IssueBase (processorInterface),
      path (failedPath)
{
    if (namesNothing (path) && juce::File::isAbsolutePath (path))
        path = juce::File (path).getParentDirectory().getFullPathName();

    // Judged after the replacement above: a missing "/u/p/x.txt" in an existing "/u/p" becomes
    // "/u/p" and "folder".
    kind = juce::File::isAbsolutePath (path) && juce::File (path).isDirectory() ? "folder" : "file";
}

std::vector<ZRKIssues::IssueBase::ButtonDescription> ZRKIssues::DiskPermissionsFailed::getButtonDescriptions()
{
    // The reveal action captures this, so the issue must outlive the descriptions it hands out.
    return { { "Dismiss", [] { return true; } },
             { "Reveal " + kind, [this]
               {
                   revealPath();
                   return true;
               } } };
}

void ZRKIssues::DiskPermissionsFailed::revealPath() const
{
    auto candidate = path;

    // With only "/a" existing, "/a/b/c" takes two steps to reach "/a".
    for (int step = 0; step < maxRevealSteps && namesNothing (candidate) && juce::File::isAbsolutePath (candidate); ++step)
        candidate = juce::File (candidate).getParentDirectory().getFullPathName();

    if (juce::File::isAbsolutePath (candidate))
        ZRKDesktop::get().revealFile (juce::File (candidate));
}
