/*
 * Carries pitch-snap notes between a selector's toggles, two nodes and the session's lock flags,
 * and keeps no state of its own. An edit is read from the toggles once, written to its own node,
 * then passed to the other node as far as the link allows, and announced last. Loading runs the
 * other way, from node to toggles, without notifications, so a reload does not pose as a user's
 * click.
 */
#include "ui/views/ZRKNoteLocks.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "processor/ZRKDisplayFeeds.h"
#include "tables/ZRKVrexNodeId.h"
#include "ui/controls/ZRKNoteSelector.h"

void ZRKNoteLocks::setFilterNoteLock (ZRKProcessorInterface& processor, bool locked)
{
    _setLock (processor, filterLockId, locked);
}

void ZRKNoteLocks::setDelayNoteLock (ZRKProcessorInterface& processor, bool locked)
{
    _setLock (processor, delayLockId, locked);
}

void ZRKNoteLocks::_setLock (ZRKProcessorInterface& processor, const juce::Identifier& lockId, bool locked)
{
    // The null undo manager keeps lock changes out of any undo history. Without a session state
    // the write is dropped.
    if (auto* session = processor.getSessionState())
        session->getTree().setProperty (lockId, locked, nullptr);
}

ZRKNoteLockTarget* ZRKNoteLocks::findTarget (ZRKProcessorInterface& processor, int nodeId)
{
    return ZRKDisplayFeeds (processor).getNoteLockTarget (nodeId);
}

void ZRKNoteLocks::applySelectorEdit (ZRKProcessorInterface& processor, const ZRKNoteSelector& selector, int ownNodeId)
{
    // Any id but the filter's counts as the delay's. Node and flag are picked together: an edit of
    // node 11 writes filterLockId and has node 10 with delayLockId as its other side.
    const auto ownIsFilter = ownNodeId == ZRKVrexNodeId::filter;
    const auto otherNodeId = ownIsFilter ? ZRKVrexNodeId::processor : ZRKVrexNodeId::filter;
    const auto& ownLock = ownIsFilter ? filterLockId : delayLockId;
    const auto& otherLock = ownIsFilter ? delayLockId : filterLockId;

    // Starts all off, so a pitch class without a button is stored as off.
    ZRKNoteLockTarget::NoteStates notes {};

    for (int pitchClass = 0; pitchClass < ZRKNoteLockTarget::numPitchClasses && pitchClass < selector.noteButtons.size(); ++pitchClass)
        notes[static_cast<size_t> (pitchClass)] = selector.noteButtons[pitchClass]->getToggleState();

    const auto link = selector.linkButton != nullptr && selector.linkButton->getToggleState();
    const auto lock = selector.lockButton != nullptr && selector.lockButton->getToggleState();

    if (auto* own = findTarget (processor, ownNodeId))
    {
        own->setNoteStates (notes);
        own->setLinkNotes (link);
    }

    // Written even when the node was not found, since the flag lives in the session and not in the
    // node.
    _setLock (processor, ownLock, lock);

    if (auto* other = findTarget (processor, otherNodeId))
    {
        // Goes over in both states, so unlinking in one selector unlinks the other node too, which
        // then keeps the notes and lock it had.
        other->setLinkNotes (link);

        if (link)
        {
            other->setNoteStates (notes);
            _setLock (processor, otherLock, lock);
        }
    }

    // Posted after all the writes, so a panel that reloads on it reads the new notes on both
    // nodes.
    if (auto* bus = processor.getMessageManager())
        bus->postMessage (noteStatesChanged, {}, {}, {}, {});
}

void ZRKNoteLocks::loadSelector (ZRKNoteSelector& selector, const ZRKNoteLockTarget& target)
{
    if (selector.linkButton != nullptr)
        selector.linkButton->setToggleState (target.getLinkNotes(), juce::dontSendNotification);

    loadSelectorNotes (selector, target);
}

void ZRKNoteLocks::loadSelectorNotes (ZRKNoteSelector& selector, const ZRKNoteLockTarget& target)
{
    const auto notes = target.getNoteStates();

    for (int pitchClass = 0; pitchClass < ZRKNoteLockTarget::numPitchClasses && pitchClass < selector.noteButtons.size(); ++pitchClass)
        selector.noteButtons[pitchClass]->setToggleState (notes[static_cast<size_t> (pitchClass)], juce::dontSendNotification);
}

bool ZRKNoteLocks::anyNoteOn (const ZRKNoteSelector& selector)
{
    for (auto* button : selector.noteButtons)
        if (button->getToggleState())
            return true;

    return false;
}
