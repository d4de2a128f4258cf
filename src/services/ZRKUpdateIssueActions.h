#pragma once

#include "services/ZRKIssueBase.h"

/** What the update issues share: the "Ignore" and download buttons and the rule for showing them with the editor. */
namespace ZRKUpdateIssueActions
{
    /** "Ignore": the last known version becomes the ignored one and the popup hides; the issue stays queued. */
    ZRKIssues::IssueBase::ButtonDescription makeIgnoreButton (ZRKProcessorInterface* processor);

    /** True while the last known version has not been ignored. */
    bool isLastKnownVersionShown (ZRKProcessorInterface* processor);

    /** Posts HIDE_ACTIONABLE_ISSUE_POPUP. */
    void hidePopup (ZRKProcessorInterface* processor);

    /**
        "Download" and "Retry": the ignored version is reset, a forced update shows "Download in
        progress" until the download ends, and the download job starts.
    */
    void startDownload (ZRKProcessorInterface* processor, bool forced);

    /** A button of the given text ("Download", "Retry") that starts the download and closes the issue. */
    ZRKIssues::IssueBase::ButtonDescription makeDownloadButton (ZRKProcessorInterface* processor, const juce::String& text, bool forced);

    /** Removes every queued "Download in progress" notice: the download has ended, one way or the other. */
    void removeDownloadProgressNotices (ZRKProcessorInterface* processor);

    /** True when the processor runs as a standalone application. */
    bool isStandalone (ZRKProcessorInterface* processor);
}
