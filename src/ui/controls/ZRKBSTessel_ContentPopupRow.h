#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 36: a full-width row of a popup list with an optional leading icon. */
class ZRKBSTessel_ContentPopupRow : public ZRKButtonStyleBase
{
public:
    explicit ZRKBSTessel_ContentPopupRow (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
