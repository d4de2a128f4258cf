#pragma once

#include "ui/controls/ZRKButton.h"

/** The top bar's save button: a press closes the modulation matrix and opens the save view. Message thread only. */
class ZRKTopBarSaveButton : public ZRKButton
{
public:
    explicit ZRKTopBarSaveButton (ZRKProcessorInterface* processorInterface);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTopBarSaveButton)
};
