/*
 * Turns pointer events on a handle into cursor changes, repaints and calls to the owning widget,
 * which shows or hides the value label. A press records the grab point that the subclasses' drag
 * steps depend on; the handle itself stores no value and knows only its direction.
 */
#include "ui/views/ZRKMultiBandWidgetHandle.h"

#include "tables/ZRKPalette.h"
#include "ui/views/ZRKMultiBandWidget.h"

namespace
{
    /** The grip across and along the handle's line. */
    constexpr float gripThickness = 6.0f, gripLength = 22.0f, crossoverGripThickness = 8.0f, crossoverGripLength = 28.0f;
    constexpr float gripCorner = 4.0f;
}

ZRKMultiBandWidgetHandle::ZRKMultiBandWidgetHandle (ZRKProcessorInterface* processorInterface, ZRKMultiBandWidget& owningWidget, bool vertical)
    : ZRKComponent (processorInterface), owner (owningWidget), isVertical (vertical)
{
}

void ZRKMultiBandWidgetHandle::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    repaint();
    owner.showValueLabel (*this);
}

void ZRKMultiBandWidgetHandle::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
    owner.hideValueLabel();
}

void ZRKMultiBandWidgetHandle::mouseDown (const juce::MouseEvent& event)
{
    // Must come before the first drag step: dragComponent keeps the point recorded here under the
    // pointer.
    dragger.startDraggingComponent (this, event);
    setMouseCursor (juce::MouseCursor::NoCursor);
    owner.showValueLabel (*this);
}

void ZRKMultiBandWidgetHandle::mouseUp (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void ZRKMultiBandWidgetHandle::mouseDoubleClick (const juce::MouseEvent&)
{
    if (onDoubleClick)
        onDoubleClick();
}

void ZRKMultiBandWidgetHandle::paint (juce::Graphics& g)
{
    // The halves are whole pixels, matching how the widget centres a handle on its value: a
    // 10-pixel bar has its line at 5. The grip has a fixed size, so a band narrower than 22 pixels
    // cuts off its ends.
    const auto centreX = static_cast<float> (getWidth() / 2);
    const auto centreY = static_cast<float> (getHeight() / 2);
    g.setColour (_getHandleColour());

    if (isVertical)
    {
        g.drawLine (centreX, 0.0f, centreX, static_cast<float> (getHeight()), 1.0f);
        g.fillRoundedRectangle (centreX - crossoverGripThickness * 0.5f, centreY - crossoverGripLength * 0.5f,
                                crossoverGripThickness, crossoverGripLength, gripCorner);
    }
    else
    {
        g.drawLine (0.0f, centreY, static_cast<float> (getWidth()), centreY, 1.0f);
        g.fillRoundedRectangle (centreX - gripLength * 0.5f, centreY - gripThickness * 0.5f, gripLength, gripThickness, gripCorner);
    }
}

juce::Colour ZRKMultiBandWidgetHandle::_getHandleColour() const
{
    const auto& palette = ZRKPalette::get();
    const auto& source = juce::Desktop::getInstance().getMainMouseSource();
    // A pointer that is not a mouse, such as a finger, highlights the handle only while it is
    // pressed, not by its last position.
    const auto touchWithoutDrag = ! source.isMouse() && ! source.isDragging();
    const auto active = (isMouseOverOrDragging() && ! touchWithoutDrag);
    return active ? palette.grey1 : palette.grey2;
}
