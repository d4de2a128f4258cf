/*
 * Lets the user drag a handle whose position shows two parameters, either on a rectangle or on a
 * disc, with an optional third parameter reached by the command key or wheel. Gestures turn a
 * position into a plain value, and setParameterFromPlain snaps and writes it. The handle follows
 * the parameters: _updateHandlePosition derives it from their current values after drags, resizes
 * and listener callbacks. A drag works from values and a pointer position stored when it began, so
 * _beginDrag must run before mouseDrag can move anything.
 */
#include "ui/controls/ZRKXYPad.h"

#include <cmath>
#include <limits>

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKTextUtils.h"

namespace
{
    /** The handle reacts one pixel beyond its rectangle. */
    constexpr float handleReach = 1.0f;

    /** The label: a tab at the right edge, this far below the top, this high, with this corner and text margin. */
    constexpr float labelTop = 12.0f;
    constexpr float labelHeight = 18.0f;
    constexpr float labelCornerSize = 8.0f;
    constexpr float labelTextMargin = 8.0f;

    /** One wheel step moves the normalised value by this share of the wheel's delta. */
    constexpr float wheelSensitivity = 0.5f;

    /** Insets of the handle's rings. */
    constexpr float xyPadRingInset = 5.0f;
    constexpr float centreInset = 7.0f;
    constexpr float outlineInset = 0.5f;
    constexpr juce::uint8 glowAlpha = 0x40;

    /** The dragged centre of style 2: each colour channel times 8/9. */
    constexpr float draggedCentreDarkening = 0.125f;

    /** Equal within the float's resolution; infinite or NaN values only when exactly equal. */
    bool approximatelyEqual (float a, float b)
    {
        // Without this test an infinity and a finite number would compare as equal, since their
        // difference and the scaled tolerance are both infinite.
        if (! std::isfinite (a) || ! std::isfinite (b))
            return a == b;

        const auto difference = std::abs (a - b);
        return difference <= std::numeric_limits<float>::min()
               || difference <= juce::jmax (std::abs (a), std::abs (b)) * std::numeric_limits<float>::epsilon();
    }

    float plainOf (const ZRKParameter& parameter)
    {
        return parameter.getPlainValue();
    }

    float plainForNormalised (const ZRKParameter& parameter, float normalised)
    {
        return static_cast<float> (parameter.getSelectedMapping().range.convertFrom0to1 (normalised));
    }

    juce::Rectangle<float> reducedBy (juce::Rectangle<float> r, float n)
    {
        return { r.getX() + n, r.getY() + n, juce::jmax (r.getWidth() - 2.0f * n, 0.0f), juce::jmax (r.getHeight() - 2.0f * n, 0.0f) };
    }

