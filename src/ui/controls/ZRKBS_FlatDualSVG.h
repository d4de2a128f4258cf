#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 10: icon while off, secondIcon while on, tinted by state. */
class ZRKBS_FlatDualSVG : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_FlatDualSVG (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
