#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 9: the icon alone in fixed purple and grey colours of the state. */
class ZRKBS_FlatSVGPrimaryColor : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_FlatSVGPrimaryColor (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
