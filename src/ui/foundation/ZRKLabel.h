#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZRKProcessorAccess.h"
#include "ui/foundation/ZRKShadowPainter.h"

/**
    The editor's text label: transparent, its text drawn as an attributed string so that sharp
    and flat signs come out in the accidental typeface, optionally after a prefix in a second
    colour, stripped of given substrings, upper-cased, or darkened while hovered. Its inline
    editor is a grey pill with an inner shadow. Message thread only.
*/
class ZRKLabel : public juce::Label,
                 public ZRKProcessorAccess
{
public:
    /** Styles the label's inline text editor: a filled pill with an inner shadow, no outline and a light caret. */
    class ZRKLabelLookAndFeel : public juce::LookAndFeel_V4,
                                public ZRKProcessorAccess
    {
    public:
        /** The inner shadow of the editor background. */
        static constexpr int editorShadowPreset = 16;

        explicit ZRKLabelLookAndFeel (ZRKProcessorInterface* processorInterface);

        void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
        void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
        juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

        /** Draws the inner shadow of the editor background. */
        ZRKShadowPainter painter;

        /** Corner radius of the editor background while useEditorCornerRadius is set; a pill otherwise. */
        int editorCornerRadius = 0;
        bool useEditorCornerRadius = false;
    };

    explicit ZRKLabel (ZRKProcessorInterface* processorInterface);
    ~ZRKLabel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The colour the text is drawn in, after the prefix colour is used for the prefix. */
    juce::Colour textColour;

    /** Text drawn before the label's text, two spaces apart, in prefixColour. */
    juce::String prefixText;
    juce::Colour prefixColour;

    ZRKLabelLookAndFeel lookAndFeel;

    /** Show prefix and text in upper case (the prefix is stored converted). */
    bool upperCase = false;

    /** Darken the text while the mouse is over the enabled label; the owner also makes it repaint on mouse activity. */
    bool darkenOnHover = false;

    /** Substrings removed from the text, in order, before it is shown. */
    juce::StringArray textRemovals;

    /** When set and answering true, the text is shown in square brackets (a value locked against preset loads). */
    std::function<bool()> isLocked;

    /** The text as painted: removals applied, trimmed, bracketed while locked, upper-cased when set. */
    juce::String getDisplayedText() const;

    /** The text colour as painted, darkened while hovered. */
    juce::Colour getDisplayedTextColour() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKLabel)
};
