#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    Style 34: the icon and the text centred together as one group, side by side or stacked. A
    button whose icon has no drawing draws nothing.
*/
class ZRKBSTessel_TextAndSVGCentered : public ZRKButtonStyleBase
{
public:
    explicit ZRKBSTessel_TextAndSVGCentered (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Gap between the icon and the text. */
    float iconTextGap = 7.0f;

    /** Shifts the icon and text group to the right. */
    float groupOffsetX = 0.0f;

    /** The icon above the text instead of beside it. */
    bool stacked = false;
};
