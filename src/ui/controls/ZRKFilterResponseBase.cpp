/*
 * Turns a subclass's gains into curves and paints them under an XY pad. On a display tick
 * vBlankCallback decides whether anything changed; _recompute then samples getMagnitudes along the
 * logarithmic axis, converts gains to heights through gainToDecibels and _levelToY, and stores the
 * finished paths that paint later draws. The pad converts between values and x with the same two
 * axis functions, which keeps its handle in line with the curves as long as both use the same
 * range. plotArea comes from resized and has to be set before sampling gives useful points.
 */
#include "ui/controls/ZRKFilterResponseBase.h"

#include <cmath>

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"

namespace
{
    /** The frequency axis spans three decades: position t maps to (1000^t - 1) / 999 of the range. */
    constexpr float axisDecades = 3.0f;
    // Must stay ten to the power of axisDecades, or logShare and axisPosition stop being inverses.
    constexpr float axisRatio = 1000.0f;

    /** Gains at or below zero, and levels below the axis, are drawn this far below its bottom, in dB. */
    constexpr float floorBelowAxisDb = 10.0f;

    constexpr float curveThickness = 2.0f;
    constexpr juce::uint8 fillTopAlpha = 0x80;

    /** The pad's value box at the top right: its size, distance from the right edge and top, and corner. */
    constexpr float boxWidth = 60.0f, boxHeight = 12.0f, boxRightInset = 64.0f, boxTop = 4.0f, boxCorner = 6.0f;

    /** The share of the range at axis position t, and its inverse. */
    float logShare (float t) { return (std::pow (axisRatio, t) - 1.0f) / (axisRatio - 1.0f); }
    // With a range of 20 to 20000, t = 0.5 gives a share of about 0.0307 and so about 632 Hz, the
    // geometric middle; putting that share in here returns 0.5.
    float axisPosition (float share) { return std::log10 (share * (axisRatio - 1.0f) + 1.0f) / axisDecades; }

    // A path holding nothing but a start point counts as having no curve.
    bool hasSegment (const juce::Path& path)
    {
        for (juce::Path::Iterator it (path); it.next();)
            if (it.elementType == juce::Path::Iterator::lineTo || it.elementType == juce::Path::Iterator::quadraticTo
                || it.elementType == juce::Path::Iterator::cubicTo)
                return true;

        return false;
    }
}

ZRKFilterResponseBase::XYPad::XYPad (ZRKProcessorInterface* processorInterface)
    : ZRKXYPad (processorInterface)
{
}

// The ends are answered before the formula, which keeps the logarithm's argument above 1 and
// avoids dividing by zero when xMin equals xMax.
float ZRKFilterResponseBase::XYPad::valueToX (float value)
{
    const auto w = static_cast<float> (getWidth());

    if (value <= xMin)
        return 0.0f;

    if (value >= xMax)
        return w;

    return w * axisPosition ((value - xMin) / (xMax - xMin));
}

// Positions outside the pad are clamped to the range ends. With a parameter attached the result is
// also snapped by its mapping, so converting it back with valueToX may give a slightly different
// x.
float ZRKFilterResponseBase::XYPad::xToValue (float x)
{
    const auto t = x / static_cast<float> (getWidth());
    const auto value = t <= 0.0f ? xMin : (t >= 1.0f ? xMax : xMin + (xMax - xMin) * logShare (t));
    return xParameter != nullptr ? xParameter->getSelectedMapping().snap (value) : value;
}

void ZRKFilterResponseBase::XYPad::drawValueLabel (juce::Graphics& g)
{
    if (xParameter == nullptr)
        return;

    const auto& p = ZRKPalette::get();
    // An inset of 64 less the width of 60 leaves a 4 pixel gap on the right, equal to the gap at
    // the top.
    const juce::Rectangle<float> box (static_cast<float> (getWidth()) - boxRightInset, boxTop, boxWidth, boxHeight);
    g.setColour (p.grey2);
    g.fillRoundedRectangle (box, boxCorner);
    g.setColour (p.grey10);
    g.drawRoundedRectangle (box, boxCorner, 1.0f);

    const auto& mapping = xParameter->getSelectedMapping();
    g.setFont (ZRKFonts::get().ui10);
    g.drawText (mapping.valueToText (xParameter->getPlainValue(), true), box, juce::Justification::centred, true);
}

