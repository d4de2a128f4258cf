#pragma once

#include "ui/views/ZRKMultiBandWidgetHandle.h"

/** A vertical handle of the multiband widget that drags one crossover frequency. */
class ZRKMultiBandWidgetCrossoverHandle : public ZRKMultiBandWidgetHandle
{
public:
    using ZRKMultiBandWidgetHandle::ZRKMultiBandWidgetHandle;

    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
};
