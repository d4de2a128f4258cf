#pragma once

#include "ui/controls/ZRKButton.h"

/** The top bar's gear button; the bar sets what its press does (the settings menu). Message thread only. */
class ZRKTopBarSettingsButton : public ZRKButton
{
public:
    explicit ZRKTopBarSettingsButton (ZRKProcessorInterface* processorInterface);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTopBarSettingsButton)
};
