#pragma once

#include <array>

/**
    A node that snaps a pitch to a chosen set of the twelve pitch classes (the filter's cutoff,
    the feedback delay's frequency), as the editor's note selectors write it. Each write stores
    the value and mirrors it into the node's state tree, so it is saved with the node. Message
    thread only.
*/
class ZRKNoteLockTarget
{
public:
    static constexpr int numPitchClasses = 12;

    /** One flag per pitch class, C first. */
    using NoteStates = std::array<bool, numPitchClasses>;

    virtual ~ZRKNoteLockTarget() = default;

    /**
        Stores the twelve flags (emptying the snap cache only when one differs), then writes all
        twelve NOTE_ properties; the tree tells its listeners only of the properties that changed.
    */
    virtual void setNoteStates (const NoteStates& states) = 0;

    /** Stores the link flag and writes LINK_NOTES. */
    virtual void setLinkNotes (bool link) = 0;

    virtual NoteStates getNoteStates() const = 0;
    virtual bool getLinkNotes() const = 0;
};
