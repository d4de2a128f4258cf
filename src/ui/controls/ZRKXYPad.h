#pragma once

#include <utility>

#include "parameters/ZRKParameter.h"
#include "ui/foundation/ZRKComponent.h"

/**
    A transparent control laid over a display: a round handle dragged to set up to two host
    parameters at once, x along the width and y along the height, with a value label of the x
    parameter while the handle is hovered or dragged. Ranges, handle look, label width and gestures
    are public settings; the axis mappings are virtual so that a subclass can change their scale.
    Every value the pad writes is snapped by the parameter's mapping and written inside its own
    change gesture with the host notified. Message thread only.
*/
class ZRKXYPad : public ZRKComponent,
                 public ZRKParameter::Listener
{
public:
    explicit ZRKXYPad (ZRKProcessorInterface* processorInterface);
    ~ZRKXYPad() override;

    /** Rebinds the pad to an x and a y parameter (either may be null) and clears the alt parameter. */
    void setParameters (ZRKParameter* x, ZRKParameter* y);

    /** Writes a plain value, snapped, in one change gesture, unless the parameter already holds it. */
    void setParameterFromPlain (ZRKParameter* parameter, float plainValue);

    /** Writes a normalised value (clamped to 0..1) through setParameterFromPlain. */
    void setParameterFromNormalised (ZRKParameter* parameter, float normalisedValue);

    /** Axis mappings between plain values and pixels; x runs left to right, y bottom to top. */
    virtual float valueToX (float value);
    virtual float valueToY (float value);
    virtual float xToValue (float x);
    virtual float yToValue (float y);

    /** The square of normalised values mapped onto the disc of the circular mode, and back. */
    virtual juce::Point<float> normalisedToCirclePoint (float nx, float ny);
    virtual std::pair<float, float> circlePointToNormalised (float x, float y);

    /** The x parameter's value text in a tab at the right edge. */
    virtual void drawValueLabel (juce::Graphics& g);

    /** The handle, in the look of handleStyle. */
    virtual void drawHandle (juce::Graphics& g, bool hovered, bool isDragging);

    /** True when a point lies on the handle (its rectangle grown by a pixel) and the mouse is over the pad. */
    bool isOnHandle (juce::Point<float> point) const;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** A bound parameter changed (from anywhere): the handle follows it. */
    void parameterValueChanged (juce::String parameterId) override;

    /** Plain-value ranges spread over the width (xMin at the left) and the height (yMin at the bottom). */
    float xMin = -0.05f, xMax = 1.05f;
    float yMin = -0.05f, yMax = 1.05f;

    /** The bound parameters, not owned; either may be null. */
    ZRKParameter* xParameter = nullptr;
    ZRKParameter* yParameter = nullptr;

    /** Changed instead of y by a vertical drag with ctrl (command) held, or by the wheel over the handle. */
    ZRKParameter* altParameter = nullptr;

    /** Map the unit square of normalised values onto a disc instead of the rectangle. */
    bool circularMode = false;

    /** The pad's centre and, in circular mode, the disc's radius; set by resized. */
    juce::Point<float> centre;
    float radius = 0.0f;

    /** The parameters' normalised values when the current drag began. */
    float xNormAtDown = 0.0f, yNormAtDown = 0.0f, altNormAtDown = 0.0f;

    /** A drag is under way, and whether it moves the alt parameter. */
    bool dragging = false;
    bool altDragging = false;

    /** A wheel move hit the pad since the last press. */
    bool wheelActive = false;

    /** Draw the handle only while a pointer is over the pad. */
    bool handleOnlyOnHover = false;

    /** The mouse wheel changes a parameter. */
    bool wheelEnabled = true;

    /** A press beside the handle moves the handle (and the parameters) there. */
    bool clickJumpsToPosition = true;

    /** The handle's rectangle. */
    juce::Rectangle<float> handleBounds { 0.0f, 0.0f, 22.0f, 22.0f };

    /** Where the current drag began. */
    juce::Point<float> mouseDownPosition;

    /** The handle's look, 0 (none) to 4. */
    int handleStyle = 1;

    /** Width of the value label; 0 or less hides it. */
    float valueLabelWidth = 58.0f;

    /** When not empty, all drawing of the pad is clipped to it. */
    juce::Path clipPath;

    /** Shown over the handle and during a drag. */
    juce::MouseCursor handleCursor;

protected:
    /** Moves the handle to the parameters' present values and repaints. */
    void _updateHandlePosition();

private:
    void _beginDrag (const juce::MouseEvent& event);
    void _jumpTo (juce::Point<float> position);
    bool _isInExpandedHandle (juce::Point<float> point) const;
    bool _isCircular() const;
    bool _shouldDrawHandle() const;
    void _unbindAll();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKXYPad)
};
