/*
 * Draws a framed tab from a path that resized prepares and paint both fills and strokes, so
 * resized must have run before the frame can appear. Selection adds the fill, while hovering
 * changes only the frame and content colours. The text is centred when there is no icon and
 * otherwise shifted to make room for one.
 */
#include "ui/controls/ZRKBS_EngineTabs.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyleGeometry.h"

namespace
{
    constexpr float engineTabsFrameCornerRadius = 8.0f;

    /** The icon's centre lies this far left of where the text starts. */
    constexpr float iconToText = 15.0f;
}

ZRKBS_EngineTabs::ZRKBS_EngineTabs (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    font = ZRKFonts::get().ui12;
}

void ZRKBS_EngineTabs::resized()
{
    // Without clearing, each resize would add another frame to the old ones.
    outline.clear();
    outline.addRoundedRectangle (ZRKButtonStyleGeometry::halfPixelInset (_width(), _height()), engineTabsFrameCornerRadius);
}

void ZRKBS_EngineTabs::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto& p = ZRKPalette::get();
    const bool on = owner->getToggleState();
    const auto w = static_cast<float> (_width());
    const auto h = static_cast<float> (_height());
    // Both gradient points share the same x, so the colour changes only from top to bottom.
    const auto vertical = [w, h] (juce::Colour top, juce::Colour bottom) { return juce::ColourGradient (top, w * 0.5f, 0.0f, bottom, w * 0.5f, h, false); };

    if (on)
    {
        g.setGradientFill (vertical (p.grey6, p.grey8));
        g.fillPath (outline);
    }

    if (on || isHighlighted)
        g.setGradientFill (vertical (p.grey5, p.grey7));
    else
        g.setColour (p.grey7);

    g.strokePath (outline, juce::PathStrokeType (1.0f));

    const auto content = on || isHighlighted ? p.grey2 : p.grey4;
    g.setColour (content);
    icon.setColour (content);
    g.setFont (font);

    // Without SVG data there is nothing to make room for, so the text takes the full area.
    if (icon.svgData == nullptr)
    {
        g.drawText (owner->getButtonText(), juce::Rectangle<float> (w, h), juce::Justification::centred, true);
        return;
    }

    const auto textWidth = ZRKButtonStyleGeometry::glyphWidth (font, owner->getButtonText());
    // Starting a third of the text's width left of the middle, not half, moves the text right to
    // balance the icon. At width 120 with text 36 wide, the text starts at 48 and the icon is
    // centred at 33.
    const auto x = juce::jmin (w, w * 0.5f - textWidth / 3.0f);
    _drawIconCentredOn (g, icon, { x - iconToText, h * 0.5f });
    g.drawText (owner->getButtonText(), juce::Rectangle<float> (x, 0.0f, w - x, h), juce::Justification::centredLeft, true);
}
