/*
 * Draws a connection's skew as a filled curve and turns vertical drags and double clicks into new
 * skew values. Edits go through _write: when bound, the value goes to the property and
 * updateFromTree redraws from it; when unbound, it stays in localValue and the curve is rebuilt at
 * once. Resizing only renews the clip and empties the curve, which the next paint builds again
 * from the present value.
 */
#include "ui/modulation/ZRKModMatrixSkewWidget.h"

#include <cmath>

#include "parameters/ZRKBipolarExponentialCurve.h"
#include "tables/ZRKPalette.h"
#include "ui/modulation/ZRKModMatrixLookAndFeel.h"

namespace
{
    /** Inset of the clip and the curve from the widget's edges, and the clip's corner. */
    constexpr float edge = 1.0f, top = 2.0f, clipCorner = 4.0f;

    /** Steepest exponent of the unipolar remap, reached at skew -1 and 1. */
    constexpr float steepestExponent = 30.0f;

    /** Below this exponent the remap is a straight line. */
    constexpr float linearExponent = 1.1920929e-7f;

    // About half opacity, 128 of 255, at the top of the fill, which fades to nothing at the
    // bottom.
    constexpr juce::uint8 fillAlphaTop = 0x80;

    /** The engine's unipolar remap of u in 0..1 with skew e. */
    float unipolarRemap (float u, float e)
    {
        // Skew 0.5 gives k = -30 * (0.3333 + 0.0833) = -12.5, which lifts u = 0.5 to about 0.998;
        // skew -0.5 gives k = 12.5 and about 0.002. The ends stay at 0 and 1 for any skew.
        const auto k = -steepestExponent * (2.0f / 3.0f * e + 1.0f / 3.0f * e * std::abs (e));
        // At k = 0 the quotient would be 0 / 0, so exponents that small return u unchanged.
        return std::abs (k) <= linearExponent ? u : (std::exp (k * u) - 1.0f) / (std::exp (k) - 1.0f);
    }
}

ZRKModMatrixSkewWidget::ZRKModMatrixSkewWidget (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface), ZRKValueTreeControlBase (processorInterface)
{
    // The drawing is cached as an image, so a change of look, hover included, appears only after a
    // repaint.
    setBufferedToImage (true);
    setSize (defaultWidth, defaultHeight);
}

ZRKModMatrixSkewWidget::~ZRKModMatrixSkewWidget() = default;

float ZRKModMatrixSkewWidget::getPresentValue()
{
    return _isBound() ? static_cast<float> (static_cast<double> (getBoundValue())) : localValue;
}

void ZRKModMatrixSkewWidget::rebuildCurve (float skew)
{
    const int w = getWidth(), h = getHeight();

    // With no area the old path is left alone; once there is one, paint fills an empty path.
    if (w <= 0 || h <= 0)
        return;

    const auto iw = static_cast<float> (juce::jmax (w - 2, 0));
    const auto ih = static_cast<float> (juce::jmax (h - 4, 0));
    const auto bottom = top + ih;
    const auto right = static_cast<float> (w);
    const auto e = juce::jlimit (-1.0f, 1.0f, skew);

    curvePath.clear();
    curvePath.startNewSubPath (edge, bottom);

    if (e == 0.0f)
    {
        curvePath.lineTo (right - edge, top);
    }
    else
    {
        for (int i = 0; i < w; ++i)
        {
            // At width 33, iw is 31: i = 1 gives u = 0 and i = 31 gives u = 1 at x = 32, the same
            // end point as the straight line. The columns outside that range, 0 and 32, are
            // clamped.
            const auto u = juce::jlimit (0.0f, 1.0f, (static_cast<float> (i) - 1.0f) / (iw - 1.0f));
            const auto y = bipolar ? bipolarExponentialCurve (u, e) : unipolarRemap (u, e);
            curvePath.lineTo (static_cast<float> (i) + edge, bottom - y * ih);
        }
    }

    // Closed around the outside of the clip, so only the curve and the area under it show.
    curvePath.lineTo (right + edge, top);
    // ih + 4 is the full height, 36 at the default size, one pixel below the clip's bottom at 35,
    // so the closing stroke stays hidden.
    curvePath.lineTo (right + edge, ih + 4.0f);
    curvePath.lineTo (-edge, ih + 4.0f);
    curvePath.lineTo (-edge, bottom);
    curvePath.closeSubPath();
    repaint();
}

void ZRKModMatrixSkewWidget::mouseEnter (const juce::MouseEvent&)
{
    if (isEnabled())
        repaint();
}

void ZRKModMatrixSkewWidget::mouseExit (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void ZRKModMatrixSkewWidget::mouseDown (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;

    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    dragStartValue = getPresentValue();
    dragStartY = event.getMouseDownPosition().toFloat().y;
}

void ZRKModMatrixSkewWidget::mouseDrag (const juce::MouseEvent& event)
{
    if (! isEnabled() || getHeight() <= 0)
        return;

    // Measured from the start of the drag, not from the last event, so rounding does not build up.
    // Dragging up raises the skew: 18 pixels in a 36 pixel high widget add 0.125.
    const auto value = juce::jlimit (-1.0f, 1.0f, dragStartValue + (dragStartY - event.position.y) / static_cast<float> (getHeight()) * skewPerHeight);
    _write (value);
}

void ZRKModMatrixSkewWidget::mouseUp (const juce::MouseEvent&)
{
    if (isEnabled())
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

void ZRKModMatrixSkewWidget::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    _write (0.0f);

    // Unbound, _write has already drawn the curve. Bound, it only sets the property, so the curve
    // is rebuilt here from the value read back.
    if (_isBound())
        rebuildCurve (getPresentValue());
}

void ZRKModMatrixSkewWidget::paint (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (clipPath);

    if (curvePath.isEmpty())
        rebuildCurve (getPresentValue());

    const auto& palette = ZRKPalette::get();
    auto colour = isEnabled() ? palette.purple2 : palette.grey5;

    if (isEnabled() && isMouseOverOrDragging())
        colour = ZRKModMatrixLookAndFeel::lightenedForHover (colour);

    g.setGradientFill (juce::ColourGradient (colour.withAlpha (fillAlphaTop), 0.0f, 0.0f,
                                             colour.withAlpha (static_cast<juce::uint8> (0)), 0.0f, static_cast<float> (getHeight()), false));
    g.fillPath (curvePath);
    g.setColour (colour);
    g.strokePath (curvePath, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ZRKModMatrixSkewWidget::resized()
{
    curvePath.clear();
    clipPath.clear();
    clipPath.addRoundedRectangle (edge, edge, static_cast<float> (juce::jmax (getWidth() - 2, 0)),
                                  static_cast<float> (juce::jmax (getHeight() - 2, 0)), clipCorner);
}

void ZRKModMatrixSkewWidget::updateFromTree (const juce::Identifier&)
{
    // Mirrored so that getPresentValue still returns the last bound skew if the binding is
    // dropped.
    localValue = getPresentValue();
    rebuildCurve (localValue);
}

void ZRKModMatrixSkewWidget::_write (float skew)
{
    localValue = skew;

    if (_isBound())
        setValue (juce::var (skew));
    else
        rebuildCurve (skew);
}
