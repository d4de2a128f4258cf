#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 25: an outlined pill in the pill colour whose label reads upwards along it. */
class ZRKBS_VerticalPill : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_VerticalPill (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /**
        The outline colour: pressed, the hover colour of the state the click gives; under the mouse,
        the hover colour of the state (or onColour when the owner does not toggle); else the state's.
    */
    juce::Colour getPillColour (bool isHighlighted, bool isDown) const;
};
