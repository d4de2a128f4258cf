/*
 * Paints the curve editor: grid, frame, filled curve, curve line, points and hover marks, in that
 * order from back to front, except that plain segment highlights go beneath the points.
 * updateLayout computes the frames from the component's size and has to run before paint, which
 * clips to them. paint first copies the point positions into pointPositions, and the drawing
 * helpers index into that copy, so they are meant to run within a paint.
 */
#include "ui/modulation/ZRKClickableWavetableStyleBase.h"

#include "ui/modulation/ZRKClickableWavetableComponent.h"

namespace
{
    /** The grid line weights, by the finest division the line still marks. */
    constexpr juce::uint8 halfAlpha = 255, quarterAlpha = 0xbf, eighthAlpha = 0x80, otherAlpha = 0x40;
}

// The component is kept as a plain pointer and read at every layout and paint, so it must be valid
// for as long as those are called.
ZRKClickableWavetableStyleBase::ZRKClickableWavetableStyleBase (ZRKClickableWavetableComponent* owner)
    : component (owner),
      shadow (std::make_unique<ZRKComponentShadow> (owner->getOwner()))
{
    shadow->setTargetComponent (owner);
    shadow->setVisible (true);
}

ZRKClickableWavetableStyleBase::~ZRKClickableWavetableStyleBase() = default;

juce::uint8 ZRKClickableWavetableStyleBase::gridLineAlpha (int index, int count) noexcept
{
    if (count / 2 != 0 && index % (count / 2) == 0)
        return halfAlpha;

    if (count / 4 != 0 && index % (count / 4) == 0)
        return quarterAlpha;

    if (count / 8 != 0 && index % (count / 8) == 0)
        return eighthAlpha;

    return otherAlpha;
}

void ZRKClickableWavetableStyleBase::updateLayout()
{
    const auto w = static_cast<float> (component->getWidth()), h = static_cast<float> (component->getHeight());
    const auto m = innerMargin;
    drawingArea = { m, m, juce::jmax (w - 2.0f * m, 0.0f), juce::jmax (h - 2.0f * m, 0.0f) };

    innerFramePath.clear();
    // The inner frame runs half a pixel outside the drawing area on each side, hence the extra
    // pixel in width and height.
    innerFramePath.addRoundedRectangle (m - 0.5f, m - 0.5f, juce::jmax (drawingArea.getWidth() + 1.0f, 0.0f),
                                        juce::jmax (drawingArea.getHeight() + 1.0f, 0.0f), innerCornerSize);
    outerFramePath.clear();
    outerFramePath.addRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), cornerRadius);
    shadow->setShadowPath (outerFramePath);
}

juce::Path ZRKClickableWavetableStyleBase::buildCurvePath (const ZRKClickableWavetableComponent& component,
                                                           juce::Array<ZRKClickableWavetableCurve> points, bool closed)
{
    juce::Path path;

    // The first and last points are read below, so an empty list has to leave here.
    if (points.isEmpty())
        return path;

    const auto grid = component.getGrid();
    const auto w = static_cast<float> (component.getWidth()), h = static_cast<float> (component.getHeight());
    const auto first = grid.toPixel (points.getReference (0).x, points.getReference (0).y);

    if (closed)
    {
        // The closed outline runs outside the component, so stroking it shows no side or bottom
        // edges. For 100 x 50 pixels it starts at (-1, 51), follows the curve, goes out to x = 200
        // at the last level and returns through (101, 51).
        path.startNewSubPath (-1.0f, h + 1.0f);
        path.lineTo (-1.0f, first.y);
        path.lineTo (first);
    }
    else
    {
        path.startNewSubPath (first);
    }

    for (int i = 1; i < points.size(); ++i)
    {
        // A segment takes its control point from the point it ends in, so the control point of
        // point 0 has no effect here.
        const auto& point = points.getReference (i);
        path.quadraticTo (grid.toPixel (point.controlX, point.controlY), grid.toPixel (point.x, point.y));
    }

    if (closed)
    {
        const auto last = grid.toPixel (points.getLast().x, points.getLast().y);
        path.lineTo (2.0f * w, last.y);
        path.lineTo (w + 1.0f, h + 1.0f);
        path.lineTo (-1.0f, h + 1.0f);
    }

    return path;
}

