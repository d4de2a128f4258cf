#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/**
    Style 21: a tag chip of the preset browser, a pill filled in the state colour. While pressed it
    shows the state the click will give.
*/
class ZRKBS_PresetBrowserTag : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_PresetBrowserTag (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
