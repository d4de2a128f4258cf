#pragma once

#include "ui/controls/ZRKButtonStyleBase.h"

/** Style 24: a text tab with an optional icon in a rounded frame, gradient-filled while selected. */
class ZRKBS_EngineTabs : public ZRKButtonStyleBase
{
public:
    explicit ZRKBS_EngineTabs (ZRKButton* owner);

    void paint (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    /** Rebuilds the frame for the owner's size. */
    void resized() override;

    /** The frame, rebuilt by resized. */
    juce::Path outline;
};
