/*
 * Draws a tab whose fill shape, content and separator lines all follow from tabPosition. When the
 * button is on, paint lays the fill down first, then adds the icon or text, and draws the
 * separators last so that the fill can't cover them. With a position outside the enum, both the
 * fill and the separators come out empty and only the text remains.
 */
#include "ui/controls/ZRKBSTessel_MBWidgetTab.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyleGeometry.h"

namespace
{
    constexpr float outerCornerRadius = 16.0f;

    /** Outer shapes taller than the tab by this factor leave only their top corner in view. */
    constexpr float overhang = 4.0f;

    /** The text starts this far down (at most the height). */
    constexpr int textTop = 2;

    /** The left tab's icon sits this far above the middle. */
    constexpr int tesselMBWidgetTabIconAboveMiddle = 1;
}

ZRKBSTessel_MBWidgetTab::ZRKBSTessel_MBWidgetTab (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
}

juce::Path ZRKBSTessel_MBWidgetTab::_shape() const
{
    using ZRKButtonStyleGeometry::roundedCorners;
    const auto w = static_cast<float> (_width());
    const auto h = static_cast<float> (_height());

    switch (tabPosition)
    {
        // The outer tabs leave one pixel free at the strip's outer edge: at width 100 the left
        // shape spans x 1 to 100 and the right one 0 to 99.
        case leftTab:   return roundedCorners ({ 1.0f, 0.0f, w - 1.0f, overhang * h }, outerCornerRadius, true, false, false, false);
        case rightTab:  return roundedCorners ({ 0.0f, 0.0f, w - 1.0f, overhang * h }, outerCornerRadius, false, true, false, false);
        case middleTab: return roundedCorners ({ w, h }, 0.0f, false, false, false, false);
        default:        return {};
    }
}

void ZRKBSTessel_MBWidgetTab::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto& p = ZRKPalette::get();
    const auto w = _width();
    const auto h = _height();

    if (owner->getToggleState())
    {
        g.setColour (p.purple3);
        g.fillPath (_shape());
    }

    // The content colour depends on the mouse alone; selection shows only in the fill.
    const auto content = isHighlighted ? p.grey4 : p.grey2;
    icon.setColour (content);

    if (tabPosition == leftTab)
    {
        _drawIconCentredOn (g, icon, { static_cast<float> (w / 2), static_cast<float> (h / 2 - tesselMBWidgetTabIconAboveMiddle) });
    }
    else
    {
        // Limiting the start to the height keeps the text area from going negative: a height of 1
        // gives a top of 1 and no text height.
        const auto top = juce::jmin (h, textTop);
        g.setColour (content);
        g.setFont (ZRKFonts::get().ui10);
        g.drawText (owner->getButtonText(), juce::Rectangle<int> (0, top, w, h - top), juce::Justification::centred, true);
    }

    _drawSeparators (g);
}

void ZRKBSTessel_MBWidgetTab::_drawSeparators (juce::Graphics& g) const
{
    const auto w = static_cast<float> (_width());
    const auto h = static_cast<float> (_height());
    // A one-pixel line centred here covers exactly the last pixel row: at height 30 it runs from y
    // 29 to 30.
    const auto bottom = h - 0.5f;
    g.setColour (ZRKPalette::get().grey7);

    switch (tabPosition)
    {
        case leftTab:
            g.drawLine (0.0f, bottom, w, bottom, 1.0f);
            break;
        case middleTab:
            g.drawLine (0.5f, 0.0f, 0.5f, h, 1.0f);
            g.drawLine (w - 0.5f, 0.0f, w - 0.5f, h, 1.0f);
            // Starts at 1, where the left separator's pixel column ends.
            g.drawLine (1.0f, bottom, w, bottom, 1.0f);
            break;
        case rightTab:
            g.drawLine (0.5f, 0.0f, 0.5f, h, 1.0f);
            g.drawLine (0.0f, bottom, w, bottom, 1.0f);
            break;
        default:
            break;
    }
}
