/*
 * Checks how note-lock flags travel between a note selector, the filter and processor nodes and
 * the session state. applySelectorEdit writes the edited node and its lock, sets the link flag on
 * both nodes, and passes notes and lock to the other node only while linked; loadSelector goes the
 * opposite way. Nodes are also held to minimal change: equal flags raise no notification and leave
 * the filter's snap cache alone.
 */
#include <gtest/gtest.h>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKSessionState.h"
#include "engine/nodes/ZRKVrexFilterNode.h"
#include "engine/nodes/ZRKVrexProcessorNode.h"
#include "plugin/VrexAudioProcessor.h"
#include "tables/ZRKVrexNodeId.h"
#include "ui/controls/ZRKNoteSelector.h"
#include "ui/views/ZRKNoteLocks.h"

namespace
{
    /** Counts the properties a tree reports as changed. */
    struct PropertyRecorder : juce::ValueTree::Listener
    {
        // Names are kept in order of arrival and repeats stay in, so a match with a single name
        // also proves that it came once.
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override { changed.add (property.toString()); }
        juce::StringArray changed;
    };

    // The processor is declared before the selector, which takes its address. The result of
    // findTarget is dereferenced unchecked, so target() accepts only ids of nodes that hold note
    // locks.
    struct NoteLockFixture
    {
        ZRKNoteLockTarget& target (int nodeId) { return *ZRKNoteLocks::findTarget (processor, nodeId); }
        // JUCE ties a listener to the ValueTree object it was added to, so this must hand out the
        // node's own tree; a listener on a temporary copy would vanish with it.
        juce::ValueTree& nodeState (int nodeId) { return processor.getGraphManager()->getNodeState (nodeId); }
        bool sessionFlag (const juce::Identifier& id) { return processor.getSessionState()->getTree().getProperty (id, false); }

        /** Sets the selector's toggles as a user edit leaves them. */
        void edit (std::initializer_list<int> notesOn, bool link, bool lock)
        {
            // Clearing comes first, so only the listed notes are on, whatever an earlier edit
            // left. Nothing is notified; a test calls applySelectorEdit itself.
            for (auto* button : selector.noteButtons)
                button->setToggleState (false, juce::dontSendNotification);

            for (auto note : notesOn)
                selector.noteButtons[note]->setToggleState (true, juce::dontSendNotification);

            selector.linkButton->setToggleState (link, juce::dontSendNotification);
            selector.lockButton->setToggleState (lock, juce::dontSendNotification);
        }

        VrexAudioProcessor processor;
        ZRKNoteSelector selector { &processor };
    };

    ZRKNoteLockTarget::NoteStates noteLocksNotesOf (std::initializer_list<int> on)
    {
        ZRKNoteLockTarget::NoteStates states {};
        for (auto note : on)
            states[static_cast<size_t> (note)] = true;
        return states;
    }
}

TEST (ZRKNoteLocks, BothNodesNotifyOnlyTheNotePropertiesThatChange)
{
    NoteLockFixture f;

    for (auto nodeId : { ZRKVrexNodeId::filter, ZRKVrexNodeId::processor })
    {
        SCOPED_TRACE (nodeId);
        auto& target = f.target (nodeId);
        // Set before the recorder is attached, so these first changes aren't recorded.
        target.setNoteStates (noteLocksNotesOf ({ 0, 7 }));

        PropertyRecorder recorder;
        f.nodeState (nodeId).addListener (&recorder);

        target.setNoteStates (noteLocksNotesOf ({ 0, 7 }));
        EXPECT_TRUE (recorder.changed.isEmpty()) << "equal flags notify nothing";

        target.setNoteStates (noteLocksNotesOf ({ 0, 4, 7 }));
        EXPECT_EQ (recorder.changed, juce::StringArray ("NOTE_4"));
        EXPECT_EQ (target.getNoteStates(), noteLocksNotesOf ({ 0, 4, 7 }));

        f.nodeState (nodeId).removeListener (&recorder);
    }
}

TEST (ZRKNoteLocks, TheFilterSnapCacheEmptiesOnlyWhenAFlagChanges)
{
    NoteLockFixture f;
    auto& filter = dynamic_cast<ZRKVrexFilterNode&> (*f.processor.getGraphManager()->getNodeForId (ZRKVrexNodeId::filter));
    filter.setNoteStates (noteLocksNotesOf ({ 2 }));

    // The set is exposed as const, and the cast lets the test plant an entry. It is planted after
    // the first flags, because that change would empty the cache.
    auto& cache = const_cast<ZRKPitchSnapSet&> (filter.getNoteLockSet()).cache;
    cache[61.0f] = 62.0f;

    filter.setNoteStates (noteLocksNotesOf ({ 2 }));
    EXPECT_EQ (cache.size(), 1u) << "the same flags keep the cache";

    filter.setNoteStates (noteLocksNotesOf ({ 2, 9 }));
    EXPECT_TRUE (cache.empty());
}

