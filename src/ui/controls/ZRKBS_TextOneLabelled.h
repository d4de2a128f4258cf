#pragma once

#include "ui/controls/ZRKBS_TextOne.h"

/** Style 16: one centred line of a fixed label in its own colour, two spaces, and the button text in the state colour. */
class ZRKBS_TextOneLabelled : public ZRKBS_TextOne
{
public:
    explicit ZRKBS_TextOneLabelled (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void setLabel (const juce::String& text, juce::Colour colour) override;

    /** The line being drawn; rebuilt by every paint. */
    juce::AttributedString layout;

    /** The label in front of the button text, and its colour. */
    juce::String labelText;
    juce::Colour labelColour;
};
