/*
 * Passes a shadow preset and two fills to the disc base class and adds only the icon as content.
 */
#include "ui/controls/ZRKBS_NeumorphicSVGAlt1.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr int neumorphicSVGAlt1ShadowPreset = 15;
}

ZRKBS_NeumorphicSVGAlt1::ZRKBS_NeumorphicSVGAlt1 (ZRKButton* ownerButton)
    : ZRKNeumorphicDiscStyleBase (ownerButton, neumorphicSVGAlt1ShadowPreset,
                                  ZRKNeumorphicFill::across (ZRKPalette::get().purple2, ZRKPalette::get().purple4),
                                  ZRKNeumorphicFill::across (ZRKPalette::get().blue3, ZRKPalette::get().purple2))
{
}

void ZRKBS_NeumorphicSVGAlt1::_paintContent (juce::Graphics& g)
{
    // Centre of the area one pixel in from each edge, in whole pixels: a width of 25 gives 23 / 2
    // + 1 = 12. Widths below 2 give 1.
    const auto x = static_cast<float> (juce::jmax (0, _width() - 2) / 2 + 1);
    const auto y = static_cast<float> (juce::jmax (0, _height() - 2) / 2 + 1);
    _drawIconCentredOn (g, icon, { x, y });
}
