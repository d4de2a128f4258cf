#pragma once

#include "ui/controls/ZRKBSTessel_DistortionTab.h"

/** Style 32: the distortion tab with a curved left flank. */
class ZRKBSTessel_DistortionTabLeft : public ZRKBSTessel_DistortionTab
{
public:
    explicit ZRKBSTessel_DistortionTabLeft (ZRKButton* owner);

protected:
    juce::Colour _tabColour (bool isHighlighted) const override;
    juce::Colour _iconColour (bool isHighlighted) const override;
};
