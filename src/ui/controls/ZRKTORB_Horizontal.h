#pragma once

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKTwoOptionRadioButtonStyleBase.h"

/** Style 2: the options side by side with the blue-purple thumb. */
class ZRKTORB_Horizontal : public ZRKTwoOptionRadioButtonStyleBase
{
public:
    explicit ZRKTORB_Horizontal (ZRKTwoOptionRadioButton* ownerButton) : ZRKTwoOptionRadioButtonStyleBase (ownerButton)
    {
        _useGradients (false, ZRKPalette::get().grey2);
        selectedTextColour = ZRKPalette::get().grey2;
    }
};
