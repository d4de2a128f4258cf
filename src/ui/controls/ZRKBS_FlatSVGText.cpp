/*
 * Lays out icon, gap and text as one group, measured again at each paint, and draws both parts in
 * one colour. The group's left edge is worked out first because both positions derive from it, and
 * the optional frame comes last, over the content.
 */
#include "ui/controls/ZRKBS_FlatSVGText.h"

#include <cmath>

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    /** iconWidthOverride's value for "take the drawing's width". */
    constexpr int naturalIconWidth = -1;
}

ZRKBS_FlatSVGText::ZRKBS_FlatSVGText (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton),
      textFont (ZRKFonts::get().ui12)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey1, p.grey3, p.grey5, p.purple2);
}

void ZRKBS_FlatSVGText::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const auto colour = isDown ? onOverColour : getStateColour (isHighlighted);
    const auto iconWidth = iconWidthOverride != naturalIconWidth ? static_cast<float> (iconWidthOverride) : icon.getNaturalWidth();
    const auto text = owner->getButtonText();

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (textFont, text, 0.0f, 0.0f);
    // Rounded up so the text box is not a fraction too narrow, which could make drawText shorten
    // the text.
    const auto textWidth = std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth());

    const auto groupWidth = static_cast<float> (iconTextGap) + iconWidth + textWidth;
    const juce::Justification placement (contentJustification);
    // Width 100 with icon 16, gap 6 and text 38 leaves 40 free, so the group starts at 20 centred,
    // 40 right or 0 left. It goes negative when the group is wider than the button.
    auto freeSpace = static_cast<float> (_width()) - groupWidth;

    if (placement.testFlags (juce::Justification::horizontallyCentred))
        freeSpace *= 0.5f;
    else if (! placement.testFlags (juce::Justification::right))
        freeSpace = 0.0f;

    const auto left = static_cast<float> (contentOffsetX) + freeSpace;
    const auto textLeft = left + static_cast<float> (iconTextGap) + iconWidth;

    g.setFont (textFont);
    g.setColour (colour);
    // The width expression comes back to textWidth: in the example above, 60 + 20 - 42 = 38.
    g.drawText (text, juce::Rectangle<float> (textLeft, 0.0f, juce::jmax (groupWidth + left - textLeft, 0.0f), static_cast<float> (_height())),
                juce::Justification::centred, true);

    icon.setColour (colour);
    _drawIconCentredOn (g, icon, { juce::jmax (iconWidth, 0.0f) * 0.5f + left, static_cast<float> (_height()) * 0.5f });

    if (drawOutline)
        _drawFrame (g, isHighlighted);
}

void ZRKBS_FlatSVGText::_drawFrame (juce::Graphics& g, bool isHighlighted) const
{
    // Shaded as an opaque colour, then given its own alpha back, so hovering keeps the frame's
    // transparency.
    const auto frame = isHighlighted ? ZRKPalette::shade (outlineColour.withAlpha (1.0f), -1).withAlpha (outlineColour.getAlpha())
                                     : outlineColour;
    g.setColour (frame);
    g.drawRoundedRectangle (0.5f, 0.5f, static_cast<float> (juce::jmax (_width() - 1, 0)), static_cast<float> (juce::jmax (_height() - 1, 0)),
                            outlineCornerSize, outlineThickness);
}