ZRKFilterResponseBase::ZRKFilterResponseBase (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      pad (std::make_unique<XYPad> (processorInterface))
{
    addAndMakeVisible (*pad);
    setCallVBlankCallback (true);
}

ZRKFilterResponseBase::~ZRKFilterResponseBase() = default;

void ZRKFilterResponseBase::resized()
{
    plotArea = getLocalBounds().toFloat();
    pad->setBounds (getLocalBounds());
}

void ZRKFilterResponseBase::paint (juce::Graphics& g)
{
    drawResponse (g, responsePath);

    if (drawSecondResponse)
        drawResponse (g, secondResponsePath);
}

// Returning before needsUpdate while hidden leaves a change unread until the display is shown.
// needsUpdate is asked first and once, since its answer covers the time since the last call. An
// active display without a curve is recomputed even if nothing changed, which is how the first
// curve appears.
void ZRKFilterResponseBase::vBlankCallback()
{
    if (! isShowing())
        return;

    // An inactive display draws no curve: once cleared, it has nothing to redraw until it wakes.
    if (! needsUpdate() && isActive() == lastActive && (hasSegment (responsePath) || ! lastActive))
        return;

    _recompute();
}

// On the default axis the floor is -46 dB: a gain of 0.5 gives about -6, while 0.001 would be -60
// and is raised to -46. Zero never reaches the logarithm.
float ZRKFilterResponseBase::gainToDecibels (float gain) const
{
    const auto floorDb = minDecibels - floorBelowAxisDb;
    return gain > 0.0f ? juce::jmax (20.0f * std::log10 (gain), floorDb) : floorDb;
}

// Linear and unclamped: on the default axis 0 dB lies halfway up, and in an area 144 high -46 dB
// lies 20 pixels below the bottom edge.
float ZRKFilterResponseBase::_levelToY (float decibels) const
{
    const auto bottom = plotArea.getBottom();
    return bottom + (plotArea.getY() - bottom) * (decibels - minDecibels) / (maxDecibels - minDecibels);
}

void ZRKFilterResponseBase::_recompute()
{
    const auto active = isActive();
    lastActive = active;

    if (! active)
    {
        responsePath.clear();
        secondResponsePath.clear();
        repaint();
        return;
    }

    const auto width = static_cast<int> (plotArea.getWidth());
    // At least two points keep n - 1 above zero below. A width of 300 gives 300 points, with t
    // running from exactly 0 to exactly 1, so the curve reaches both edges.
    const auto n = width >= 3 ? width : 2;
    juce::Path first, second;
    // A path stores a marker and two coordinates for each point, hence three per sample.
    first.preallocateSpace (3 * n);

    if (drawSecondResponse)
        second.preallocateSpace (3 * n);

    for (int i = 0; i < n; ++i)
    {
        const auto t = static_cast<float> (i) / static_cast<float> (n - 1);
        const auto frequency = minFrequency + (maxFrequency - minFrequency) * logShare (t);
        const auto x = plotArea.getX() + t * plotArea.getWidth();
        const auto [g1, g2] = getMagnitudes (frequency);
        const juce::Point<float> p1 (x, _levelToY (gainToDecibels (g1)));

        if (i == 0)
            first.startNewSubPath (p1);
        else
            first.lineTo (p1);

        if (drawSecondResponse)
        {
            const juce::Point<float> p2 (x, _levelToY (gainToDecibels (g2)));

            if (i == 0)
                second.startNewSubPath (p2);
            else
                second.lineTo (p2);
        }
    }

    // With the second curve switched off, second is still empty, so the swap also removes an older
    // curve.
    responsePath.swapWithPath (first);
    secondResponsePath.swapWithPath (second);
    repaint();
}

void ZRKFilterResponseBase::drawResponse (juce::Graphics& g, const juce::Path& curve)
{
    if (! hasSegment (curve))
        return;

    const auto colour = ZRKPalette::get().purple1;
    juce::Path fill (curve);
    // The curve ends at the right edge, so the fill goes to the bottom right corner first and then
    // left; the other order would make the outline cross itself.
    fill.lineTo (plotArea.getRight(), plotArea.getBottom());
    fill.lineTo (plotArea.getX(), plotArea.getBottom());
    fill.closeSubPath();
    g.setGradientFill (juce::ColourGradient::vertical (colour.withAlpha (fillTopAlpha), plotArea.getY(), colour.withAlpha (static_cast<juce::uint8> (0)), plotArea.getBottom()));
    g.fillPath (fill);

    g.setColour (colour);
    // The line follows the curve and not the closed fill, which keeps the sides and bottom of the
    // plot free of a stroke.
    g.strokePath (curve, juce::PathStrokeType (curveThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
