/*
 * Draws button text in one of three layouts over an optional background. paint sets colour and
 * font on the graphics context, and _drawText relies on them while choosing between turned,
 * two-line and single-line text.
 */
#include "ui/controls/ZRKBS_TextOne.h"

#include "tables/ZRKFonts.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr float backgroundCornerRadius = 4.0f;

    /** Alpha of the background while the button or a parent is disabled (75 %). */
    constexpr juce::uint8 disabledBackgroundAlpha = 0xbf;

    /** The part of a line before its first carriage return. */
    juce::String beforeReturn (const juce::String& line)
    {
        return line.upToFirstOccurrenceOf ("\r", false, false);
    }
}

ZRKBS_TextOne::ZRKBS_TextOne (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    font = ZRKFonts::get().ui10;
}

void ZRKBS_TextOne::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    // Restores the context on return, because vertical text leaves a transform on it.
    const juce::Graphics::ScopedSaveState saved (g);

    if (drawBackground)
    {
        g.setColour (owner->isEnabled() ? backgroundColour : backgroundColour.withAlpha (disabledBackgroundAlpha));
        g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (_width()), static_cast<float> (_height()), backgroundCornerRadius);
    }

    g.setColour (getStateColour (isHighlighted));
    g.setFont (font);
    _drawText (g);
}

void ZRKBS_TextOne::_drawText (juce::Graphics& g) const
{
    const auto text = owner->getButtonText();
    const auto w = _width();
    const auto h = _height();

    if (verticalText)
    {
        // Maps (x, y) to (y, -x). For a 20 by 80 button the text rectangle starts at (-80, 0),
        // which lands at the bottom left (0, 80), and its right end lands at the top.
        g.addTransform (juce::AffineTransform (0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f));
        g.drawText (text, juce::Rectangle<int> (-h, 0, h, w), justification, true);
        return;
    }

    if (text.containsAnyOf ("\n\r"))
    {
        g.drawText (beforeReturn (text.upToFirstOccurrenceOf ("\n", false, false)), juce::Rectangle<int> (0, 0, w, juce::jmax (h / 2, 0)), justification, true);
        g.drawText (beforeReturn (text.fromFirstOccurrenceOf ("\n", false, false)), juce::Rectangle<int> (0, h / 2, w, h / 2), justification, true);
        return;
    }

    // The insets apply to this layout alone; the limit of 0 keeps large insets from giving a
    // negative size.
    g.drawText (text, juce::Rectangle<int> (textInsets.x, textInsets.y, juce::jmax (w - 2 * textInsets.x, 0), juce::jmax (h - 2 * textInsets.y, 0)),
                justification, true);
}
