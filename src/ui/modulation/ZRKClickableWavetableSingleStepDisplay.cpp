/*
 * Paints a small preview of one shape, or an arrow icon when no shape is chosen. Every paint
 * starts from a flat curve, sets its end levels, stamps the shape with the same code the editor
 * uses and strokes the result scaled into the box. A change of mode or amount therefore shows at
 * the next paint.
 */
#include "ui/modulation/ZRKClickableWavetableSingleStepDisplay.h"

#include "tables/ZRKPalette.h"
#include "ui/modulation/ZRKClickableWavetableIcons.h"
#include "ui/modulation/ZRKClickableWavetableShapes.h"
#include "ui/modulation/ZRKClickableWavetableStyleBase.h"

namespace
{
    /** The level of the curve's ends before the shape is drawn, by mode: bottom-bottom, bottom-top or top-bottom. */
    std::pair<float, float> endLevels (int mode)
    {
        // The ends match the shape's own first and last levels, so no vertical stroke appears at
        // the box's sides. Mode 1 is level at both ends but starts from the bottom, which gives it
        // upright sides.
        switch (mode)
        {
            case 2: case 5: case 7: case 10: case 17: return { 1.0f, 0.0f };
            case 3: case 4: case 6: case 11: case 16: return { 0.0f, 1.0f };
            default: return { 1.0f, 1.0f };
        }
    }
}

ZRKClickableWavetableSingleStepDisplay::ZRKClickableWavetableSingleStepDisplay (ZRKProcessorInterface* processorInterface,
                                                                                ZRKClickableWavetable* previewModel)
    : ZRKClickableWavetableComponent (processorInterface, previewModel, -1, true),
      icon (ZRKClickableWavetableIcons::make (ZRKClickableWavetableIcons::arrowPointer))
{
    setCallVBlankCallback (false);
    // Clicks pass through to whatever lies behind, for this component and its children.
    setInterceptsMouseClicks (false, false);
}

ZRKClickableWavetableSingleStepDisplay::~ZRKClickableWavetableSingleStepDisplay() = default;

void ZRKClickableWavetableSingleStepDisplay::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    // The shape is drawn into the component's own points, so without the reset the last paint's
    // shape would still be there.
    resetToFlatCurve();
    previewPath.clear();

    if (mode < 1 || mode > ZRKClickableWavetableShapes::numShapes)
    {
        icon.drawWithin (g, { iconInset, iconInset, juce::jmax (w - 2.0f * iconInset, 0.0f), juce::jmax (h - 2.0f * iconInset, 0.0f) });
        return;
    }

    auto& editedPoints = getPointsForEditing();
    const auto [first, last] = endLevels (mode);
    editedPoints.getReference (0).y = first;
    editedPoints.getReference (editedPoints.size() - 1).y = last;
    ZRKClickableWavetableShapes::draw (mode, amount, { w / 2.0f, 0.0f }, getSnapToGrid(), getGrid(), editedPoints);
    sanitizePoints();

    previewPath = ZRKClickableWavetableStyleBase::buildCurvePath (*this, editedPoints, false);
    // Scaling the path and not the graphics context keeps the stroke one pixel wide. In a box 100
    // wide, x = 0 moves to 10 and x = 100 to 90.
    previewPath.applyTransform (juce::AffineTransform::scale (curveScale).translated (curveMargin * w, curveMargin * h));
    g.setColour (ZRKPalette::get().grey[1]);
    g.strokePath (previewPath, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ZRKClickableWavetableSingleStepDisplay::resized()
{
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    outline.clear();
    // The half-pixel inset centres a one-pixel line on the pixels; jmax keeps tiny boxes from
    // getting a negative size.
    outline.addRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), outlineCornerSize);
    shadow->setShadowPath (outline);
    getStyle().updateLayout();
}
