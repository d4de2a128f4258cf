#pragma once

#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKNoteSelector.h"

/**
    A module panel's pitch snap: its keyboard button and note selector, working on the notes of
    one node (the filter's or the feedback delay's). The button never toggles by a click; it is
    lit while a note is on, and it opens and closes the selector. An edit in the selector runs
    the note-lock write sequence. The panel owns and places both children. Message thread only.
*/
class ZRKPitchSnapControls
{
public:
    /** Sets up the button (style, icon, help text) and the selector (callback, lock property, hidden). */
    ZRKPitchSnapControls (ZRKProcessorInterface& processor, ZRKButton& button, ZRKNoteSelector& selector, int nodeId,
                          const juce::String& helpText);

    /** Loads the selector from the node and lights the button; enables it when available, else disables it and closes the selector. */
    void refresh (bool available);

    /** The button's click: the node's notes into the selector, which then opens or closes. */
    void toggleSelector();

private:
    ZRKProcessorInterface& processor;
    ZRKButton& button;
    ZRKNoteSelector& selector;
    const int nodeId;
};
