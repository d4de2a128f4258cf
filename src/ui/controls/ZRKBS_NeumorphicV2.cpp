/*
 * Holds four gradients as members and paints a rounded rectangle with them, followed by text, icon
 * or both. rebuildGradients sets the colours, and resized moves the end points through
 * _runVertically, so a new size keeps the chosen colours. paint sets font and colour on the
 * graphics context before _paintContent, which measures and draws with them.
 */
#include "ui/controls/ZRKBS_NeumorphicV2.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr int neumorphicV2ShadowPreset = 20;
    constexpr float neumorphicV2DefaultCornerRadius = 4.0f;

    /** Gap between the icon and the text, and the group's shift to the left. */
    constexpr float iconTextGap = 8.0f;
    // Half of iconTextGap: the centring sum in _paintContent leaves the gap out, and this shift
    // makes up for it. Change the two together.
    constexpr float groupShift = 4.0f;

    /** Justification of the text beside an icon: left and vertically centred. */
    constexpr int textBesideIconFlags = juce::Justification::centredLeft;

    juce::ColourGradient gradient (juce::Colour first, juce::Colour last, float x2, float y2)
    {
        return juce::ColourGradient (first, 1.0f, 1.0f, last, x2, y2, false);
    }
}

ZRKBS_NeumorphicV2::ZRKBS_NeumorphicV2 (ZRKButton* ownerButton)
    : ZRKNeumorphicStyleBase (ownerButton, neumorphicV2ShadowPreset)
{
    cornerRadius = neumorphicV2DefaultCornerRadius;
    // The button may have no size yet; the clamps then put the end points at (1, 1) until resized
    // sets them from the real height.
    rebuildGradients (false);
}

// Replaces all four gradients, colours and end points alike. The on body and active edge get
// diagonal end points here, which the next resized turns vertical.
void ZRKBS_NeumorphicV2::rebuildGradients (bool dark)
{
    const auto& p = ZRKPalette::get();
    const auto right = static_cast<float> (juce::jmax (0, _width() - 2)) + 1.0f;
    const auto bottom = static_cast<float> (juce::jmax (0, _height() - 2)) + 1.0f;
    bodyGradient = dark ? gradient (p.grey9, p.grey10, 1.0f, bottom) : gradient (p.grey7, p.grey8, 1.0f, bottom);
    edgeGradient = gradient (p.grey5, p.grey7, 1.0f, bottom);
    onBodyGradient = gradient (p.purple2, p.purple4, right, bottom);
    activeEdgeGradient = gradient (p.blue3, p.purple2, right, bottom);
}

void ZRKBS_NeumorphicV2::resized()
{
    ZRKNeumorphicStyleBase::resized();
    _runVertically();
}

void ZRKBS_NeumorphicV2::_runVertically()
{
    const juce::Point<float> start (1.0f, 1.0f);
    const juce::Point<float> end (1.0f, static_cast<float> (juce::jmax (0, _height() - 2)) + 1.0f);

    // Only the end points change, so a dark body chosen in rebuildGradients survives a resize.
    for (auto* g : { &bodyGradient, &onBodyGradient, &edgeGradient, &activeEdgeGradient })
    {
        g->point1 = start;
        g->point2 = end;
    }
}

juce::Path ZRKBS_NeumorphicV2::_makeOutline() const
{
    const auto w = juce::jmax (0.0f, static_cast<float> (_width()) - 1.0f);
    const auto h = juce::jmax (0.0f, static_cast<float> (_height()) - 1.0f);
    // Capped at half of each side: a button 7 pixels high has h = 6, so the corner is 3 instead of
    // 4.
    const auto corner = juce::jmin (cornerRadius, w * 0.5f, h * 0.5f);
    juce::Path path;
    path.addRoundedRectangle (0.5f, 0.5f, w, h, corner, corner, true, true, true, true);
    return path;
}

void ZRKBS_NeumorphicV2::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const bool on = owner->getToggleState();

    // With no outline or nothing to repaint, only the body and edge are skipped.
    if (! outline.isEmpty() && ! g.getClipBounds().isEmpty())
    {
        g.setGradientFill (on ? onBodyGradient : bodyGradient);
        g.fillPath (outline);
        // Hover gives an off button the active edge but not the on body; a button that is on looks
        // the same with or without hover.
        g.setGradientFill ((on || isHighlighted) ? activeEdgeGradient : edgeGradient);
        g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    g.setFont (ZRKFonts::get().ui12);
    g.setColour (ZRKPalette::get().grey2);
    _paintContent (g);
}

// Without an icon the text is centred, without text the icon is centred, and with both they are
// placed as a group.
void ZRKBS_NeumorphicV2::_paintContent (juce::Graphics& g)
{
    const auto w = static_cast<float> (_width());
    const auto h = static_cast<float> (_height());
    const auto text = owner->getButtonText();

    if (icon.svgData == nullptr)
    {
        g.drawText (text, juce::Rectangle<float> (0.0f, 0.0f, w, h), juce::Justification::centred, true);
        return;
    }

    if (text.isEmpty())
    {
        _drawIconCentredOn (g, icon, { w * 0.5f, h * 0.5f });
        return;
    }

    const auto iconWidth = icon.getNaturalWidth();
    juce::GlyphArrangement glyphs;
    // Measured in the font that paint set on g, so the width matches what is drawn below.
    glyphs.addLineOfText (g.getCurrentFont(), text, 0.0f, 0.0f);
    const auto textWidth = glyphs.getBoundingBox (0, -1, true).getWidth();

    // Width 100, icon 16 and text 36 give 50 - 26 + 8 - 4 = 28. The icon covers 20 to 36 and the
    // text 44 to 80, which leaves 20 on both sides.
    const auto iconCentreX = w * 0.5f - (iconWidth + textWidth) * 0.5f + iconWidth * 0.5f - groupShift;
    _drawIconCentredOn (g, icon, { iconCentreX, h * 0.5f });

    const auto textLeft = juce::roundToInt (iconCentreX + iconWidth * 0.5f + iconTextGap);
    g.drawText (text, juce::Rectangle<float> (static_cast<float> (textLeft), 0.0f, w, h), juce::Justification (textBesideIconFlags), true);
}
