#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    Style 22: a row of the preset list, a pill with a purple gradient when selected and a dark fill
    under the mouse, and the preset name at the left.
*/
class ZRKBS_PresetBrowserRow : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_PresetBrowserRow (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
