#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    Style 11: the icon with the button text to its right, placed as one group (centred, right or
    left), both in the state colour, optionally framed.
*/
class ZRKBS_FlatSVGText : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_FlatSVGText (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Justification flags placing the group: centred (4), else right (2), else left. */
    int contentJustification = juce::Justification::centred;

    /** Pixels between icon and text. */
    int iconTextGap = 6;

    /** Added to the group's left edge. */
    int contentOffsetX = 0;

    /** The icon's width for the layout; -1 takes the width of its drawing. */
    int iconWidthOverride = -1;

    /** Font of the text. */
    juce::Font textFont;

    /** Frame colour; set it before switching drawOutline on. */
    juce::Colour outlineColour;

    /** Draw a frame around the button, with its corner size and thickness. */
    bool drawOutline = false;
    float outlineCornerSize = 4.0f;
    float outlineThickness = 1.0f;

private:
    void _drawFrame (juce::Graphics& g, bool isHighlighted) const;
};
