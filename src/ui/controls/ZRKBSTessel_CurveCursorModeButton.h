#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 30: an icon in a dark rounded frame; the icon turns purple while on. */
class ZRKBSTessel_CurveCursorModeButton : public ZRKButtonStyleBase
{
public:
    explicit ZRKBSTessel_CurveCursorModeButton (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
