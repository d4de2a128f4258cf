#pragma once

#include "ui/controls/ZRKTwoOptionRadioButtonStyleBase.h"

/** Style 4: two pill segments on a dark track; the selected one purple, the other grey while hovered. */
class ZRKTORB_HorizontalPresetPopup : public ZRKTwoOptionRadioButtonStyleBase
{
public:
    explicit ZRKTORB_HorizontalPresetPopup (ZRKTwoOptionRadioButton* owner);

    void paint (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::Path& background,
                const juce::String& firstText, const juce::String& secondText) override;
};