    void glow (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
    {
        g.setColour (c.withAlpha (glowAlpha));
        g.fillEllipse (r);
    }
}

ZRKXYPad::ZRKXYPad (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    // Sets the centre, radius and handle position before any parameter is bound.
    resized();
}

ZRKXYPad::~ZRKXYPad()
{
    _unbindAll();
}

void ZRKXYPad::_unbindAll()
{
    for (auto* parameter : { xParameter, yParameter, altParameter })
        if (parameter != nullptr)
            parameter->removeListener (this);
}

// The old parameters are released before their pointers are overwritten, otherwise they would keep
// calling this pad. The alternate parameter is cleared too, so one assigned before this call is
// dropped.
void ZRKXYPad::setParameters (ZRKParameter* x, ZRKParameter* y)
{
    _unbindAll();
    xParameter = x;
    yParameter = y;
    altParameter = nullptr;

    for (auto* parameter : { xParameter, yParameter })
        if (parameter != nullptr)
            parameter->addListener (this);

    _updateHandlePosition();
}

void ZRKXYPad::setParameterFromPlain (ZRKParameter* parameter, float plainValue)
{
    if (parameter == nullptr)
        return;

    const auto& mapping = parameter->getSelectedMapping();
    // Snapping comes before the comparison, so small drag movements that stay on the same step
    // cause no write and no gesture for the host.
    const auto normalised = mapping.toNormalised (mapping.snap (plainValue));

    if (approximatelyEqual (normalised, parameter->getValue()))
        return;

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (normalised);
    parameter->endChangeGesture();
}

void ZRKXYPad::setParameterFromNormalised (ZRKParameter* parameter, float normalisedValue)
{
    if (parameter != nullptr)
        setParameterFromPlain (parameter, plainForNormalised (*parameter, juce::jlimit (0.0f, 1.0f, normalisedValue)));
}

float ZRKXYPad::valueToX (float value)
{
    return (juce::jlimit (xMin, xMax, value) - xMin) * static_cast<float> (getWidth()) / (xMax - xMin);
}

float ZRKXYPad::valueToY (float value)
{
    const auto h = static_cast<float> (getHeight());
    // The negative height turns the axis over so that larger values lie higher: with a range of 0
    // to 1 and a height of 100, 0.25 gives 75.
    return (juce::jlimit (yMin, yMax, value) - yMin) * (0.0f - h) / (yMax - yMin) + h;
}

float ZRKXYPad::xToValue (float x)
{
    // The inverse of valueToX, which needs a width above zero. Positions outside the pad are
    // clamped to the range before the parameter's snapping applies.
    const auto value = juce::jlimit (xMin, xMax, (xMax - xMin) * x / static_cast<float> (getWidth()) + xMin);
    return xParameter != nullptr ? xParameter->getSelectedMapping().snap (value) : value;
}

float ZRKXYPad::yToValue (float y)
{
    const auto h = static_cast<float> (getHeight());
    const auto value = juce::jlimit (yMin, yMax, (y - h) * (yMax - yMin) / (0.0f - h) + yMin);
    return yParameter != nullptr ? yParameter->getSelectedMapping().snap (value) : value;
}

// Square edges land on the rim: input (1, 0.5) gives the rightmost point, and the corner (1, 1)
// gives about 0.707 of the radius right and up. The y term is subtracted because screen y grows
// downwards.
juce::Point<float> ZRKXYPad::normalisedToCirclePoint (float nx, float ny)
{
    // The elliptical grid mapping of the square onto the disc.
    const auto u = 2.0 * nx - 1.0;
    const auto v = 2.0 * ny - 1.0;
    const auto px = centre.x + radius * u * std::sqrt (juce::jmax (0.0, 1.0 - v * v / 2.0));
    const auto py = centre.y - radius * v * std::sqrt (juce::jmax (0.0, 1.0 - u * u / 2.0));
    return { static_cast<float> (px), static_cast<float> (py) };
}

std::pair<float, float> ZRKXYPad::circlePointToNormalised (float x, float y)
{
    // With no usable disc the current values are returned, so a jump leaves the parameters where
    // they are and nothing is divided by a tiny radius.
    if (getWidth() == 0 || getHeight() == 0 || radius < 1.0f)
        return { xParameter != nullptr ? plainOf (*xParameter) : 0.0f, yParameter != nullptr ? plainOf (*yParameter) : 0.0f };

    auto a = static_cast<double> ((x - centre.x) / radius);
    auto b = static_cast<double> ((centre.y - y) / radius);
    const auto lengthSquared = a * a + b * b;

    // A point outside the disc is pulled straight back to the rim, so a drag beyond the edge keeps
    // its direction.
    if (lengthSquared > 1.0)
    {
        const auto length = std::sqrt (lengthSquared);
        a /= length;
        b /= length;
    }

    // The inverse of the elliptical grid mapping.
    const auto t = a * a - b * b;
    const auto twoRootTwo = 2.0 * juce::MathConstants<double>::sqrt2;
    // At the rightmost point a is 1 and b is 0, so the roots are about 2.414 and 0.414 and u is 1,
    // while v is 0. The maximum with zero stops rounding at the rim from producing the root of a
    // negative number.
    const auto u = 0.5 * (std::sqrt (juce::jmax (0.0, 2.0 + t + twoRootTwo * a)) - std::sqrt (juce::jmax (0.0, 2.0 + t - twoRootTwo * a)));
    const auto v = 0.5 * (std::sqrt (juce::jmax (0.0, 2.0 - t + twoRootTwo * b)) - std::sqrt (juce::jmax (0.0, 2.0 - t - twoRootTwo * b)));
    const auto toUnit = [] (double w) { return w < -1.0 ? 0.0f : static_cast<float> ((juce::jmin (w, 1.0) + 1.0) / 2.0); };
    return { toUnit (u), toUnit (v) };
}

bool ZRKXYPad::_isCircular() const
{
    return circularMode && xParameter != nullptr && yParameter != nullptr;
}

void ZRKXYPad::_updateHandlePosition()
{
    juce::Point<float> c (static_cast<float> (getWidth()) / 2.0f, static_cast<float> (getHeight()) / 2.0f);

    if (_isCircular())
    {
        // Plain values go straight into the unit-square mapping, so the disc expects both
        // parameters to have a plain range of 0 to 1.
        c = normalisedToCirclePoint (plainOf (*xParameter), plainOf (*yParameter));
    }
    else
    {
        // An axis without a parameter keeps the handle at the middle of the pad.
        if (xParameter != nullptr)
            c.x = valueToX (plainOf (*xParameter));

        if (yParameter != nullptr)
            c.y = valueToY (plainOf (*yParameter));
    }

    handleBounds.setPosition (c - juce::Point<float> (handleBounds.getWidth(), handleBounds.getHeight()) / 2.0f);
    repaint();
}

bool ZRKXYPad::_isInExpandedHandle (juce::Point<float> point) const
{
    return handleBounds.expanded (handleReach).contains (point);
}

bool ZRKXYPad::isOnHandle (juce::Point<float> point) const
{
    return _isInExpandedHandle (point) && isMouseOver (false);
}

void ZRKXYPad::mouseMove (const juce::MouseEvent& event)
{
    if (handleCursor != juce::MouseCursor::NormalCursor)
        setMouseCursor (isOnHandle (event.position) || dragging || altDragging ? handleCursor : juce::MouseCursor::NormalCursor);

    repaint();
}

void ZRKXYPad::mouseEnter (const juce::MouseEvent&) { repaint(); }
void ZRKXYPad::mouseExit (const juce::MouseEvent&) { repaint(); }

void ZRKXYPad::_jumpTo (juce::Point<float> position)
{
    if (_isCircular())
    {
        const auto [a, b] = circlePointToNormalised (position.x, position.y);
        setParameterFromPlain (xParameter, a);
        setParameterFromPlain (yParameter, b);
        return;
    }

    if (xParameter != nullptr)
        setParameterFromPlain (xParameter, xToValue (position.x));

    if (yParameter != nullptr)
        setParameterFromPlain (yParameter, yToValue (position.y));
}

void ZRKXYPad::_beginDrag (const juce::MouseEvent& event)
{
    setMouseCursor (handleCursor);
    dragging = true;
    // The command key chooses the alternate drag, while the plain dragging flag is set in both
    // cases. Only the start values this kind of drag will use are stored below.
    altDragging = event.mods.isCommandDown();
    mouseDownPosition = event.position;

    if (xParameter != nullptr)
        xNormAtDown = xParameter->getValue();

    if (altDragging && altParameter != nullptr)
        altNormAtDown = altParameter->getValue();
    else if (yParameter != nullptr)
        yNormAtDown = yParameter->getValue();
}

void ZRKXYPad::mouseDown (const juce::MouseEvent& event)
{
    wheelActive = false;

    if (! isOnHandle (event.position))
    {
        if (! clickJumpsToPosition)
        {
            dragging = false;
            altDragging = false;
            return;
        }

        // The jump must come before _beginDrag, which stores the parameter values; in the other
        // order the drag would start from the values before the jump.
        _jumpTo (event.position);
    }

    _beginDrag (event);
}

void ZRKXYPad::mouseDrag (const juce::MouseEvent& event)
{
    if (! dragging && ! altDragging)
        return;

    // Pressing or releasing the command key during a drag restarts it from here, so the newly
    // chosen parameter moves from its current value without a leap.
    if (event.mods.isCommandDown() != altDragging && altParameter != nullptr)
        _beginDrag (event);

    if (_isCircular())
    {
        // On the disc the handle follows the pointer itself instead of an offset from the start.
        _jumpTo (event.position);
    }
    else
    {
        // Both differences are start minus current, so dx is positive to the left and dy is
        // positive upwards.
        const auto dx = mouseDownPosition.x - event.position.x;
        const auto dy = mouseDownPosition.y - event.position.y;

        if (altDragging && altParameter != nullptr)
        {
            // A drag over the full height covers the whole normalised range: at a height of 200,
            // moving up 50 adds 0.25.
            const auto n = juce::jlimit (0.0f, 1.0f, dy / static_cast<float> (getHeight()) + altNormAtDown);
            setParameterFromPlain (altParameter, plainForNormalised (*altParameter, n));
        }
        else if (yParameter != nullptr)
        {
            // The start value is turned into a pixel position, shifted and turned back. Working
            // from the start value instead of the last one keeps snapping from swallowing slow
            // movements.
            setParameterFromPlain (yParameter, yToValue (valueToY (plainForNormalised (*yParameter, yNormAtDown)) - dy));
        }

        if (xParameter != nullptr)
            setParameterFromPlain (xParameter, xToValue (valueToX (plainForNormalised (*xParameter, xNormAtDown)) - dx));
    }

    _updateHandlePosition();
}

void ZRKXYPad::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    altDragging = false;
    repaint();
}

