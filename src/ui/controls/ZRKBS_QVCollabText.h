#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 39: a collaboration label without a background, dimmed while inactive. */
class ZRKBS_QVCollabText : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_QVCollabText (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** The label colour: active (on or pressed) darker under the mouse, inactive translucent. */
    juce::Colour getLabelColour (bool isHighlighted, bool isDown) const;
};
