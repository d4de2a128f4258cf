#pragma once

#include "ui/views/ZRKMultiBandWidgetHandle.h"

/** A vertical handle of the multiband widget that drags one crossover frequency. */
class ZRKMultiBandWidgetCrossoverHandle : public ZRKMultiBandWidgetHandle
{
public:
    ZRKMultiBandWidgetCrossoverHandle (ZRKProcessorInterface* processorInterface, ZRKMultiBandWidget& owningWidget)
        : ZRKMultiBandWidgetHandle (processorInterface, owningWidget, true)
    {
    }

    void mouseDrag (const juce::MouseEvent& event) override;
};
