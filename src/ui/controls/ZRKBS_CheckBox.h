#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 20: a 16-pixel rounded box holding a check mark when on, with the button text to its right. */
class ZRKBS_CheckBox : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_CheckBox (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
