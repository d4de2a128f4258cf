#pragma once

#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "modulation/ZRKClickableWavetableCurve.h"
#include "ui/foundation/ZRKComponentShadow.h"

class ZRKClickableWavetableComponent;

/**
    The drawing of a curve editor, driven entirely by its fields: the drawing area and its frames,
    the grid with lines weighted by how coarse a division they mark, the soft fill under the
    curve, the curve line, the points and the hover and selection highlights. The editor lays it
    out from resized and paints it first thing in paint. Message thread only.
*/
class ZRKClickableWavetableStyleBase
{
public:
    explicit ZRKClickableWavetableStyleBase (ZRKClickableWavetableComponent* component);
    virtual ~ZRKClickableWavetableStyleBase();

    /** Recomputes the drawing area and the frame paths from the editor's size. */
    virtual void updateLayout();

    /** Paints everything but the playhead. */
    virtual void paint (juce::Graphics& g);

    /** The curve as a pixel path of the editor; closed, it runs out level on both sides and encloses the area under the curve. */
    static juce::Path buildCurvePath (const ZRKClickableWavetableComponent& component,
                                      juce::Array<ZRKClickableWavetableCurve> points, bool closed);

    /** The alpha of grid line i of a count: 255 on halves, 191 on quarters, 128 on eighths, else 64. */
    static juce::uint8 gridLineAlpha (int index, int count) noexcept;

    juce::Path outerFramePath;
    juce::Rectangle<float> drawingArea;
    juce::Path innerFramePath;
    ZRKClickableWavetableComponent* component;
    std::unique_ptr<ZRKComponentShadow> shadow;
    juce::Path curveFillPath;
    juce::Array<juce::Point<float>> pointPositions;
    juce::Colour pointColour { 0u }, hoverPointColour { 0u }, hoverRingColour { 0u }, selectedPointColour { 0u },
                 playheadColour { 0u }, curveColour { 0u }, segmentHighlightColour { 0u };
    std::function<juce::ColourGradient (juce::Point<int>, juce::Point<int>)> curveFillGradient;
    juce::Colour frameColour { 0u };
    float cornerRadius = 0.0f;
    float innerMargin = 0.0f;
    float lineThickness = 1.0f;
    float endPointScale = 1.5f;
    float playheadDotScale = 1.5f;

    /** The corner size of the drawing area's frame. */
    static constexpr float innerCornerSize = 4.0f;

    /** The thickness of a highlighted segment. */
    static constexpr float segmentHighlightThickness = 2.0f;

private:
    void _paintGrid (juce::Graphics& g);
    void _paintPoints (juce::Graphics& g);
    void _paintHover (juce::Graphics& g);
    void _dot (juce::Graphics& g, int index, float diameter, juce::Colour colour);
    void _segmentLine (juce::Graphics& g, int segment);
    void _segmentHighlight (juce::Graphics& g, int segment);
    float _endScaled (int index, float diameter) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClickableWavetableStyleBase)
};
