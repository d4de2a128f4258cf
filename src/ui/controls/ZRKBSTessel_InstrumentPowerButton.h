#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 29: a small icon and label in the state colour, on a diagonal gradient while under the mouse. */
class ZRKBSTessel_InstrumentPowerButton : public ZRKButtonStyleBase
{
public:
    explicit ZRKBSTessel_InstrumentPowerButton (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Round the top-left corner of the hover background. */
    bool roundTopLeft = true;
};
