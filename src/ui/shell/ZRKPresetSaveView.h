#pragma once

#include <memory>
#include <string>
#include <vector>

#include "presets/ZRKPresetViewModel.h"
#include "ui/controls/ZRKButton.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/shell/ZRKPresetViewTextEditor.h"
#include "ui/shell/ZRKTagChipList.h"

/**
    The saving view of the preset popup: a name field suggesting the loaded preset's name, a Save
    button, a field that creates tags, and two chip lists: the tags chosen for the new preset and
    every other known tag. A click on a chip moves its tag between the lists; saving hands name
    and tags to the model's data source and closes the popup. Message thread only.
*/
class ZRKPresetSaveView : public ZRKComponent,
                          private ZRKPresetViewModel::Listener
{
public:
    /** The model must outlive the view. */
    ZRKPresetSaveView (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetModel);
    ~ZRKPresetSaveView() override;

    /** Saves under the typed name with the chosen tags, clears the fields and closes the popup. */
    void performSave();

    /** Makes both chip lists again and updates the name suggestion. */
    void rebuild();

    /** A chip's text: the tag title-cased with the fixed word forms, blanks trimmed. */
    static juce::String chipText (const std::string& tag);

    const std::vector<std::unique_ptr<ZRKButton>>& getChosenChips() const noexcept { return chosenList.getChips(); }
    const std::vector<std::unique_ptr<ZRKButton>>& getAvailableChips() const noexcept { return availableList.getChips(); }
    juce::Viewport& getChosenViewport() noexcept { return chosenList; }
    juce::Viewport& getAvailableViewport() noexcept { return availableList; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    ZRKPresetViewTextEditor nameEditor;
    ZRKButton saveButton;
    ZRKPresetViewTextEditor tagEditor;
    ZRKButton clearAllButton;

private:
    void presetDataChanged() override { rebuild(); }
    void viewChanged (ZRKPresetViewModel::View) override {}

    std::unique_ptr<ZRKButton> _makeChip (const std::string& tag, bool chosen);
    void _updateNameSuggestion();
    void _createTag();
    void _clearChosenTags();
    static void _drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area);

    ZRKPresetViewModel* model;
    ZRKTagChipList availableList, chosenList;
    juce::String lastSuggestedName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetSaveView)
};
