#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/foundation/ZRKComponent.h"
#include "ui/foundation/ZRKValueTreeControlBase.h"

/**
    The small curve of a matrix row that shows and edits a connection's remap skew (-1..1): the
    exponential curve the engine applies to a unipolar connection, or the two-sided bipolar remap.
    A vertical drag bends it, a double click straightens it. Bound to the connection's skew
    property while the row holds a connection, otherwise it keeps the value itself.
*/
class ZRKModMatrixSkewWidget : public ZRKComponent,
                               public ZRKValueTreeControlBase
{
public:
    explicit ZRKModMatrixSkewWidget (ZRKProcessorInterface* processorInterface);
    ~ZRKModMatrixSkewWidget() override;

    /** Rebuilds the curve for a skew and repaints; nothing while the widget has no area. */
    void rebuildCurve (float skew);

    /** The skew shown: the bound property when bound, else the local value. */
    float getPresentValue();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void updateFromTree (const juce::Identifier& changedProperty) override;

    /** The skew while unbound, and the last value the widget set. */
    float localValue = 0.0f;

    /** Draws the two-sided bipolar curve; the row rebuilds the curve when it changes this. */
    bool bipolar = false;

    /** The curve's filled shape, closed outside the clip. */
    juce::Path curvePath;

    /** Size in a matrix row. */
    static constexpr int defaultWidth = 33, defaultHeight = 36;

    /** Skew change for a drag over the widget's full height. */
    static constexpr float skewPerHeight = 0.25f;

private:
    bool _isBound() const noexcept { return ! treeIds.isEmpty(); }
    void _write (float skew);

    juce::Path clipPath;
    float dragStartValue = 0.0f;
    float dragStartY = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModMatrixSkewWidget)
};
