/*
 * Paints a list row as a dark framed card with a display name derived from the button text and an
 * icon at a fixed spot. The constructor enables the drop shadow, and resized gives it the card's
 * shape at each new size.
 */
#include "ui/controls/ZRKBS_PackBrowserRow.h"

#include "presets/ZRKPresetDisplayText.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr int packBrowserRowShadowPreset = 19;
    constexpr float cardCornerRadius = 12.0f;
    constexpr float selectedStroke = 2.0f;
    constexpr float plainStroke = 1.0f;
    const juce::Rectangle<int> packBrowserRowTextArea (50, 13, 150, 16);
    const juce::Point<float> packBrowserRowIconCentre (26.0f, 21.0f);
}

ZRKBS_PackBrowserRow::ZRKBS_PackBrowserRow (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey5, p.grey3, p.blue3, p.purple2);
    font = ZRKFonts::get().ui12;
    // resized uses shadow without a check, so it relies on this call.
    _enableShadow (packBrowserRowShadowPreset);
}

void ZRKBS_PackBrowserRow::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto& p = ZRKPalette::get();
    const bool on = owner->getToggleState();
    const auto stroke = on ? selectedStroke : plainStroke;
    // Insetting by half the stroke keeps the whole line inside the bounds. Taking it off the
    // radius too holds the outer corner at 12: a stroke of 2 gives inset 1 and radius 11.
    const auto d = stroke * 0.5f;
    const auto w = static_cast<float> (_width());
    const auto h = static_cast<float> (_height());

    juce::Path outline;
    outline.addRoundedRectangle (d, d, juce::jmax (w - 2.0f * d, 0.0f), juce::jmax (h - 2.0f * d, 0.0f), cardCornerRadius - d);
    g.setColour (p.grey10);
    g.fillPath (outline);
    // Selection wins over hover, so a selected row does not change under the mouse.
    g.setColour (on ? p.grey2 : (isHighlighted ? p.purple2 : p.grey7));
    g.strokePath (outline, juce::PathStrokeType (stroke));

    juce::String displayName;
    ZRKPresetDisplayText::fromPackName (displayName, owner->getButtonText().toRawUTF8());
    g.setColour (on || isHighlighted ? p.grey2 : p.grey4);
    g.setFont (ZRKFonts::get().ui14);
    // The area ends at x = 200 whatever the row's width; longer names are cut with an ellipsis.
    g.drawText (displayName, packBrowserRowTextArea, juce::Justification::centredLeft, true);

    _drawIconCentredOn (g, icon, packBrowserRowIconCentre);
}

void ZRKBS_PackBrowserRow::resized()
{
    juce::Path card;
    // Uses the full bounds and radius, matching the outer edge of the frame and not the inset path
    // of paint, so selecting a row needs no new shadow path.
    card.addRoundedRectangle (0.0f, 0.0f, static_cast<float> (_width()), static_cast<float> (_height()), cardCornerRadius);
    shadow->setShadowPath (card);
}
