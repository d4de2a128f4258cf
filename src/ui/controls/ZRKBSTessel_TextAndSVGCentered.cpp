/*
 * Measures the icon and text and places them as one group, with a single state colour for both.
 * The side-by-side layout is worked out from the measured widths, while the stacked one simply
 * halves the height.
 */
#include "ui/controls/ZRKBSTessel_TextAndSVGCentered.h"

#include <cmath>

#include "tables/ZRKFonts.h"
#include "ui/controls/ZRKButton.h"

ZRKBSTessel_TextAndSVGCentered::ZRKBSTessel_TextAndSVGCentered (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    font = ZRKFonts::get().ui10;
    _attachDisabledShadow();
}

void ZRKBSTessel_TextAndSVGCentered::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto content = getStateColour (isHighlighted);
    icon.setColour (content);
    const auto iconWidth = icon.getNaturalWidth();

    if (icon.getDrawable() == nullptr)
        return;

    const auto text = owner->getButtonText();
    const auto w = _width();
    const auto h = _height();
    g.setFont (font);
    g.setColour (content);

    if (stacked)
    {
        // At height 50 the text fills y 25 to 50 and the icon is centred at y 12.
        const auto half = juce::jmax (h / 2, 0);
        g.drawText (text, juce::Rectangle<int> (0, half, w, half), justification, true);
        _drawIconCentredOn (g, icon, { static_cast<float> (w) * 0.5f + groupOffsetX, static_cast<float> (half / 2) });
        return;
    }

    // Rounded up, so that the cast to whole pixels below can't cut into the text's width.
    const auto textWidth = std::ceil (font.getStringWidthFloat (text));
    // Width 120, text 40, icon 16 and gap 7 leave a margin of 28.5, which puts the icon's centre
    // at 36.5 and the text at 51. A group wider than the button gives a negative margin and sticks
    // out on both sides.
    const auto margin = (static_cast<float> (w) - (textWidth + iconWidth + iconTextGap)) * 0.5f;
    const auto textLeft = static_cast<int> (iconWidth + margin + iconTextGap + groupOffsetX);
    g.drawText (text, juce::Rectangle<int> (textLeft, 0, static_cast<int> (textWidth), h), juce::Justification::centredLeft, true);
    _drawIconCentredOn (g, icon, { iconWidth * 0.5f + margin + groupOffsetX, static_cast<float> (h) * 0.5f });
}
