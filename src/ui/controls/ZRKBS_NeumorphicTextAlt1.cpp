/*
 * Adds centred text to the disc style, either as plain text or as attributed text built by
 * ZRKGraphics when useAccidentalGlyphs is set. The flag is read at each paint, so a change shows
 * at the next repaint.
 */
#include "ui/controls/ZRKBS_NeumorphicTextAlt1.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"
#include "ui/foundation/ZRKGraphics.h"

namespace
{
    constexpr int neumorphicTextAlt1ShadowPreset = 15;
}

// The two fills are passed in the opposite order to ZRKBS_NeumorphicSVGAlt1's.
ZRKBS_NeumorphicTextAlt1::ZRKBS_NeumorphicTextAlt1 (ZRKButton* ownerButton)
    : ZRKNeumorphicDiscStyleBase (ownerButton, neumorphicTextAlt1ShadowPreset,
                                  ZRKNeumorphicFill::across (ZRKPalette::get().blue3, ZRKPalette::get().purple2),
                                  ZRKNeumorphicFill::across (ZRKPalette::get().purple2, ZRKPalette::get().purple4))
{
}

void ZRKBS_NeumorphicTextAlt1::_paintContent (juce::Graphics& g)
{
    const auto& textFont = ZRKFonts::get().ui10;
    const auto textColour = ZRKPalette::get().grey1;

    if (! useAccidentalGlyphs)
    {
        _drawCentredText (g, textColour, textFont);
        return;
    }

    // Rebuilt from the button text at each paint, so no stored layout can go stale when the label
    // changes.
    auto text = ZRKGraphics::makeTextWithAccidentals (owner->getButtonText(), textFont, textColour);
    text.setJustification (juce::Justification::centred);
    text.draw (g, juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (_width()), static_cast<float> (_height())));
}