// Resets the x and y parameters to their defaults; the alternate parameter is left unchanged.
void ZRKXYPad::mouseDoubleClick (const juce::MouseEvent&)
{
    for (auto* parameter : { xParameter, yParameter })
        if (parameter != nullptr)
            setParameterFromNormalised (parameter, parameter->getDefaultValue());
}

void ZRKXYPad::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (! wheelEnabled || dragging || altDragging || circularMode)
        return;

    const auto delta = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    ZRKParameter* target = nullptr;

    // An alternate parameter takes over the wheel completely, and then the pointer must be on the
    // handle. Otherwise the wheel moves y, or x if there is no y.
    if (altParameter != nullptr)
        target = isOnHandle (event.position) ? altParameter : nullptr;
    else
        target = yParameter != nullptr ? yParameter : xParameter;

    if (target == nullptr)
        return;

    // Makes hitTest accept the whole pad in the rectangular mode until the next press, so
    // scrolling can go on after the handle has moved from under the pointer.
    wheelActive = true;
    setParameterFromNormalised (target, target->getValue() + wheelSensitivity * delta);
}

// Returning false lets the mouse event pass to whatever lies behind. The disc accepts points on
// the handle within half the longer side of the centre; the rectangle accepts its whole area if a
// jump, wheel or hover setting needs it, else the handle alone.
bool ZRKXYPad::hitTest (int x, int y)
{
    const juce::Point<float> point (static_cast<float> (x), static_cast<float> (y));

    if (circularMode)
    {
        const auto reach = static_cast<float> (juce::jmax (getWidth(), getHeight())) / 2.0f;
        return _isInExpandedHandle (point) && point.getDistanceSquaredFrom (centre) <= reach * reach;
    }

    if (clickJumpsToPosition || wheelActive || handleOnlyOnHover)
        return juce::Component::hitTest (x, y);

    return _isInExpandedHandle (point);
}

