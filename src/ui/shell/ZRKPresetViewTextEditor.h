#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/foundation/ZRKComponent.h"
#include "ui/foundation/ZRKLookAndFeel.h"

/**
    The pill-shaped one-line text field of the preset save view (preset name, new tag): grey 1
    text in the 12 px UI font on a grey 8 pill with a grey 4 outline, which it paints itself.
    The field takes the keyboard focus only after a click in it; Return, Escape and loss of focus
    end typing and give the focus away.

    The field is held here as `editor`, under the name the editor-wide text field base gives it,
    so that this class can take that base in place of its own field without changing its users.
    Message thread only.
*/
class ZRKPresetViewTextEditor : public ZRKComponent,
                                private juce::TextEditor::Listener
{
public:
    /** The look of the inner field: no background and no outline, the component paints them. */
    class TextEditorFeel : public ZRKLookAndFeel
    {
    public:
        void fillTextEditorBackground (juce::Graphics&, int, int, juce::TextEditor&) override {}
        void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override {}
    };

    explicit ZRKPresetViewTextEditor (ZRKProcessorInterface* processorInterface);
    ~ZRKPresetViewTextEditor() override;

    /** A click in the field starts typing: only then does the field want the keyboard focus. */
    void mouseDown (const juce::MouseEvent& event) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The text field; owners set its text, callbacks and empty-text hint directly. */
    juce::TextEditor editor;

private:
    void textEditorReturnKeyPressed (juce::TextEditor&) override { _endTyping(); }
    void textEditorEscapeKeyPressed (juce::TextEditor&) override { _endTyping(); }
    void textEditorFocusLost (juce::TextEditor&) override { _endTyping(); }
    void _endTyping();

    TextEditorFeel feel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetViewTextEditor)
};
