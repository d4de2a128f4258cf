/*
 * Paints a list row as a pill behind the preset name, which is drawn last and in the same colour
 * for every state.
 */
#include "ui/controls/ZRKBS_PresetBrowserRow.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyleGeometry.h"

namespace
{
    const juce::Rectangle<int> presetBrowserRowTextArea (14, 7, 200, 14);
}

ZRKBS_PresetBrowserRow::ZRKBS_PresetBrowserRow (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    font = ZRKFonts::get().ui12;
}

void ZRKBS_PresetBrowserRow::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto& p = ZRKPalette::get();
    const auto h = static_cast<float> (_height());
    juce::Path outline;
    // Half the height less the half-pixel inset, so the ends stay fully round: a height of 28
    // gives 13.5.
    outline.addRoundedRectangle (ZRKButtonStyleGeometry::halfPixelInset (_width(), _height()), h * 0.5f - 0.5f);

    // Selected is tested first, so hover does not alter a selected row. A row that is neither gets
    // no fill or frame.
    if (owner->getToggleState())
    {
        g.setGradientFill (juce::ColourGradient::vertical (p.purple2, 0.0f, p.blue3, h));
        g.fillPath (outline);
        g.setColour (p.purple2);
        g.strokePath (outline, juce::PathStrokeType (1.0f));
    }
    else if (isHighlighted)
    {
        g.setColour (p.grey9);
        g.fillPath (outline);
        g.setGradientFill (juce::ColourGradient::vertical (p.grey5, 0.0f, p.grey7, h));
        g.strokePath (outline, juce::PathStrokeType (1.0f));
    }

    g.setColour (p.grey2);
    g.setFont (font);
    // The area spans y 7 to 21, which centres the name only in a row 28 pixels high; another
    // height needs another area.
    g.drawText (owner->getButtonText(), presetBrowserRowTextArea, juce::Justification::centredLeft, true);
}
