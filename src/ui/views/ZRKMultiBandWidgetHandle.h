#pragma once

#include <functional>

#include "ui/foundation/ZRKComponent.h"

class ZRKMultiBandWidget;

/**
    What the crossover and band-gain handles of the multiband widget share: the pointer behaviour
    (the dragging hand on hover, a hidden cursor while dragging, the widget's value label from
    hover or press until the pointer leaves) and the reset on a double-click. The kinds differ in
    what a drag writes and in how they are drawn. Message thread only.
*/
class ZRKMultiBandWidgetHandle : public ZRKComponent
{
public:
    ZRKMultiBandWidgetHandle (ZRKProcessorInterface* processorInterface, ZRKMultiBandWidget& owningWidget);

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    /** The reset a double-click runs; empty means none. */
    std::function<void()> onDoubleClick;

    /** Moves the handle with the pointer, without limits; the widget puts it back on its axis. */
    juce::ComponentDragger dragger;

    /** The widget that made the handle. */
    ZRKMultiBandWidget& owner;

protected:
    /** The colour of the line and the grip: lighter while the mouse is over the handle or drags it. */
    juce::Colour _getHandleColour() const;
};
