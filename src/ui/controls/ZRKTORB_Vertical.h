#pragma once

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKTwoOptionRadioButtonStyleBase.h"

/** The two options one above the other with the blue-purple thumb; the switch's first look. */
class ZRKTORB_Vertical : public ZRKTwoOptionRadioButtonStyleBase
{
public:
    explicit ZRKTORB_Vertical (ZRKTwoOptionRadioButton* ownerButton) : ZRKTwoOptionRadioButtonStyleBase (ownerButton)
    {
        _useGradients (true, ZRKPalette::get().grey2);
    }
};
