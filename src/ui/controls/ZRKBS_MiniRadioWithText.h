#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 18: a 6-pixel radio dot, filled when on, with the button text to its right, both in the state colour. */
class ZRKBS_MiniRadioWithText : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_MiniRadioWithText (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