bool ZRKXYPad::_shouldDrawHandle() const
{
    if (! handleOnlyOnHover)
        return true;

    // A touch source counts only while it is pressed, because a finger has no hover position.
    for (const auto& source : juce::Desktop::getInstance().getMouseSources())
        if (source.getComponentUnderMouse() == this && (source.isDragging() || ! source.isTouch()))
            return true;

    return false;
}

void ZRKXYPad::paint (juce::Graphics& g)
{
    const juce::Graphics::ScopedSaveState saved (g);

    if (! clipPath.isEmpty())
        g.reduceClipRegion (clipPath);

    // Painting receives no mouse event, so the pointer's screen position is read here and
    // converted to this component's coordinates.
    const auto mouse = getLocalPoint (nullptr, juce::Desktop::getInstance().getMainMouseSource().getScreenPosition()).roundToInt().toFloat();
    const bool hovered = isOnHandle (mouse);
    const bool isDragging = dragging || altDragging;

    if (_shouldDrawHandle())
        drawHandle (g, hovered, isDragging);

    if ((isDragging || hovered) && valueLabelWidth > 0.0f)
        drawValueLabel (g);
}

void ZRKXYPad::drawHandle (juce::Graphics& g, bool hovered, bool isDragging)
{
    const auto& p = ZRKPalette::get();
    const auto r = handleBounds;
    const bool active = hovered || isDragging;

    // In styles 1, 2 and 4 the inner ellipse is inset by 2 pixels more than the one beneath it,
    // which leaves a ring of that width. An unknown style draws nothing.
    switch (handleStyle)
    {
        case 1:
            if (active)
                glow (g, r, p.pink1);

            g.setColour (p.purple1);
            g.fillEllipse (reducedBy (r, xyPadRingInset));
            g.setColour (active ? p.grey1 : p.purple2);
            g.fillEllipse (reducedBy (r, centreInset));
            break;

        case 2:
            if (active)
            {
                glow (g, r, p.purple2);
                g.setColour (isDragging ? p.purple2 : p.purple1);
                g.drawEllipse (reducedBy (r, outlineInset), 1.0f);
            }

            g.setColour (p.grey1);
            g.fillEllipse (reducedBy (r, xyPadRingInset));
            g.setColour (isDragging ? p.purple2.darker (draggedCentreDarkening) : p.purple2);
            g.fillEllipse (reducedBy (r, centreInset));
            break;

        case 3:
            g.setColour (p.grey1);
            g.drawLine (r.getCentreX(), r.getY(), r.getCentreX(), r.getBottom(), 2.0f);
            break;

        case 4:
        {
            const auto c = isDragging ? p.purple2 : p.purple1;

            if (active)
            {
                glow (g, r, c);
                g.setColour (c);
                g.drawEllipse (r, 1.0f);
            }

            g.setColour (p.grey1);
            g.fillEllipse (reducedBy (r, xyPadRingInset));
            g.setColour (hovered && ! isDragging ? p.purple1 : p.purple2);
            g.fillEllipse (reducedBy (r, centreInset));
            break;
        }

        default:
            break;
    }
}

