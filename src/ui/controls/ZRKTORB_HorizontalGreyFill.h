#pragma once

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKTwoOptionRadioButtonStyleBase.h"

/** Style 3: the options side by side with a flat grey thumb. */
class ZRKTORB_HorizontalGreyFill : public ZRKTwoOptionRadioButtonStyleBase
{
public:
    explicit ZRKTORB_HorizontalGreyFill (ZRKTwoOptionRadioButton* ownerButton) : ZRKTwoOptionRadioButtonStyleBase (ownerButton)
    {
        textColour = ZRKPalette::get().grey2;
        selectedTextColour = ZRKPalette::get().grey2;
    }
};
