#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 8: the icon in the tint the view gave it on a rounded plate that shows when highlighted or on. */
class ZRKBS_FlatSVGBackplate : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_FlatSVGBackplate (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
