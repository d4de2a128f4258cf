/*
 * Paints a pill behind an inherited text field whose own background and outline are silenced by a
 * private look-and-feel.
 */
#include "ui/shell/ZRKPresetViewTextEditor.h"

#include <cmath>

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"

ZRKPresetViewTextEditor::ZRKPresetViewTextEditor (ZRKProcessorInterface* processorInterface)
    : ZRKTextEditor (processorInterface)
{
    setLookAndFeel (&feel);
    editor.setColour (juce::TextEditor::textColourId, ZRKPalette::get().grey[1]);
    editor.applyFontToAllText (ZRKFonts::get().ui12, true);
}

ZRKPresetViewTextEditor::~ZRKPresetViewTextEditor()
{
    // The feel member is destroyed before the base component, which would otherwise still refer to
    // it.
    setLookAndFeel (nullptr);
}

void ZRKPresetViewTextEditor::setShadowEnabled (bool enabled)
{
    shadow->setShadowEnabled (enabled, false);
}

void ZRKPresetViewTextEditor::paint (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    const auto bounds = getLocalBounds().toFloat().reduced (0.5f);
    // At height 30 this gives 15 - 0.5 = 14.5, half of the 29 px left after the inset, so the ends
    // are half circles.
    const auto cornerRadius = std::round (static_cast<float> (getHeight()) * 0.5f) - 0.5f;

    juce::Path pill;
    pill.addRoundedRectangle (bounds, cornerRadius);
    g.setColour (palette.grey[8]);
    g.fillPath (pill);
    g.setColour (palette.grey[4]);
    g.strokePath (pill, juce::PathStrokeType (1.0f));
}
