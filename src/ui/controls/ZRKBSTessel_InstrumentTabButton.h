#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 27: an instrument tab, its icon at the left and its text centred, without a background. */
class ZRKBSTessel_InstrumentTabButton : public ZRKButtonStyleBase
{
public:
    explicit ZRKBSTessel_InstrumentTabButton (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
