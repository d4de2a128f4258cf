/*
 * Draws a titled card with scrollable text and an OK button, and reports a wish to close through
 * onClose without hiding or deleting itself. The owner sets onClose and calls layOut, which
 * measures the text and then fixes the card's size.
 */
#include "ui/shell/ZRKMessageBox.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKBS_ActionableIssuePanelButton.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/foundation/ZRKGraphics.h"

namespace
{
    constexpr float messageBoxCornerSize = 8.0f;

    /** The text view's own frame around its text: border and top indent, in pixels. */
    constexpr int messageBoxTextFrame = 6;
}

ZRKMessageBox::ZRKMessageBox (ZRKProcessorInterface* processorInterface, const juce::String& boxTitle, const juce::String& text)
    : title (boxTitle),
      okButton (processorInterface)
{
    const auto& palette = ZRKPalette::get();
    setWantsKeyboardFocus (true);

    textView.setMultiLine (true, true);
    textView.setReadOnly (true);
    textView.setCaretVisible (false);
    textView.setScrollbarsShown (true);
    // The text view refuses the focus so that Return and Escape reach the box's own keyPressed.
    textView.setWantsKeyboardFocus (false);
    textView.setJustification (juce::Justification::centredTop);
    textView.setColour (juce::TextEditor::textColourId, palette.grey2);
    textView.setFont (ZRKFonts::get().ui12);
    textView.setText (text, false);
    addAndMakeVisible (textView);

    okButton.setStyle (ZRKButtonStyle::actionableIssuePanelButton);
    okButton.setClickingTogglesState (false);
    okButton.setButtonText ("OK");
    okButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };

    // The button lies along the card's rounded bottom edge, so its lower corners are rounded as
    // well.
    if (auto* look = dynamic_cast<ZRKBS_ActionableIssuePanelButton*> (okButton.style.get()))
    {
        look->roundBottomLeft = true;
        look->roundBottomRight = true;
    }

    addAndMakeVisible (okButton);
}

void ZRKMessageBox::layOut (int maxWidth, int maxHeight)
{
    // A maxWidth of 1000 gives 400, 300 gives 300 and a negative one gives 0.
    const auto width = juce::jlimit (0, preferredWidth, maxWidth);
    maxHeight = juce::jmax (0, maxHeight);

    // Lay the text out at its final width in ample height, then take the height it needs.
    textView.setBounds (textSideMargin, textTop, juce::jmax (1, width - 2 * textSideMargin), juce::jmax (1, maxHeight));
    // The wrapped height depends on the width, so it can be read only after the bounds above are
    // set.
    const auto textHeight = textView.getTextHeight() + messageBoxTextFrame;
    const auto fixedHeight = textTop + textBottomGap + buttonHeight;

    // The fixed part is 46 + 14 + 39 = 99. Text needing 106 pixels gives a card 205 high; with a
    // maxHeight of 150 the text view is left 51 and scrolls.
    setSize (width, juce::jmin (maxHeight, fixedHeight + textHeight));
    // setSize calls resized only when the size changes, so this call makes sure the measuring
    // bounds are replaced.
    resized();
}

void ZRKMessageBox::paint (juce::Graphics& g)
{
    ZRKGraphics::fillGradientPanel (g, getLocalBounds(), messageBoxCornerSize);

    g.setColour (ZRKPalette::get().grey2);
    g.setFont (ZRKFonts::get().ui14);
    g.drawText (title, juce::Rectangle<int> (textSideMargin / 2, titleTop, getWidth() - textSideMargin, titleHeight), juce::Justification::centred, true);
}

void ZRKMessageBox::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    textView.setBounds (textSideMargin, textTop, juce::jmax (1, width - 2 * textSideMargin), juce::jmax (1, height - textTop - textBottomGap - buttonHeight));
    okButton.setBounds (1, height - buttonHeight - 1, juce::jmax (0, width - 2), buttonHeight);
}

bool ZRKMessageBox::keyPressed (const juce::KeyPress& key)
{
    // Returning false lets other keys travel on to the parent components.
    if (key != juce::KeyPress::returnKey && key != juce::KeyPress::escapeKey)
        return false;

    if (onClose)
        onClose();

    return true;
}
