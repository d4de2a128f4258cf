#pragma once

#include <functional>

#include "ui/controls/ZRKButton.h"

/**
    One message box drawn inside the editor: a card with the title, the text wrapped inside the
    card (a word too long for a line, a long file path, is broken) and an "OK" button along its
    bottom. The button, Return and Escape ask the owner to close it through onClose. Laid out in
    design pixels by layOut. Message thread only.
*/
class ZRKMessageBox : public juce::Component
{
public:
    /** The card's width when the space allows it, and its layout. */
    static constexpr int preferredWidth = 400;
    static constexpr int titleTop = 16, titleHeight = 22, textTop = 46, textSideMargin = 24, textBottomGap = 14;
    static constexpr int buttonHeight = 39;

    /** The text: read-only and wrapped, drawn on the card without the text field's own ground. */
    class TextView : public juce::TextEditor
    {
    public:
        void paint (juce::Graphics&) override {}
    };

    ZRKMessageBox (ZRKProcessorInterface* processorInterface, const juce::String& title, const juce::String& text);

    /**
        Sizes the card: preferredWidth, or maxWidth when that is less; as high as the title, the
        wrapped text and the button need, at most maxHeight (the text then scrolls).
    */
    void layOut (int maxWidth, int maxHeight);

    const juce::String& getTitle() const noexcept { return title; }
    juce::String getText() const { return textView.getText(); }
    const TextView& getTextView() const noexcept { return textView; }
    ZRKButton& getOkButton() noexcept { return okButton; }

    /** Asked to close: the OK button, Return or Escape. */
    std::function<void()> onClose;

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    const juce::String title;
    TextView textView;
    ZRKButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMessageBox)
};
