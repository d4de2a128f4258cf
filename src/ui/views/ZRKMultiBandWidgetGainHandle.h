#pragma once

#include "ui/views/ZRKMultiBandWidgetHandle.h"

/** A horizontal handle of the multiband widget, as wide as its band, that drags the band's gain. */
class ZRKMultiBandWidgetGainHandle : public ZRKMultiBandWidgetHandle
{
public:
    ZRKMultiBandWidgetGainHandle (ZRKProcessorInterface* processorInterface, ZRKMultiBandWidget& owningWidget)
        : ZRKMultiBandWidgetHandle (processorInterface, owningWidget, false)
    {
    }

    void mouseDrag (const juce::MouseEvent& event) override;
};
