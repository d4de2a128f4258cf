#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 5: the icon alone, tinted by state; the look of most small icon buttons. */
class ZRKBS_FlatSVG : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_FlatSVG (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
