#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    Style 12: a one-pixel rounded frame in the state colour around the text, with the icon in a
    square at the left end when there is text, or centred without it.
*/
class ZRKBS_FlatStroke : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_FlatStroke (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Icon and text colour while off and not pressed. */
    juce::Colour offContentColour;

    /** Added to the icon centre. */
    float iconOffsetX = 0.0f;
    float iconOffsetY = 0.0f;
};
