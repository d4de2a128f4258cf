#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 7: the icon tinted by state on a dark disc that darkens further when on. */
class ZRKBS_FlatSVGFill : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_FlatSVGFill (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Disc colour while off and while on. */
    juce::Colour offFillColour, onFillColour;
};
