#pragma once

#include "ui/foundation/ZRKComponent.h"

/**
    The editor's single-line text field: a framework text editor filling the component under a
    pill-shaped drop shadow. It takes keyboard focus only after a click in it, and gives it up on
    Return, Escape, focus loss or a click anywhere else, so tabbing through the editor never lands
    in it. Message thread only.
*/
class ZRKTextEditor : public ZRKComponent,
                      public juce::TextEditor::Listener
{
public:
    explicit ZRKTextEditor (ZRKProcessorInterface* processorInterface);
    ~ZRKTextEditor() override;

    /** A click in the field starts typing; a click anywhere else (heard globally while typing) ends it. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** The field fills the component; the shadow follows a pill of the new size. */
    void resized() override;

    /** Return, Escape and focus loss end typing. */
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    /** The framework text field; owners set its text, callbacks and further properties. */
    juce::TextEditor editor;

    /** True while this field hears every mouse press on the desktop (from a click in it to the next click elsewhere). */
    bool isListeningGlobally() const noexcept { return listeningGlobally; }

private:
    bool listeningGlobally = false;

    void _endTyping();
    void _setListeningGlobally (bool shouldListen);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTextEditor)
};
