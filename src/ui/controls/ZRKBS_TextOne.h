#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    Style 15: the button text in the state colour, on an optional rounded background, placed by
    the justification within insets, in two lines when it holds a line break, or turned to read
    upwards.
*/
class ZRKBS_TextOne : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_TextOne (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Fill a rounded background in backgroundColour behind the text. */
    bool drawBackground = false;
    juce::Colour backgroundColour;

    /** Draw the text turned a quarter turn, reading from bottom to top. */
    bool verticalText = false;

    /** Horizontal and vertical inset of the text rectangle. */
    juce::Point<int> textInsets;

private:
    void _drawText (juce::Graphics& g) const;
};
