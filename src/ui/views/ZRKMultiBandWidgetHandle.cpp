#include "ui/views/ZRKMultiBandWidgetHandle.h"

#include "tables/ZRKPalette.h"
#include "ui/views/ZRKMultiBandWidget.h"

ZRKMultiBandWidgetHandle::ZRKMultiBandWidgetHandle (ZRKProcessorInterface* processorInterface, ZRKMultiBandWidget& owningWidget)
    : ZRKComponent (processorInterface), owner (owningWidget)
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

juce::Colour ZRKMultiBandWidgetHandle::_getHandleColour() const
{
    const auto& palette = ZRKPalette::get();
    const auto& source = juce::Desktop::getInstance().getMainMouseSource();
    const auto touchWithoutDrag = ! source.isMouse() && ! source.isDragging();
    const auto active = (isMouseOverOrDragging() && ! touchWithoutDrag);
    return active ? palette.grey1 : palette.grey2;
}
