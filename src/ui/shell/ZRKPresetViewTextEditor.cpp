#include "ui/shell/ZRKPresetViewTextEditor.h"

#include <cmath>

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"

ZRKPresetViewTextEditor::ZRKPresetViewTextEditor (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    setLookAndFeel (&feel);

    editor.setJustification (juce::Justification::centred);
    editor.setSelectAllWhenFocused (true);
    editor.setMultiLine (false, false);
    editor.setIndents (0, 0);
    editor.setWantsKeyboardFocus (false);
    editor.setColour (juce::TextEditor::textColourId, ZRKPalette::get().grey[1]);
    editor.applyFontToAllText (ZRKFonts::get().ui12, true);
    editor.addListener (this);
    addAndMakeVisible (editor);
    addMouseListener (this, true);
}

ZRKPresetViewTextEditor::~ZRKPresetViewTextEditor()
{
    removeMouseListener (this);
    editor.removeListener (this);
    setLookAndFeel (nullptr);
}

void ZRKPresetViewTextEditor::mouseDown (const juce::MouseEvent& event)
{
    if (event.eventComponent != &editor)
        return;

    editor.setWantsKeyboardFocus (true);
    editor.grabKeyboardFocus();
}

void ZRKPresetViewTextEditor::_endTyping()
{
    editor.setWantsKeyboardFocus (false);

    if (editor.hasKeyboardFocus (true))
        editor.giveAwayKeyboardFocus();
}

void ZRKPresetViewTextEditor::paint (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    const auto bounds = getLocalBounds().toFloat().reduced (0.5f);
    const auto cornerRadius = std::round (static_cast<float> (getHeight()) * 0.5f) - 0.5f;

    juce::Path pill;
    pill.addRoundedRectangle (bounds, cornerRadius);
    g.setColour (palette.grey[8]);
    g.fillPath (pill);
    g.setColour (palette.grey[4]);
    g.strokePath (pill, juce::PathStrokeType (1.0f));
}

void ZRKPresetViewTextEditor::resized()
{
    editor.setBounds (getLocalBounds());
}
