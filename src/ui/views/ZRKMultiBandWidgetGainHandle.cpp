/*
 * The owner reads the gain from the already moved handle, then realigns it.
 */
#include "ui/views/ZRKMultiBandWidgetGainHandle.h"

#include "ui/views/ZRKMultiBandWidget.h"

void ZRKMultiBandWidgetGainHandle::mouseDrag (const juce::MouseEvent& event)
{
    dragger.dragComponent (this, event, nullptr);
    owner.gainHandleMoved (*this);
}
