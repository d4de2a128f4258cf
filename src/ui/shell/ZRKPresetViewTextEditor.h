#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/foundation/ZRKLookAndFeel.h"
#include "ui/foundation/ZRKTextEditor.h"

/**
    The pill-shaped one-line text field of the preset save view (preset name, new tag): grey 1
    text in the 12 px UI font on a grey 8 pill with a grey 4 outline, which it paints itself.
    Focus handling, layout and the shadow outline come from the editor's text field base.
    Message thread only.
*/
class ZRKPresetViewTextEditor : public ZRKTextEditor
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

    /** Fills the pill with grey 8 and outlines it 1 px in grey 4. */
    void paint (juce::Graphics& g) override;

    /** Shows or hides the field's drop shadow (shown from construction); it stays while disabled. */
    void setShadowEnabled (bool enabled);

private:
    TextEditorFeel feel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetViewTextEditor)
};
