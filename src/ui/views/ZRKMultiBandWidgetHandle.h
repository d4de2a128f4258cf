#pragma once

#include <functional>

#include "ui/foundation/ZRKComponent.h"

class ZRKMultiBandWidget;

/**
    What the crossover and band-gain handles of the multiband widget share: the pointer behaviour
    (the dragging hand on hover, a hidden cursor while dragging, the widget's value label from
    hover or press until the pointer leaves), the reset on a double-click and the drawing: a
    one-pixel line through the handle's length with a rounded grip at its middle. The kinds differ
    in what a drag writes and in their direction. Message thread only.
*/
class ZRKMultiBandWidgetHandle : public ZRKComponent
{
public:
    /** vertical: a crossover's bar across the widget's height; otherwise a band gain's bar across its band. */
    ZRKMultiBandWidgetHandle (ZRKProcessorInterface* processorInterface, ZRKMultiBandWidget& owningWidget, bool vertical);

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** The reset a double-click runs; empty means none. */
    std::function<void()> onDoubleClick;

    /** Moves the handle with the pointer, without limits; the widget puts it back on its axis. */
    juce::ComponentDragger dragger;

    /** The widget that made the handle. */
    ZRKMultiBandWidget& owner;

private:
    /** The colour of the line and the grip: lighter while the mouse is over the handle or drags it. */
    juce::Colour _getHandleColour() const;

    const bool isVertical;
};
