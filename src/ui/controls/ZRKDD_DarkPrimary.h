#pragma once

#include "ui/controls/ZRKDropdownStyleBase.h"

/** The dropdown's default look: text left-aligned, 15 pixels in from the arrows. */
class ZRKDD_DarkPrimary : public ZRKDropdownStyleBase
{
public:
    /** Inset of the text from the arrow buttons. */
    static constexpr int darkTextInset = 15;

    ZRKDD_DarkPrimary()
    {
        textInset = darkTextInset;
        justification = juce::Justification::centredLeft;
    }
};
