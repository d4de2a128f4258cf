/*
 * Composes a label and the button text into one attributed line, so both are centred together
 * while keeping separate colours. It takes its font from ZRKBS_TextOne but replaces that paint
 * entirely, leaving the background, insets and vertical option without effect here.
 */
#include "ui/controls/ZRKBS_TextOneLabelled.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    const juce::String labelSeparator ("  ");
}

ZRKBS_TextOneLabelled::ZRKBS_TextOneLabelled (ZRKButton* ownerButton)
    : ZRKBS_TextOne (ownerButton),
      labelColour (ZRKPalette::get().grey2)
{
}

void ZRKBS_TextOneLabelled::setLabel (const juce::String& text, juce::Colour colour)
{
    // Nothing is repainted here; the next paint picks up the stored values.
    labelText = text;
    labelColour = colour;
}

void ZRKBS_TextOneLabelled::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    layout.clear();
    layout.append (labelText, font, labelColour);
    layout.append (labelSeparator);
    layout.append (owner->getButtonText(), font, getStateColour (isHighlighted));
    layout.setJustification (juce::Justification::centred);
    layout.draw (g, juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (_width()), static_cast<float> (_height())));
}
