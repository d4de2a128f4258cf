/*
 * Draws the two-segment switch and turns mouse positions into hover, tooltip and selection. The
 * shapes, the divider and the outline gradient are built in resized from the size and the flip
 * flag, and paint only fills and strokes what is stored there, so whatever changes the geometry
 * has to go through resized first. The mouse handlers share one test that splits the width in
 * half, which keeps hover and selection in agreement about the segment.
 */
#include "ui/views/ZRKVrexTabs.h"

#include "tables/ZRKPalette.h"

namespace
{
    /** Where the rounded ends' curves start and end, as shares of the inner width. */
    constexpr float curveControlShare = 0.075f;
    // At a width of 202 the inner width is 200: the curve's control point lies 15 pixels in and
    // its end 40 pixels in from each side.
    constexpr float curveEndShare = 0.2f;

    /** Centres of the two icons, as shares of the inner width. */
    constexpr float playIconShare = 0.3f;
    constexpr float engineIconShare = 0.7f;

    /** The one-pixel inset of the shapes from the component's edges. */
    constexpr float inset = 1.0f;
    constexpr float strokeWidth = 1.0f;
}

ZRKVrexTabs::ZRKVrexTabs (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
}

void ZRKVrexTabs::setFlippedLayout (bool flipped)
{
    if (flipped == flippedLayout)
        return;

    flippedLayout = flipped;
    // The size stays the same, so no resize callback would follow; the paths have to be rebuilt
    // here before the repaint.
    resized();
    repaint();
}

void ZRKVrexTabs::mouseMove (const juce::MouseEvent& event)
{
    const auto onEngine = _isOnEngineSegment (event);
    setTooltip (onEngine ? engineTooltip : playTooltip);
    hover = onEngine ? hoverEngine : hoverPlay;
    repaint();
}

// Sets the hover state and tooltip on entry, without waiting for the first move inside the
// component.
void ZRKVrexTabs::mouseEnter (const juce::MouseEvent& event)
{
    mouseMove (event);
}

void ZRKVrexTabs::mouseExit (const juce::MouseEvent&)
{
    hover = hoverNone;
    setTooltip ({});
    repaint();
}

void ZRKVrexTabs::mouseDown (const juce::MouseEvent& event)
{
    const auto onEngine = _isOnEngineSegment (event);

    // Equal flags mean a press on the unselected segment. With play selected, a press on the right
    // gives true and true and goes on; a press on the left gives false and true and returns.
    if (onEngine != playSelected)
        return;

    // Written before the callback runs, so the callback already sees the new selection.
    playSelected = ! onEngine;

    // The reference avoids copying the function object. An empty callback is skipped, since
    // calling it would throw, and the selection still changes.
    if (const auto& callback = onEngine ? onEngineSelected : onPlaySelected)
        callback();

    repaint();
}

void ZRKVrexTabs::paint (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    const auto innerWidth = juce::jmax (static_cast<float> (getWidth()) - 2.0f * inset, 0.0f);
    const auto bottom = juce::jmax (static_cast<float> (getHeight()) - 2.0f * inset, 0.0f) + inset;

    g.setColour (playSelected ? palette.purple2 : palette.grey6);
    g.fillPath (playPath);
    g.setColour (playSelected ? palette.grey6 : palette.purple2);
    g.fillPath (enginePath);

    g.setGradientFill (outlineGradient);
    g.strokePath (outlinePath, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (palette.grey7);
    // Starts and ends half a pixel inside the inset area.
    g.drawLine (dividerX, 1.5f, dividerX, bottom - 0.5f, strokeWidth);

    const auto drawIcon = [&] (ZRKSvgIcon& icon, bool hovered, float share)
    {
        icon.setColour (hovered ? palette.grey9 : palette.grey2);
        // The drawing area is as wide as the inner strip and centred on the icon's share. At an
        // inner width of 200 the play icon centres on x 61, in an area from -39 to 161.
        const auto centreX = share * innerWidth + inset;
        icon.drawAt (g, juce::Rectangle<float> (centreX - 0.5f * innerWidth, 0.0f, innerWidth, static_cast<float> (getHeight())),
                     juce::Justification::horizontallyCentred);
    };

    drawIcon (playIcon, hover == hoverPlay, playIconShare);
    drawIcon (engineIcon, hover == hoverEngine, engineIconShare);
}

// Rebuilds all geometry from nothing. The sizes are clamped at 0, so a component narrower or lower
// than the two insets gives flat shapes instead of inverted ones.
void ZRKVrexTabs::resized()
{
    const auto& palette = ZRKPalette::get();
    const auto w = juce::jmax (static_cast<float> (getWidth()) - 2.0f * inset, 0.0f);
    const auto h = juce::jmax (static_cast<float> (getHeight()) - 2.0f * inset, 0.0f);
    const auto right = w + inset, bottom = h + inset;
    const auto a = curveControlShare * w, b = curveEndShare * w;
    dividerX = 0.5f * w + inset;

    playPath.clear();
    enginePath.clear();
    outlinePath.clear();

    // The edge that carries the rounded ends and the outline, and the opposite one.
    const auto curvedEdge = flippedLayout ? bottom : inset;
    // The outline and its gradient are written once in terms of these two edges, so they follow
    // the flip without a branch of their own.
    const auto flatEdge = flippedLayout ? inset : bottom;

    if (! flippedLayout)
    {
        playPath.startNewSubPath (inset, bottom);
        playPath.quadraticTo (a + inset, inset, b + inset, inset);
        playPath.lineTo (dividerX, inset);
        playPath.lineTo (dividerX, bottom);
        playPath.closeSubPath();

        enginePath.startNewSubPath (right, bottom);
        enginePath.quadraticTo (right - a, inset, right - b, inset);
        enginePath.lineTo (dividerX, inset);
        enginePath.lineTo (dividerX, bottom);
        enginePath.closeSubPath();
    }
    else
    {
        // The same segment mirrored: the rounded end now meets the bottom edge, and the curve
        // comes last, leading back to the top left corner.
        playPath.startNewSubPath (inset, inset);
        playPath.lineTo (dividerX, inset);
        playPath.lineTo (dividerX, bottom);
        playPath.lineTo (b + inset, bottom);
        playPath.quadraticTo (a + inset, bottom, inset, inset);
        playPath.closeSubPath();

        enginePath.startNewSubPath (right, inset);
        enginePath.lineTo (dividerX, inset);
        enginePath.lineTo (dividerX, bottom);
        enginePath.lineTo (right - b, bottom);
        enginePath.quadraticTo (right - a, bottom, right, inset);
        enginePath.closeSubPath();
    }

    // Left open on purpose of the stroke: the flat edge gets no line.
    outlinePath.startNewSubPath (inset, flatEdge);
    outlinePath.quadraticTo (a + inset, curvedEdge, b + inset, curvedEdge);
    outlinePath.lineTo (right - b, curvedEdge);
    outlinePath.quadraticTo (right - a, curvedEdge, right, flatEdge);

    // Both points have x 0, so the colour changes only vertically, from the curved edge to the
    // flat one.
    outlineGradient = juce::ColourGradient (palette.grey5, 0.0f, curvedEdge, palette.grey7, 0.0f, flatEdge, false);
}

bool ZRKVrexTabs::_isOnEngineSegment (const juce::MouseEvent& event) const
{
    // Only x counts. At width 100, x 49 is the left segment and x 50 the right.
    return event.x >= getWidth() / 2;
}
