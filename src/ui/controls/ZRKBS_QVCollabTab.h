#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 38: a collaboration tab, dark grey while active (on or pressed), its label left-aligned. */
class ZRKBS_QVCollabTab : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_QVCollabTab (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;
};
