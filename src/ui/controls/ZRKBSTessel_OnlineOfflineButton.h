#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    Style 35: a 212 x 22 two-segment switch labelled "Local" and "Cloud"; off selects the left
    segment, on the right one. The selected segment is purple, the other grey.
*/
class ZRKBSTessel_OnlineOfflineButton : public ZRKButtonStyleBase
{
public:
    explicit ZRKBSTessel_OnlineOfflineButton (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** The location pin beside "Local" and the cloud beside "Cloud". */
    ZRKSvgIcon localIcon, cloudIcon;

    /** The two segment shapes, each a pill half cut by a slanted edge where they meet. */
    ZRKSvgIcon leftSegment, rightSegment;

private:
    static void _drawSegment (juce::Graphics& g, ZRKSvgIcon& segment, juce::Rectangle<float> area, juce::Colour fill, juce::Colour outline);
};
