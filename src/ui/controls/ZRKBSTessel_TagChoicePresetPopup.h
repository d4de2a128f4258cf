#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 37: a 124 x 30 dark pill with a label and a chevron, drawn at that size whatever the button's. */
class ZRKBSTessel_TagChoicePresetPopup : public ZRKButtonStyleBase
{
public:
    explicit ZRKBSTessel_TagChoicePresetPopup (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** The size the pill is drawn at; the button keeps the bounds its view gives it. */
    juce::Rectangle<int> getFixedSize() override;

    /** The chevron at the right end. */
    ZRKSvgIcon chevronIcon;
};
