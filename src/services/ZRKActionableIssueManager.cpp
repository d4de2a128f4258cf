/*
 * Keeps a queue of issues for the user and the index of the selected one, and posts bus messages
 * when they change. addIssue stamps each issue with an identity hash; removeIssue and
 * setSelectedIssue search by that hash, whereas containsIssue compares object pointers. Every
 * change has to leave selectedIndex inside the queue, or at -1 when it is empty, because readers
 * index with it directly. One re-entrant lock guards both, which lets removeIssue call navigate
 * while holding it.
 */
#include "services/ZRKActionableIssueManager.h"

#include "core/ZRKLogger.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessorInterface.h"
#include "services/ZRKDiskPermissionsFailedIssue.h"
#include "services/ZRKNoDiskAccessIssue.h"
#include "services/ZRKYesNoIssue.h"

namespace
{
    constexpr const char* queueChangedMessage = "ACTIONABLE_ISSUE_QUEUE_CHANGED";
    constexpr const char* showPopupMessage = "SHOW_ACTIONABLE_ISSUE_POPUP";
}

// Call this with the lock held and use the result before releasing it, since an insert or erase
// can shift positions.
int ZRKActionableIssueManager::_indexOf (std::uint64_t hash) const
{
    for (size_t i = 0; i < queue.size(); ++i)
        if (queue[i]->getIdentityHash() == hash)
            return static_cast<int> (i);

    return -1;
}

// Without an owner or a bus the message is dropped, but the change to the queue stands.
void ZRKActionableIssueManager::_post (const char* name)
{
    if (auto* bus = owner != nullptr ? owner->getMessageManager() : nullptr)
        bus->postMessage (name);
}

void ZRKActionableIssueManager::_postQueueChanged (bool alsoShowPopup)
{
    // The queue change goes first, so a listener that handles messages in order knows the new
    // queue before it is asked to show the popup.
    _post (queueChangedMessage);

    if (alsoShowPopup)
        _post (showPopupMessage);
}

// A new issue goes right behind the selected one, not to the back: with A, B, C queued and B
// selected, adding D gives A, B, D, C. Without showPopup, B stays selected.
void ZRKActionableIssueManager::addIssue (IssuePtr issue, bool showPopup, bool notify)
{
    if (issue == nullptr)
        return;

    const auto urgent = issue->isUrgent();
    const juce::ScopedLock scopedLock (lock);
    // Computed from the identifier, because the hash stored in the issue is only set further down,
    // once it is accepted.
    const auto hash = ZRKIssues::IssueBase::hashIdentifier (issue->getIdentifier());

    // A duplicate leaves queue and selection alone, yet it can still bring up the popup, even when
    // notify is false.
    if (_indexOf (hash) >= 0)
    {
        if (showPopup)
            _post (showPopupMessage);

        return;
    }

    const auto wasEmpty = queue.empty();
    // An empty queue has selectedIndex -1, which must not be used as a position. The 0 is a filler
    // that is never looked up.
    const auto previousSelection = wasEmpty ? 0 : queue[static_cast<size_t> (selectedIndex)]->getIdentityHash();
    issue->setIdentityHash (hash);

    if (wasEmpty)
        queue.push_back (issue);
    else
        queue.insert (queue.begin() + selectedIndex + 1, issue);

    // Taken after the insert, so the new issue counts too. A popup request therefore fails to move
    // the selection only when the new issue is not urgent and another one is.
    const auto anyUrgent = std::any_of (queue.begin(), queue.end(), [] (const IssuePtr& queued) { return queued->isUrgent(); });

    if (showPopup && (urgent || ! anyUrgent))
    {
        // A queued NoDiskAccess issue takes the selection ahead of the new issue, even if the new
        // one is urgent.
        const auto noDiskAccess = std::find_if (queue.begin(), queue.end(), [] (const IssuePtr& queued)
                                                { return dynamic_cast<ZRKIssues::NoDiskAccess*> (queued.get()) != nullptr; });
        selectedIndex = noDiskAccess != queue.end() ? static_cast<int> (noDiskAccess - queue.begin()) : _indexOf (hash);
    }
    else
    {
        selectedIndex = _indexOf (wasEmpty ? hash : previousSelection);
    }

    // With notify false the popup request is held back as well, although the selection may have
    // moved.
    if (notify)
        _postQueueChanged (showPopup);
}