TEST (ZRKNoteLocks, AnEditWritesItsOwnNodeAndTheOtherOnlyWhileLinked)
{
    // Each node is tried as the edited one, linked and unlinked. The case names say delay for the
    // processor node, as delayLockId does.
    const struct
    {
        const char* name;
        int ownNodeId;
        bool link;
    } cases[] = {
        { "filter, unlinked", ZRKVrexNodeId::filter, false },
        { "filter, linked", ZRKVrexNodeId::filter, true },
        { "delay, unlinked", ZRKVrexNodeId::processor, false },
        { "delay, linked", ZRKVrexNodeId::processor, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        NoteLockFixture f;
        const auto otherNodeId = c.ownNodeId == ZRKVrexNodeId::filter ? ZRKVrexNodeId::processor : ZRKVrexNodeId::filter;
        const auto& ownLock = c.ownNodeId == ZRKVrexNodeId::filter ? ZRKNoteLocks::filterLockId : ZRKNoteLocks::delayLockId;
        const auto& otherLock = c.ownNodeId == ZRKVrexNodeId::filter ? ZRKNoteLocks::delayLockId : ZRKNoteLocks::filterLockId;

        // The other node starts with a note the edit doesn't contain and with the opposite link
        // flag, so a copy and a missing copy look different: {11} survives unlinked, {0, 3, 7}
        // replaces it when linked.
        f.target (otherNodeId).setNoteStates (noteLocksNotesOf ({ 11 }));
        f.target (otherNodeId).setLinkNotes (! c.link);

        struct : ZRKMessageListener
        {
            using ZRKMessageListener::ZRKMessageListener;
            void handleMessage (const ZRKMessage& message) override { received.add (message.name); }
            juce::StringArray received;
        } listener { &f.processor };
        // Attached after the setup above, so only messages from the edit count. The list is read
        // without pumping, so delivery has to happen within applySelectorEdit.
        f.processor.getMessageManager()->addListener (ZRKNoteLocks::noteStatesChanged, &listener);
        listener.addSubscribedName (ZRKNoteLocks::noteStatesChanged);

        f.edit ({ 0, 3, 7 }, c.link, true);
        ZRKNoteLocks::applySelectorEdit (f.processor, f.selector, c.ownNodeId);

        EXPECT_EQ (f.target (c.ownNodeId).getNoteStates(), noteLocksNotesOf ({ 0, 3, 7 }));
        EXPECT_TRUE (f.sessionFlag (ownLock));
        EXPECT_EQ (f.target (c.ownNodeId).getLinkNotes(), c.link);
        EXPECT_EQ (f.target (otherNodeId).getLinkNotes(), c.link) << "the link flag always reaches both nodes";
        EXPECT_EQ (static_cast<bool> (f.nodeState (otherNodeId).getProperty ("LINK_NOTES")), c.link);
        EXPECT_EQ (f.target (otherNodeId).getNoteStates(), c.link ? noteLocksNotesOf ({ 0, 3, 7 }) : noteLocksNotesOf ({ 11 }));
        EXPECT_EQ (f.sessionFlag (otherLock), c.link);
        EXPECT_EQ (static_cast<bool> (f.nodeState (c.ownNodeId).getProperty ("NOTE_3")), true);
        // One message per edit, even when both nodes got new notes.
        EXPECT_EQ (listener.received, juce::StringArray (ZRKNoteLocks::noteStatesChanged));
    }
}

TEST (ZRKNoteLocks, LoadsASelectorFromItsNode)
{
    NoteLockFixture f;
    auto& delay = f.target (ZRKVrexNodeId::processor);
    delay.setNoteStates (noteLocksNotesOf ({ 1, 5 }));
    delay.setLinkNotes (true);

    ZRKNoteLocks::loadSelector (f.selector, delay);

    EXPECT_TRUE (f.selector.linkButton->getToggleState());
    EXPECT_TRUE (ZRKNoteLocks::anyNoteOn (f.selector));

    for (int note = 0; note < ZRKNoteSelector::numNotes; ++note)
        EXPECT_EQ (f.selector.noteButtons[note]->getToggleState(), note == 1 || note == 5) << note;

    // Buttons 1 and 5 are still on from the first load, so this shows that loading also switches
    // notes off.
    delay.setNoteStates ({});
    ZRKNoteLocks::loadSelectorNotes (f.selector, delay);
    EXPECT_FALSE (ZRKNoteLocks::anyNoteOn (f.selector));
}
