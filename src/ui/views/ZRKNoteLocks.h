#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "core/ZRKNoteLockTarget.h"

class ZRKNoteSelector;
class ZRKProcessorInterface;

/**
    The pitch-snap notes of the filter (node 11) and of the feedback delay (node 10) as the two
    note selectors edit them: the session's lock flags, loading a selector from its node, and the
    write sequence after a user edit, which copies the notes and the lock to the other node while
    the two are linked. Message thread only.
*/
class ZRKNoteLocks
{
public:
    /** The message both panels hear after an edit, to reload their selectors. */
    static inline const juce::String noteStatesChanged { "NOTE_STATES_CHANGED" };

    /** The session-state lock flags that keep a node's notes when a preset loads. */
    static inline const juce::Identifier filterLockId { "NOTE_LOCK_FILTER" };
    static inline const juce::Identifier delayLockId { "NOTE_LOCK_DELAY" };

    static void setFilterNoteLock (ZRKProcessorInterface& processor, bool locked);
    static void setDelayNoteLock (ZRKProcessorInterface& processor, bool locked);

    /** The note-lock set of node 10 or 11, or null. */
    static ZRKNoteLockTarget* findTarget (ZRKProcessorInterface& processor, int nodeId);

    /**
        After a user edit of the selector of the node ownNodeId (10 or 11): stores its twelve notes
        and link flag on that node, its lock into that node's flag, the link flag on the other
        node and, only while linked, the notes and the lock there too; then posts NOTE_STATES_CHANGED.
    */
    static void applySelectorEdit (ZRKProcessorInterface& processor, const ZRKNoteSelector& selector, int ownNodeId);

    /** Sets the selector's link and note toggles from the node, without notifications. */
    static void loadSelector (ZRKNoteSelector& selector, const ZRKNoteLockTarget& target);

    /** Sets only the selector's note toggles from the node, without notifications. */
    static void loadSelectorNotes (ZRKNoteSelector& selector, const ZRKNoteLockTarget& target);

    /** True when at least one of the selector's note toggles is on. */
    static bool anyNoteOn (const ZRKNoteSelector& selector);

private:
    static void _setLock (ZRKProcessorInterface& processor, const juce::Identifier& lockId, bool locked);
};