void ZRKActionableIssueManager::removeIssue (IssuePtr issue)
{
    if (issue == nullptr)
        return;

    const juce::ScopedLock scopedLock (lock);

    if (queue.empty())
        return;

    // Uses the hash stored in the passed object and does not derive it from the identifier as
    // addIssue does.
    const auto found = _indexOf (issue->getIdentityHash());

    if (found < 0)
        return;

    // Steps to the next issue while the old one is still queued, and posts a queue change of its
    // own. With a single entry, (0 + 1) % 1 stays at 0.
    if (found == selectedIndex)
        navigate (false);

    // Erasing moves later entries forward, so the selection is kept by identity. With A, B, C
    // queued and B removed while selected, C is remembered at index 2 and found again at 1.
    const auto remembered = queue[static_cast<size_t> (selectedIndex)]->getIdentityHash();
    queue.erase (queue.begin() + found);

    if (queue.empty())
    {
        selectedIndex = -1;
    }
    else
    {
        selectedIndex = _indexOf (remembered);

        // An urgent issue overrides the remembered selection; scanning from the back picks the
        // last one queued.
        for (int i = static_cast<int> (queue.size()) - 1; i >= 0; --i)
        {
            if (queue[static_cast<size_t> (i)]->isUrgent())
            {
                selectedIndex = i;
                break;
            }
        }

        if (selectedIndex < 0)
            selectedIndex = 0;
    }

    _postQueueChanged (false);
}

void ZRKActionableIssueManager::setSelectedIssue (IssuePtr issue)
{
    if (issue == nullptr)
        return;

    const juce::ScopedLock scopedLock (lock);
    const auto found = _indexOf (issue->getIdentityHash());

    if (found < 0)
        return;

    selectedIndex = found;
    _postQueueChanged (false);
}

void ZRKActionableIssueManager::navigate (bool previous)
{
    const juce::ScopedLock scopedLock (lock);

    if (queue.empty())
        return;

    const auto size = static_cast<int> (queue.size());
    // Adding size - 1 steps back without going negative: from index 0 of 3, (0 + 2) % 3 gives 2.
    selectedIndex = (selectedIndex + (previous ? size - 1 : 1)) % size;
    _postQueueChanged (false);
}

ZRKActionableIssueManager::IssuePtr ZRKActionableIssueManager::getSelectedIssue()
{
    const juce::ScopedLock scopedLock (lock);
    return queue.empty() ? nullptr : queue[static_cast<size_t> (selectedIndex)];
}

bool ZRKActionableIssueManager::containsIssue (IssuePtr issue)
{
    const juce::ScopedLock scopedLock (lock);
    return issue != nullptr && std::find (queue.begin(), queue.end(), issue) != queue.end();
}

bool ZRKActionableIssueManager::hasIssues()
{
    const juce::ScopedLock scopedLock (lock);
    return ! queue.empty();
}

std::deque<ZRKActionableIssueManager::IssuePtr> ZRKActionableIssueManager::getIssues()
{
    const juce::ScopedLock scopedLock (lock);
    return queue;
}

int ZRKActionableIssueManager::getNumIssues()
{
    const juce::ScopedLock scopedLock (lock);
    return static_cast<int> (queue.size());
}

int ZRKActionableIssueManager::getSelectedIssueNumber()
{
    const juce::ScopedLock scopedLock (lock);
    return queue.empty() ? 0 : selectedIndex + 1;
}

bool ZRKActionableIssueManager::hasIssueToShowOnOpen()
{
    const juce::ScopedLock scopedLock (lock);
    // An urgent issue counts even if it does not itself ask to be shown on opening.
    return std::any_of (queue.begin(), queue.end(), [] (const IssuePtr& queued) { return queued->showsOnEditorOpen() || queued->isUrgent(); });
}

bool ZRKActionableIssueManager::hasUrgentIssue()
{
    const juce::ScopedLock scopedLock (lock);
    return std::any_of (queue.begin(), queue.end(), [] (const IssuePtr& queued) { return queued->isUrgent(); });
}

void ZRKActionableIssueManager::removeYesNoIssues()
{
    // Questions are collected first, because removeIssue erases from the queue and would
    // invalidate a running loop over it. If another thread removes one in between, removeIssue
    // finds nothing and returns.
    std::vector<IssuePtr> questions;

    {
        const juce::ScopedLock scopedLock (lock);

        for (const auto& queued : queue)
            if (dynamic_cast<ZRKIssues::YesNo*> (queued.get()) != nullptr)
                questions.push_back (queued);
    }

    for (const auto& question : questions)
        removeIssue (question);
}

bool ZRKActionableIssueManager::dispatchDiskPermissionsIssue (ZRKProcessorInterface* processorInterface, const juce::String& path)
{
    if (processorInterface == nullptr)
        return false;

    // The absolute-path test comes first because juce::File expects an absolute path; a relative
    // one counts as a failure.
    if (juce::File::isAbsolutePath (path) && ZRKPaths::ensureWritableParent (juce::File (path)))
        return true;

    ZRKLogger::writeUnfiltered ("Disk permissions issue dispatched: " + path, ZRKLogger::warn);

    // Without an issue manager the failure is only logged, and the answer is false either way.
    if (auto* issues = processorInterface->getIssueManager())
        issues->addIssue (std::make_shared<ZRKIssues::DiskPermissionsFailed> (processorInterface, path), true, true);

    return false;
}
