/*
 * Draws a tab whose background shape, text inset and content are chosen by tabKind. paint fills
 * the shape when the tab is selected or hovered, then draws either the icon alone or the text,
 * with an icon beside it for three kinds. getTextArea supplies both the text's place and the
 * reference point for that icon, so a changed inset moves the two together.
 */
#include "ui/controls/ZRKBSVrex_MBWidgetTab.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyleGeometry.h"

namespace
{
    constexpr int bottomLeftTextInset = 25;
    constexpr int otherTextInset = 10;

    /** The icon beside the text: its left edge lies this far left of the text's centred start. */
    constexpr float iconLeftOfText = 23.0f;
    constexpr float compactIconShift = 2.0f;
    constexpr float iconWidth = 20.0f;
    constexpr float iconVerticalInset = 4.0f;

    /** Alpha of the selected fill under the mouse (75 %). */
    constexpr juce::uint8 selectedHoverAlpha = 0xbf;

    /** Shapes taller than the tab by this factor leave only the named corner in view. */
    constexpr float vrexMBWidgetTabOverhang = 4.0f;
}

ZRKBSVrex_MBWidgetTab::ZRKBSVrex_MBWidgetTab (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
}

int ZRKBSVrex_MBWidgetTab::_textInset() const
{
    // Compact wins over the kind, so the text is then centred in the full width.
    if (compact)
        return 0;

    switch (tabKind)
    {
        case bottomLeft:    return bottomLeftTextInset;
        case bottomRight:
        case plainWithIcon: return otherTextInset;
        default:            return 0;
    }
}

juce::Rectangle<int> ZRKBSVrex_MBWidgetTab::getTextArea() const
{
    // An inset larger than the tab is cut to its width: with inset 25 and width 20 the area starts
    // at 20 and is empty, not negative.
    const auto inset = juce::jmin (_textInset(), _width());
    return { inset, 0, _width() - inset, _height() };
}

juce::Path ZRKBSVrex_MBWidgetTab::_shape() const
{
    using ZRKButtonStyleGeometry::roundedCorners;
    const auto w = static_cast<float> (_width());
    const auto h = static_cast<float> (_height());
    const auto r = tabCornerRadius;
    const juce::Rectangle<float> hangingDown (0.0f, 0.0f, w, vrexMBWidgetTabOverhang * h);
    // At height 30 this runs from y -120 to 30, so its lower edge meets the tab's and its top lies
    // out of view. The shape above runs from 0 to 120 instead.
    const juce::Rectangle<float> hangingUp (0.0f, -vrexMBWidgetTabOverhang * h, w, (vrexMBWidgetTabOverhang + 1.0f) * h);

    switch (tabKind)
    {
        case topLeftIcon:   return roundedCorners (hangingDown, r, true, false, false, false);
        case topRightIcon:  return roundedCorners (hangingDown, r, false, true, false, false);
        case bottomLeft:    return roundedCorners (hangingUp, r, false, false, true, false);
        case bottomRight:   return roundedCorners (hangingUp, r, false, false, false, true);
        case plainText:
        case plainTextAlt:
        case plainWithIcon: return roundedCorners ({ w, h }, 0.0f, false, false, false, false);
        // An empty path, so a kind outside the enum gets no background even when selected.
        default:            return {};
    }
}

void ZRKBSVrex_MBWidgetTab::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto& p = ZRKPalette::get();
    const bool on = owner->getToggleState();
    const auto content = on ? p.grey1 : p.grey2;

    // Selected tabs are purple, and partly see-through under the mouse; others get grey9 while
    // hovered and otherwise no background at all.
    if (on || isHighlighted)
    {
        g.setColour (on ? (isHighlighted ? p.purple2.withAlpha (selectedHoverAlpha) : p.purple2) : p.grey9);
        g.fillPath (_shape());
    }

    icon.setColour (content);

    // The corner tabs end here without any text, their icon one pixel below the middle.
    if (tabKind == topLeftIcon || tabKind == topRightIcon)
    {
        _drawIconCentredOn (g, icon, { static_cast<float> (_width() / 2), static_cast<float> (_height() / 2 + 1) });
        return;
    }

    const auto& textFont = ZRKFonts::get().ui10;
    const auto area = getTextArea();
    g.setColour (content);
    g.setFont (textFont);
    g.drawText (owner->getButtonText(), area, juce::Justification::centred, true);

    if (tabKind == bottomLeft || tabKind == bottomRight || tabKind == plainWithIcon)
    {
        const auto textWidth = textFont.getStringWidthFloat (owner->getButtonText());
        // For a bottomLeft tab 100 wide with text 30 wide, the text's middle is 25 + 37 = 62 and
        // its start 47, so the icon begins at 24 and ends at 44, three pixels before the text. In
        // compact mode the middle is 50, the icon spans 10 to 30 and the text starts at 35.
        const auto x = static_cast<float> (area.getX() + area.getWidth() / 2) - textWidth * 0.5f - iconLeftOfText
                       - (compact ? compactIconShift : 0.0f);
        // Four pixels stay free above and below, so a tab 30 high gives the icon a height of 22.
        icon.drawWithin (g, { x, iconVerticalInset, iconWidth, static_cast<float> (_height()) - 2.0f * iconVerticalInset });
    }
}
