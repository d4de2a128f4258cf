#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    Style 23: a row of the pack list, a dark rounded card with a drop shadow, the pack's icon at the
    left and its display name; selecting it thickens the frame.
*/
class ZRKBS_PackBrowserRow : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_PackBrowserRow (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Gives the shadow the card's rounded outline. */
    void resized() override;
};
