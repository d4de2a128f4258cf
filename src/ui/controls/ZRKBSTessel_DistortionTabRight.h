#pragma once

#include "ui/controls/ZRKBSTessel_DistortionTab.h"

/** Style 33: the distortion tab with a curved right flank. */
class ZRKBSTessel_DistortionTabRight : public ZRKBSTessel_DistortionTab
{
public:
    explicit ZRKBSTessel_DistortionTabRight (ZRKButton* owner);

protected:
    juce::Colour _tabColour (bool isHighlighted) const override;
    juce::Colour _iconColour (bool isHighlighted) const override;
};
