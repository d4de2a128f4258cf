#pragma once

#include "services/ZRKIssueBase.h"

namespace ZRKIssues
{
    /** Writing a file or folder failed for lack of access rights: names it and offers to reveal it. */
    class DiskPermissionsFailed : public IssueBase
    {
    public:
        /** A path that names nothing is replaced by its parent folder (one level). */
        DiskPermissionsFailed (ZRKProcessorInterface* processorInterface, const juce::String& failedPath);

        /** "Dismiss", then "Reveal folder" or "Reveal file"; both finish the issue. */
        std::vector<ButtonDescription> getButtonDescriptions() override;
        juce::String getTitle() override { return "Incorrect " + kind + " permissions"; }
        juce::String getMessage() override { return "Please grant write access to:\n" + path; }

        /** Reveals the nearest existing entry on the path (at most eight levels up). */
        void revealPath() const;

        const juce::String& getPath() const noexcept { return path; }
        const juce::String& getKind() const noexcept { return kind; }

    private:
        juce::String path;
        juce::String kind;
    };
}
