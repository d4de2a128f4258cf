#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "services/ZRKActionableIssueManagerInterface.h"

/**
    The issue queue of one instance. Issues are found by their identity hash (the FNV-1a hash of
    their identifier, stored in the issue when it is queued). The lock is re-entrant: messages are
    posted while it is held and listeners on the message thread may call back in.
*/
class ZRKActionableIssueManager : public ZRKActionableIssueManagerInterface,
                                  private ZRKProcessorAccess
{
public:
    explicit ZRKActionableIssueManager (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}
    virtual ~ZRKActionableIssueManager() = default;

    void addIssue (IssuePtr issue, bool showPopup, bool notify) override;
    void removeIssue (IssuePtr issue) override;
    void setSelectedIssue (IssuePtr issue) override;
    void navigate (bool previous) override;
    IssuePtr getSelectedIssue() override;
    bool containsIssue (IssuePtr issue) override;
    bool hasIssues() override;
    std::deque<IssuePtr> getIssues() override;
    int getNumIssues() override;
    int getSelectedIssueNumber() override;
    bool hasIssueToShowOnOpen() override;
    void removeYesNoIssues() override;
    bool hasUrgentIssue() override;

    /**
        Checks, and where it can repairs, write access for the path's folder. On failure logs it,
        queues a disk-permissions issue and answers false. A null interface answers false.
    */
    static bool dispatchDiskPermissionsIssue (ZRKProcessorInterface* processorInterface, const juce::String& path);

private:
    using Queue = std::deque<IssuePtr>;

    /** Position of the first queued issue with the hash, or -1. */
    int _indexOf (std::uint64_t hash) const;
    void _move (bool previous);
    void _postQueueChanged (bool alsoShowPopup);
    void _post (const char* name);

    ZRKLifecycleMark lifecycle { "ZRKActionableIssueManager" };
    juce::CriticalSection lock;
    Queue queue;
    /** Position of the selected issue in the queue; -1 exactly when the queue is empty. */
    int selectedIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKActionableIssueManager)
};
