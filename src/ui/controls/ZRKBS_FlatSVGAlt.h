#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 6: the icon alone, turning yellow when on and darker yellow while pressed. */
class ZRKBS_FlatSVGAlt : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_FlatSVGAlt (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