void ZRKXYPad::drawValueLabel (juce::Graphics& g)
{
    if (xParameter == nullptr)
        return;

    const auto& p = ZRKPalette::get();
    const auto w = static_cast<float> (getWidth());
    const auto labelWidth = valueLabelWidth;
    juce::Path tab;
    // The left corners are rounded and the right ones square, so the tab sits flush with the pad's
    // edge.
    tab.addRoundedRectangle (w - labelWidth, labelTop, labelWidth, labelHeight, labelCornerSize, labelCornerSize, true, false, true, false);
    g.setColour (p.grey2);
    g.fillPath (tab);

    const auto& mapping = xParameter->getSelectedMapping();
    const auto text = ZRKTextUtils::replaceAccidentalSymbols (mapping.valueToText (plainOf (*xParameter), true));
    // Limiting the margin to the label's width keeps the text rectangle from getting a negative
    // width.
    const auto margin = juce::jmin (labelWidth, labelTextMargin);
    g.setColour (p.grey9);
    g.setFont (ZRKFonts::get().ui10);
    g.drawText (text, juce::Rectangle<float> (w - labelWidth + margin, labelTop, labelWidth - margin, labelHeight), juce::Justification::centredLeft, true);
}

void ZRKXYPad::parameterValueChanged (juce::String)
{
    _updateHandlePosition();
}

void ZRKXYPad::resized()
{
    const auto w = static_cast<float> (getWidth());
    centre = { w / 2.0f, static_cast<float> (getHeight()) / 2.0f };
    // Subtracting half the handle keeps it inside the pad at the left and right rim: a width of
    // 200 and a handle of 20 give a radius of 90. A new handle size needs another resized call to
    // take effect here.
    radius = w / 2.0f - handleBounds.getWidth() / 2.0f;
    _updateHandlePosition();
}
