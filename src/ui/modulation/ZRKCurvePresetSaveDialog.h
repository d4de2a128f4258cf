#pragma once

#include <functional>

#include "ui/controls/ZRKButton.h"
#include "ui/foundation/ZRKFloatingPanelBase.h"

/**
    The curve preset save dialog, drawn inside the editor: a layer at the editor's design size
    that the opener places at the editor's window scale, dimming the editor, with a card holding
    the title "Save preset", a name field (dark text on a light field) and the Save and Cancel
    buttons. Save and Return hand the trimmed name to onSave; Cancel and Escape call onCancel. A
    name the save would refuse stays in the field with the reason below it, and a name that names
    an existing preset asks once more before it is replaced. Message thread only.
*/
class ZRKCurvePresetSaveDialog : public ZRKFloatingPanelBase
{
public:
    /** The card's size and layout, in design pixels. */
    static constexpr int cardWidth = 360, cardHeight = 176;
    static constexpr int sideMargin = 24, titleTop = 16, titleHeight = 22, fieldTop = 52, fieldHeight = 32,
                         noteTop = 90, noteHeight = 34, buttonHeight = 39;

    /** The card between Cancel and Save, as on the notices' cards: a divider at every window scale. */
    static constexpr int buttonGap = 2;

    /**
        How far the name's text keeps from the field's ends, in design pixels: inside the rounded
        ends, so that a name longer than the field is cut off where the field is still full height.
    */
    static constexpr int fieldTextInset = 10;

    /** The name's text below the field's top edge, in design pixels. */
    static constexpr int fieldTextTop = 8;

    /** The text shown when the typed name names an existing preset. */
    static constexpr const char* replaceNote = "A preset of this name exists. Save again to replace it.";

    /** exists tells whether a name names a preset already saved. */
    ZRKCurvePresetSaveDialog (ZRKProcessorInterface* processorInterface, const juce::String& suggestedName,
                              std::function<bool (const juce::String&)> exists);

    /** Given the typed, trimmed name. */
    std::function<void (const juce::String&)> onSave;
    std::function<void()> onCancel;

    /** What Save does: refuses a name the save would refuse, asks once before replacing, then hands the name to onSave. */
    void save();

    juce::TextEditor& getNameField() noexcept { return nameField; }
    ZRKButton& getSaveButton() noexcept { return saveButton; }
    ZRKButton& getCancelButton() noexcept { return cancelButton; }
    const juce::String& getNote() const noexcept { return note; }

    juce::Rectangle<int> getPanelBounds() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    std::function<bool (const juce::String&)> nameExists;
    juce::TextEditor nameField;
    ZRKButton saveButton, cancelButton;
    juce::String note, confirmedName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKCurvePresetSaveDialog)
};
