#pragma once

#include "ui/controls/ZRKTORB_Vertical.h"

/** Style 1: the vertical look with each option's letters stacked in a column. */
class ZRKTORB_VerticalText : public ZRKTORB_Vertical
{
public:
    explicit ZRKTORB_VerticalText (ZRKTwoOptionRadioButton* ownerButton) : ZRKTORB_Vertical (ownerButton)
    {
        stackedLetters = true;
    }
};