void ZRKClickableWavetableStyleBase::paint (juce::Graphics& g)
{
    const auto points = component->getPoints();
    // One path serves both the fill and the line.
    curveFillPath = buildCurvePath (*component, points, true);
    pointPositions.clearQuick();

    for (const auto& point : points)
        pointPositions.add ({ point.x, point.y });

    juce::Graphics::ScopedSaveState outer (g);
    g.reduceClipRegion (outerFramePath);

    if (component->gridVisible)
        _paintGrid (g);

    g.setColour (frameColour);
    g.drawRoundedRectangle (drawingArea, innerCornerSize, 1.0f);

    // Without a gradient function the curve is drawn as a line with no fill.
    if (curveFillGradient)
    {
        juce::Graphics::ScopedSaveState fill (g);
        g.reduceClipRegion (innerFramePath);
        const auto bounds = outerFramePath.getBounds();
        g.setGradientFill (curveFillGradient ({ static_cast<int> (bounds.getX()), static_cast<int> (bounds.getY()) },
                                              { static_cast<int> (bounds.getX()), static_cast<int> (bounds.getBottom()) }));
        g.fillPath (curveFillPath);
    }

    {
        juce::Graphics::ScopedSaveState line (g);
        // Widens the clip by half a pointRadius so that the line keeps its full thickness at the
        // drawing area's edges. It still cuts off the level run-outs left and right of the curve.
        const auto r = ZRKClickableWavetableComponent::pointRadius / 2.0f;
        g.reduceClipRegion (juce::Rectangle<float> (drawingArea.getX() - r, drawingArea.getY() - r,
                                                    juce::jmax (drawingArea.getWidth() + 2.0f * r, 0.0f),
                                                    juce::jmax (drawingArea.getHeight() + 2.0f * r, 0.0f)).toNearestInt());
        g.setColour (curveColour);
        g.strokePath (curveFillPath, juce::PathStrokeType (lineThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    const auto hover = component->getHoverKind();
    // These two kinds draw a bare line, which the points should cover. The other highlights bring
    // their own dots and must go over the normal ones.
    const auto segmentUnderPoints = hover == ZRKClickableWavetableComponent::hoverSegment
                                 || hover == ZRKClickableWavetableComponent::hoverSelectedSegments;

    if (! segmentUnderPoints)
        _paintPoints (g);

    _paintHover (g);

    if (segmentUnderPoints)
        _paintPoints (g);
}

void ZRKClickableWavetableStyleBase::_paintGrid (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (innerFramePath);
    const auto grid = component->getGrid();
    const auto columns = grid.numColumns(), rows = grid.numRows();
    const auto w = static_cast<float> (component->getWidth()), h = static_cast<float> (component->getHeight());

    // Starts at 1 and stops before the count, because the outer lines coincide with the frame.
    for (int i = 1; i < columns; ++i)
    {
        g.setColour (frameColour.withAlpha (gridLineAlpha (i, columns)));
        g.drawLine (grid.columnLine (i), 0.0f, grid.columnLine (i), h, 1.0f);
    }

    for (int j = 1; j < rows; ++j)
    {
        g.setColour (frameColour.withAlpha (gridLineAlpha (j, rows)));
        g.drawLine (0.0f, grid.rowLine (j), w, grid.rowLine (j), 1.0f);
    }
}

// The first and last points get their own size.
float ZRKClickableWavetableStyleBase::_endScaled (int index, float diameter) const
{
    return index == 0 || index == pointPositions.size() - 1 ? diameter * endPointScale : diameter;
}

void ZRKClickableWavetableStyleBase::_dot (juce::Graphics& g, int index, float diameter, juce::Colour colour)
{
    const auto& point = pointPositions.getReference (index);
    g.setColour (colour);
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (component->getGrid().toPixel (point.x, point.y)));
}

void ZRKClickableWavetableStyleBase::_paintPoints (juce::Graphics& g)
{
    // Despite its name the value is passed on as a diameter, so a dot reaches half of it from its
    // centre.
    const auto d = ZRKClickableWavetableComponent::pointRadius;

    for (int i = 0; i < pointPositions.size(); ++i)
        _dot (g, i, _endScaled (i, d), pointColour);

    const auto& points = component->getPoints();

    // The selection flag comes from the component and the position from the copy, so the index has
    // to fit both. Selected dots are drawn over the normal ones at the plain size, end points
    // included.
    for (int i = 0; i < points.size() && i < pointPositions.size(); ++i)
        if (points.getReference (i).selected != 0)
            _dot (g, i, d, selectedPointColour);
}

// Segment i runs from point i - 1 to point i, so there is no segment 0. The check uses the copied
// positions while the points come from the component, which requires that the points have not
// changed since paint copied them.
void ZRKClickableWavetableStyleBase::_segmentLine (juce::Graphics& g, int segment)
{
    if (segment < 1 || segment >= pointPositions.size())
        return;

    const auto& points = component->getPoints();
    const auto grid = component->getGrid();
    const auto& start = points.getReference (segment - 1);
    const auto& end = points.getReference (segment);
    juce::Path path;
    path.startNewSubPath (grid.toPixel (start.x, start.y));
    path.quadraticTo (grid.toPixel (end.controlX, end.controlY), grid.toPixel (end.x, end.y));
    g.setColour (segmentHighlightColour);
    g.strokePath (path, juce::PathStrokeType (segmentHighlightThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ZRKClickableWavetableStyleBase::_segmentHighlight (juce::Graphics& g, int segment)
{
    if (segment < 1 || segment >= pointPositions.size())
        return;

    const auto d = ZRKClickableWavetableComponent::pointRadius;
    // The line goes first so that the dots cover its ends. Of five points, segment 4 joins point 3
    // in plain size to point 4 in end size.
    _segmentLine (g, segment);
    _dot (g, segment, segment == pointPositions.size() - 1 ? d * endPointScale : d, segmentHighlightColour);
    _dot (g, segment - 1, segment - 1 == 0 ? d * endPointScale : d, segmentHighlightColour);
}

void ZRKClickableWavetableStyleBase::_paintHover (juce::Graphics& g)
{
    using C = ZRKClickableWavetableComponent;
    const auto& points = component->getPoints();
    const auto index = component->getHoverIndex();
    const auto d = C::pointRadius;

    const auto pointHighlight = [&] (int i)
    {
        // The hover index may name no point, for instance when it is negative; the segment helpers
        // make a similar check.
        if (! juce::isPositiveAndBelow (i, pointPositions.size()))
            return;

        const auto diameter = _endScaled (i, d);
        // The ring is a larger dot beneath the point, showing innerMargin wide all round.
        _dot (g, i, diameter + 2.0f * innerMargin, hoverRingColour);
        _dot (g, i, diameter, hoverPointColour);
    };

    // For the segment kinds, a selected point stands for the segment that ends in it, so a
    // selected point 0 draws nothing there.
    const auto forEachSelected = [&] (auto&& draw)
    {
        for (int i = 0; i < points.size(); ++i)
            if (points.getReference (i).selected != 0)
                draw (i);
    };

    switch (component->getHoverKind())
    {
        case C::hoverPoint: pointHighlight (index); break;
        case C::hoverSelectedPoints: forEachSelected (pointHighlight); break;
        case C::hoverSegmentToMove: _segmentHighlight (g, index); break;
        case C::hoverSelectedSegmentsToMove: forEachSelected ([&] (int i) { _segmentHighlight (g, i); }); break;
        case C::hoverSegment: _segmentLine (g, index); break;
        case C::hoverSelectedSegments: forEachSelected ([&] (int i) { _segmentLine (g, i); }); break;
        case C::hoverNone: break;
    }
}
