#pragma once

/**
    The look numbers of a knob. Numbers without a look of their own (0, negative, 10 and above)
    build the small macro knob; the container still tells 0, 12 to 15 and 17 apart for its label
    and modulation-matrix geometry.
*/
namespace ZRKKnobLook
{
    inline constexpr int macroSmall = 0;
    inline constexpr int macroLarge = 1;
    inline constexpr int macroMini = 2;
    inline constexpr int gear = 3;
    inline constexpr int lightSteelMini = 4;
    inline constexpr int darkSteelMini = 5;
    inline constexpr int sliderHorizontalSmall = 6;
    inline constexpr int sliderVerticalSmall = 7;
    inline constexpr int sliderVerticalMini = 8;
    inline constexpr int sliderHorizontalLarge = 9;
    inline constexpr int macroSmallWideLabel = 12;
    inline constexpr int wetLabel = 13;
    inline constexpr int macroSmallNarrowRow = 14;
    inline constexpr int wetLabelAlternate = 15;
    inline constexpr int macroSmallFixedLabel = 17;
}
