#pragma once

#include <deque>
#include <memory>

namespace ZRKIssues
{
    class IssueBase;
}

/**
    The queue of user-facing issues that the issue popup shows: no two queued issues share an
    identity, one issue is selected, and every change is announced on the message bus. All
    operations may be called from any thread.
*/
class ZRKActionableIssueManagerInterface
{
public:
    using IssuePtr = std::shared_ptr<ZRKIssues::IssueBase>;

    /** Queues the issue unless an issue of the same identity is queued; showPopup may move the focus to it. */
    virtual void addIssue (IssuePtr issue, bool showPopup, bool notify) = 0;

    /** Removes the queued issue of the issue's identity, if any, and re-selects. */
    virtual void removeIssue (IssuePtr issue) = 0;

    /** Selects the queued issue of the issue's identity, if any. */
    virtual void setSelectedIssue (IssuePtr issue) = 0;

    /** Moves the selection one issue towards the front (previous) or the back, wrapping. */
    virtual void navigate (bool previous) = 0;

    /** The selected issue; null when the queue is empty. */
    virtual IssuePtr getSelectedIssue() = 0;

    /** Whether this very object is queued. */
    virtual bool containsIssue (IssuePtr issue) = 0;

    virtual bool hasIssues() = 0;

    /** A copy of the queue, front to back. */
    virtual std::deque<IssuePtr> getIssues() = 0;

    virtual int getNumIssues() = 0;

    /** The 1-based position of the selected issue; 0 when the queue is empty. */
    virtual int getSelectedIssueNumber() = 0;

    /** Whether the editor should open with the issue popup showing. */
    virtual bool hasIssueToShowOnOpen() = 0;

    /** Removes every queued yes/no question (the editor closes, so nobody can answer them). */
    virtual void removeYesNoIssues() = 0;

    virtual bool hasUrgentIssue() = 0;

protected:
    ~ZRKActionableIssueManagerInterface() = default;
};
