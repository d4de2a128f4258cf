/*
 * A drag moves the handle freely first; the owner then corrects its place.
 */
#include "ui/views/ZRKMultiBandWidgetCrossoverHandle.h"

#include "ui/views/ZRKMultiBandWidget.h"

void ZRKMultiBandWidgetCrossoverHandle::mouseDrag (const juce::MouseEvent& event)
{
    dragger.dragComponent (this, event, nullptr);
    owner.crossoverHandleMoved (*this);
}
