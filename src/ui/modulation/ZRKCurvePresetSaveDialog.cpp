/*
 * Runs the dialog that asks for a preset name. The Save button and Return both go through save(),
 * which checks the name and either leaves a note for paint() to show or passes the name to onSave.
 * Cancel and Escape go to onCancel. Nothing here hides the dialog, so that is left to the
 * callbacks, and each of them may be unset.
 */
#include "ui/modulation/ZRKCurvePresetSaveDialog.h"

#include "presets/ZRKPresetNameRules.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKBS_ActionableIssuePanelButton.h"
#include "ui/controls/ZRKButtonStyle.h"

namespace
{
    void setUpCurveSaveDialogButton (ZRKButton& button, const char* text, bool roundLeft, bool roundRight)
    {
        // The style must be set before the cast below, which reads it back from the button. Only
        // the bottom corner lying on the card's own corner is rounded: left for Cancel, right for
        // Save.
        button.setStyle (ZRKButtonStyle::actionableIssuePanelButton);
        button.setClickingTogglesState (false);
        button.setButtonText (text);

        if (auto* look = dynamic_cast<ZRKBS_ActionableIssuePanelButton*> (button.style.get()))
        {
            look->roundBottomLeft = roundLeft;
            look->roundBottomRight = roundRight;
        }
    }
}

ZRKCurvePresetSaveDialog::ZRKCurvePresetSaveDialog (ZRKProcessorInterface* processorInterface, const juce::String& suggestedName,
                                                    std::function<bool (const juce::String&)> exists)
    : ZRKFloatingPanelBase (processorInterface),
      nameExists (std::move (exists)),
      saveButton (processorInterface),
      cancelButton (processorInterface)
{
    const auto& palette = ZRKPalette::get();

    // Dark text on a light field, whatever the look-and-feel gives text fields elsewhere.
    nameField.setColour (juce::TextEditor::backgroundColourId, palette.grey1);
    nameField.setColour (juce::TextEditor::textColourId, palette.grey10);
    nameField.setColour (juce::TextEditor::highlightColourId, palette.purple1.withAlpha (0.5f));
    nameField.setColour (juce::TextEditor::highlightedTextColourId, palette.grey11);
    nameField.setColour (juce::TextEditor::outlineColourId, palette.grey4);
    nameField.setColour (juce::TextEditor::focusedOutlineColourId, palette.purple2);
    nameField.setColour (juce::CaretComponent::caretColourId, palette.grey10);
    // JUCE applies a text editor's font to text inserted afterwards, so this has to come before
    // setText.
    nameField.setFont (ZRKFonts::get().ui14);
    auto border = nameField.getBorder();
    border.setLeft (fieldTextInset);
    border.setRight (fieldTextInset);
    nameField.setBorder (border);
    nameField.setIndents (0, fieldTextTop);
    // No change notification is sent for the suggested name. It is then selected whole, so typing
    // replaces it.
    nameField.setText (suggestedName, false);
    nameField.selectAll();
    nameField.onReturnKey = [this] { save(); };
    nameField.onEscapeKey = [this] { if (onCancel) onCancel(); };
    // A note refers to the name as it was when Save was pressed, so any edit removes it.
    nameField.onTextChange = [this]
    {
        note.clear();
        repaint();
    };
    addAndMakeVisible (nameField);

    setUpCurveSaveDialogButton (cancelButton, "Cancel", true, false);
    cancelButton.onClick = [this] { if (onCancel) onCancel(); };
    addAndMakeVisible (cancelButton);

    setUpCurveSaveDialogButton (saveButton, "Save", false, true);
    saveButton.onClick = [this] { save(); };
    addAndMakeVisible (saveButton);
}

void ZRKCurvePresetSaveDialog::save()
{
    // Both checks below and onSave get this same trimmed string, so the name that was checked is
    // the name that is saved.
    const auto name = nameField.getText().trim();

    // Refused here, while the typed name is still in the field, rather than by the save after the dialog has closed.
    if (const auto problem = ZRKPresetNameRules::findProblem (name); problem.isNotEmpty())
    {
        note = problem;
        repaint();
        return;
    }

    // Suppose "Lead" exists: the first Save remembers it, shows the note and stops, and a second
    // Save with "Lead" passes. Changing the name to another existing one asks again, because it
    // differs from the confirmed name. Without an exists function nothing is asked.
    if (nameExists && name != confirmedName && nameExists (name))
    {
        confirmedName = name;
        note = replaceNote;
        repaint();
        return;
    }

    if (onSave)
        onSave (name);
}

juce::Rectangle<int> ZRKCurvePresetSaveDialog::getPanelBounds()
{
    // The card shrinks with a dialog smaller than itself instead of reaching past its edges.
    return getLocalBounds().withSizeKeepingCentre (juce::jmin (cardWidth, getWidth()), juce::jmin (cardHeight, getHeight()));
}

void ZRKCurvePresetSaveDialog::paint (juce::Graphics& g)
{
    paintBackdrop (g);

    const auto& palette = ZRKPalette::get();
    const auto card = getPanelBounds();

    g.setColour (palette.grey2);
    g.setFont (ZRKFonts::get().ui14);
    g.drawText ("Save preset", card.getX() + sideMargin, card.getY() + titleTop, card.getWidth() - 2 * sideMargin, titleHeight,
                juce::Justification::centred, true);

    if (note.isNotEmpty())
    {
        g.setColour (palette.yellow1);
        g.setFont (ZRKFonts::get().ui12);
        g.drawFittedText (note, card.getX() + sideMargin, card.getY() + noteTop, card.getWidth() - 2 * sideMargin, noteHeight,
                          juce::Justification::centred, 2);
    }
}

void ZRKCurvePresetSaveDialog::resized()
{
    ZRKFloatingPanelBase::resized();

    const auto card = getPanelBounds();
    nameField.setBounds (card.getX() + sideMargin, card.getY() + fieldTop, card.getWidth() - 2 * sideMargin, fieldHeight);

    // Leaves one pixel of card at the sides and the bottom. For a card of 360 by 176 the row is
    // 358 wide and 39 high; Cancel takes (358 - 2) / 2 = 178, and Save gets the remaining 180 less
    // the gap, also 178.
    auto buttons = card.withTrimmedTop (card.getHeight() - buttonHeight - 1).reduced (1, 0).withTrimmedBottom (1);
    cancelButton.setBounds (buttons.removeFromLeft ((buttons.getWidth() - buttonGap) / 2));
    saveButton.setBounds (buttons.withTrimmedLeft (buttonGap));
}

bool ZRKCurvePresetSaveDialog::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        if (onCancel)
            onCancel();

        // Escape counts as handled even when no onCancel is set.
        return true;
    }

    return false;
}
