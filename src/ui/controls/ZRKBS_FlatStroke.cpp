/*
 * Draws an optional icon, optional text and then the frame, which so lies over the content. A
 * pressed button counts as on; while active, the content shares the frame's colour, and otherwise
 * it stays in offContentColour even under the mouse.
 */
#include "ui/controls/ZRKBS_FlatStroke.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr float defaultCornerRadius = 7.0f;

    /** With text, the icon's centre sits this far right of half the height. */
    constexpr float iconBesideTextShift = 2.0f;
}

ZRKBS_FlatStroke::ZRKBS_FlatStroke (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton),
      offContentColour (ZRKPalette::get().grey2)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey8, p.purple2, p.purple2, p.purple1);
    cornerRadius = defaultCornerRadius;
    font = ZRKFonts::get().ui12;
}

void ZRKBS_FlatStroke::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const bool active = isDown || owner->getToggleState();
    const auto frameColour = active ? (isHighlighted ? onOverColour : onColour) : (isHighlighted ? offOverColour : offColour);
    const auto contentColour = active ? frameColour : offContentColour;
    const auto w = static_cast<float> (_width());
    const auto h = static_cast<float> (_height());
    const auto text = owner->getButtonText();

    if (icon.svgData != nullptr)
    {
        // With text, a height of 24 puts the centre at 24 / 2 + 2 = 14, before iconOffsetX.
        const auto x = (text.isNotEmpty() ? h * 0.5f + iconBesideTextShift : w * 0.5f) + iconOffsetX;
        icon.setColour (contentColour);
        _drawIconCentredOn (g, icon, { x, h * 0.5f + iconOffsetY });
    }

    if (text.isNotEmpty())
        _drawCentredText (g, contentColour, font);

    g.setColour (frameColour);
    // The half-pixel inset lets the one-pixel line cover whole pixels inside the bounds. The
    // radius is capped at half the shorter side, so a small button becomes a pill.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f),
                            juce::jmin (w * 0.5f, h * 0.5f, cornerRadius), 1.0f);
}
