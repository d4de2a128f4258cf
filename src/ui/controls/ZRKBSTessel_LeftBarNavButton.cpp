/*
 * Draws a navigation entry in layers: bar decorations, then the selection marker, then icon and
 * text. setPlainLook picks the look and its colours together, and paint reads that choice each
 * time. The button's own text decides which edge details the decorated look gets. The clip and the
 * inherited shadow are shared between paint and _drawBarDecorations, so the decorations must run
 * first.
 */
#include "ui/controls/ZRKBSTessel_LeftBarNavButton.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyleGeometry.h"

namespace
{
    /** The top entry, whose top-right corner is rounded and which has no top line. */
    const juce::String topEntry ("Play");

    /** The entry with the thicker bottom line. */
    const juce::String lastEntry ("Stream");

    constexpr float topCornerRadius = 8.0f;
    constexpr float lastEntryLine = 2.0f;
    constexpr juce::uint8 selectedGradientAlpha = 0x80;

    /** The marker: a bar of this width and radius, half of it beyond the left edge. */
    constexpr float markerWidth = 10.0f;
    constexpr float markerCornerRadius = 5.0f;

    constexpr int glowPreset = 25;
    constexpr int selectedShadowPreset = 24;

    /** The icon's centre lies this far above the middle, the text's top this far below it. */
    constexpr int iconAboveMiddle = 8;
    constexpr int textBelowMiddle = 6;
    constexpr int tesselLeftBarNavButtonTextHeight = 14;
}

ZRKBSTessel_LeftBarNavButton::ZRKBSTessel_LeftBarNavButton (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    // The member's initial value is false, so this call is what makes a new button plain and gives
    // it the matching colours.
    setPlainLook (true);
    owner->setBufferedToImage (false);
    owner->repaint();
    font = ZRKFonts::get().ui10;
}

void ZRKBSTessel_LeftBarNavButton::setPlainLook (bool shouldBePlain)
{
    const auto& p = ZRKPalette::get();
    plainLook = shouldBePlain;

    // The two looks swap the first two colours and share the last two.
    if (plainLook)
        _setColours (p.grey2, p.grey4, p.grey2, p.grey4);
    else
        _setColours (p.grey4, p.grey2, p.grey2, p.grey4);
}

void ZRKBSTessel_LeftBarNavButton::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    // For the top entry _drawBarDecorations narrows the clip, which stays in force for the marker,
    // icon and text. This puts it back on return.
    const juce::Graphics::ScopedSaveState saved (g);
    const bool on = owner->getToggleState();
    const auto w = _width();
    const auto h = _height();

    if (plainLook)
        _attachDisabledShadow();
    else
        _drawBarDecorations (g, on);

    if (on)
    {
        juce::Path marker;
        // The bar runs from x -5 to 5, so only its right half, with the rounded corners, lies
        // inside the button. One pixel stays free above and below: at height 60 it covers y 1 to
        // 59.
        marker.addRoundedRectangle (-markerWidth * 0.5f, 1.0f, markerWidth, static_cast<float> (h) - 2.0f, markerCornerRadius);
        g.setColour (ZRKPalette::get().purple2);
        g.fillPath (marker);

        if (! plainLook)
        {
            markerGlow.setPreset (glowPreset);
            markerGlow.drawForPath (g, g.getClipBounds(), marker);
            shadow->setShadowPreset (selectedShadowPreset);
        }
    }

    const auto content = getStateColour (isHighlighted);
    icon.setColour (content);
    // Whole-number halves keep the layout on pixels: at height 60 the icon's centre is at y 22 and
    // the text fills y 36 to 50.
    _drawIconCentredOn (g, icon, { static_cast<float> (w / 2), static_cast<float> (h / 2 - iconAboveMiddle) });
    g.setColour (content);
    g.setFont (font);
    g.drawText (owner->getButtonText(), juce::Rectangle<int> (0, h / 2 + textBelowMiddle, w, tesselLeftBarNavButtonTextHeight), juce::Justification::centred, true);
}

void ZRKBSTessel_LeftBarNavButton::_drawBarDecorations (juce::Graphics& g, bool on)
{
    const auto& p = ZRKPalette::get();
    const auto w = static_cast<float> (_width());
    const auto h = static_cast<float> (_height());
    const auto text = owner->getButtonText();

    // The comparison is with the exact button text, so renaming an entry also changes its corner
    // and lines.
    if (text == topEntry)
    {
        const auto shape = ZRKButtonStyleGeometry::roundedCorners ({ w, h }, topCornerRadius, false, true, false, false);
        shadow->setShadowPath (shape);
        // Clipping to the shape makes the gradient fill and everything painted later follow the
        // rounded corner.
        g.reduceClipRegion (shape);
    }

    if (on)
    {
        g.setGradientFill (juce::ColourGradient::horizontal (p.grey6.withAlpha (selectedGradientAlpha), 0.0f,
                                                             p.grey8.withAlpha (selectedGradientAlpha), w));
        g.fillAll();
    }

    g.setColour (p.grey7);

    if (text != topEntry)
        g.drawLine (0.0f, 0.0f, w, 0.0f, 1.0f);

    // The line is centred on the bottom edge, so half its thickness lies inside: half a pixel, or
    // one pixel for the last entry.
    g.drawLine (0.0f, h, w, h, text == lastEntry ? lastEntryLine : 1.0f);

    shadow->setTargetComponent (owner);
    shadow->setShadowEnabled (on, true);
}
