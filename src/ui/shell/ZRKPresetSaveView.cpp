/*
 * Collects a name and a set of tags for a new preset, with the model holding the tags. A chip
 * click, a new tag or "Clear all" only calls setSaveTag; the chips themselves change when
 * presetDataChanged leads to rebuild, which makes both lists afresh from the model. performSave
 * passes the name and tags to the data provider and posts the hide message that the popup
 * container subscribes to. All positions are fixed rectangles, so the view's own size plays no
 * part in the layout.
 */
#include "ui/shell/ZRKPresetSaveView.h"

#include <algorithm>
#include <cmath>

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "presets/ZRKPresetDisplayText.h"
#include "presets/ZRKPresetViewDataProvider.h"
#include "presets/ZRKPresetVirtualObjectModel.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKTextUtils.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKPresetPopupSeparator.h"
#include "ui/shell/ZRKTagChipFlow.h"

namespace
{
    using ZRKPresetLibraryOrder::equalsIgnoringCase;
    using ZRKPresetLibraryOrder::naturalLess;

    const juce::Rectangle<int> nameEditorBounds { 119, 24, 426, 30 };
    const juce::Rectangle<int> saveButtonBounds { 284, 74, 96, 24 };
    const juce::Rectangle<int> tagEditorBounds { 119, 142, 426, 30 };
    const juce::Rectangle<int> clearAllBounds { 218, 194, 96, 24 };
    // Both viewports have the same size, which lets one chipFlow and one content width serve the
    // two lists.
    const juce::Rectangle<int> availableViewportBounds { 354, 232, 300, 136 };
    const juce::Rectangle<int> chosenViewportBounds { 22, 232, 300, 136 };
    const juce::Rectangle<int> chosenCaptionBounds { 22, 198, 62, 16 };
    const juce::Rectangle<int> availableCaptionBounds { 354, 198, 34, 16 };
    const juce::Rectangle<float> presetSaveViewSeparatorBounds { 12.0f, 117.0f, 640.0f, 1.0f };
    const juce::Rectangle<float> dividerBounds { 332.0f, 198.0f, 1.0f, 186.0f };

    /** The name of the preset a new session starts with; it is never suggested as a name. */
    constexpr const char* defaultPresetName = "Default";

    constexpr int scrollBarThickness = ZRKTagChipList::scrollBarThickness;

    /** Chips wrap before the scroll-bar lane and its mirror; rows 28 px apart, chips 8 px apart. */
    const ZRKTagChipFlow chipFlow { chosenViewportBounds.getWidth() - 2 * scrollBarThickness, 28, 8 };

    /** Removes the text and its undo history, and ends typing. */
    void clearEditor (ZRKPresetViewTextEditor& field)
    {
        field.editor.clear();
        field.editor.giveAwayKeyboardFocus();
        field.repaint();
    }
}

ZRKPresetSaveView::ZRKPresetSaveView (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetModel)
    : ZRKComponent (processorInterface),
      nameEditor (processorInterface),
      saveButton (processorInterface),
      tagEditor (processorInterface),
      clearAllButton (processorInterface),
      model (presetModel)
{
    const auto hintColour = ZRKPalette::get().grey[1];

    nameEditor.editor.setTextToShowWhenEmpty ("Preset name", hintColour);
    nameEditor.setShadowEnabled (false);
    nameEditor.editor.onReturnKey = [this] { performSave(); };
    tagEditor.editor.setTextToShowWhenEmpty ("Create new tag", hintColour);
    tagEditor.setShadowEnabled (false);
    tagEditor.editor.onReturnKey = [this] { _createTag(); };

    saveButton.setStyle (ZRKButtonStyle::neumorphicText);
    saveButton.setButtonText ("Save");
    saveButton.setClickingTogglesState (false);
    saveButton.onClick = [this] { performSave(); };

    clearAllButton.setStyle (ZRKButtonStyle::neumorphicText);
    clearAllButton.setButtonText ("Clear all");
    clearAllButton.setClickingTogglesState (false);
    clearAllButton.onClick = [this] { _clearChosenTags(); };

    for (auto* child : std::initializer_list<juce::Component*> { &nameEditor, &saveButton, &tagEditor, &clearAllButton })
        addAndMakeVisible (child);

    nameEditor.editor.giveAwayKeyboardFocus();
    tagEditor.editor.giveAwayKeyboardFocus();

    addAndMakeVisible (availableList);
    addAndMakeVisible (chosenList);

    // No chips are made here: the lists and the name suggestion stay empty until rebuild runs,
    // through presetDataChanged or a call from outside.
    model->addListener (this);
}

ZRKPresetSaveView::~ZRKPresetSaveView()
{
    model->removeListener (this);
}

// The result is for display only; _makeChip hands the raw tag to the model.
juce::String ZRKPresetSaveView::chipText (const std::string& tag)
{
    return ZRKTextUtils::toTitleCase (juce::String::fromUTF8 (tag.c_str()), true, true);
}

void ZRKPresetSaveView::rebuild()
{
    const auto chosen = model->getTagNames();
    std::vector<std::unique_ptr<ZRKButton>> chosenChips, availableChips;

    for (const auto& tag : chosen)
        chosenChips.push_back (_makeChip (tag, true));

    std::vector<std::string> available;
    const auto& virtualObjects = model->getVirtualObjects();

    for (const auto& tag : model->getAllTagNames())
    {
        // Case is ignored, so with "Bass" chosen, a known tag "bass" is not offered a second time.
        // Static tag names are left out of the available list as well, but a chosen one would
        // still get its chip above.
        const auto isChosen = std::any_of (chosen.begin(), chosen.end(), [&tag] (const std::string& c) { return equalsIgnoringCase (c, tag); });

        if (! isChosen && ! virtualObjects.isStaticTagName (tag))
            available.push_back (tag);
    }

    // Only the available tags are sorted; the chosen chips keep the order of getTagNames.
    std::sort (available.begin(), available.end(), naturalLess);

    for (const auto& tag : available)
        availableChips.push_back (_makeChip (tag, false));

    chosenList.setChips (std::move (chosenChips));
    availableList.setChips (std::move (availableChips));

    _updateNameSuggestion();
    // The new chips have no bounds yet and the view's size has not changed, so the layout has to
    // be run by hand.
    resized();
}

std::unique_ptr<ZRKButton> ZRKPresetSaveView::_makeChip (const std::string& tag, bool chosen)
{
    auto chip = std::make_unique<ZRKButton> (owner);
    chip->setStyle (ZRKButtonStyle::presetBrowserTag);
    // The toggle state tells which list the chip belongs to, so a click must not flip it; the
    // change shows when the lists are rebuilt.
    chip->setClickingTogglesState (false);
    chip->setToggleState (chosen, juce::dontSendNotification);
    chip->setButtonText (chipText (tag));
    // The tag is captured by value because the vectors it came from in rebuild are gone by the
    // time of a click. A chosen chip sends false and so removes its tag, an available one sends
    // true and adds it.
    chip->onClick = [this, tag, chosen]
    {
        giveAwayKeyboardFocus();
        model->setSaveTag (tag, ! chosen);
    };
    return chip;
}

// Follows the loaded preset by comparing the field with the last suggestion. If "Warm Pad" was
// suggested and still stands there, loading "Glass" replaces it; if the user changed it to "My
// Pad", it stays. An empty field with an empty last suggestion counts as untouched.
void ZRKPresetSaveView::_updateNameSuggestion()
{
    const auto loaded = juce::String::fromUTF8 (model->getActivePreset().name.c_str());
    const auto typed = nameEditor.editor.getText();

    // A name the user typed stays; only an untouched suggestion follows the loaded preset.
    if (loaded == lastSuggestedName || typed != lastSuggestedName)
        return;

    if (loaded.equalsIgnoreCase (defaultPresetName))
    {
        // Field and memory are emptied together, so the next preset loaded can be suggested again.
        nameEditor.editor.clear();
        lastSuggestedName.clear();
        return;
    }

    juce::String shown;
    ZRKPresetDisplayText::fromPackName (shown, loaded.toRawUTF8());
    nameEditor.editor.setText (shown, false);
    // Remembers what the field really holds, so the next comparison with the typed text is exact.
    lastSuggestedName = nameEditor.editor.getText();
}

void ZRKPresetSaveView::_createTag()
{
    // The text is copied before clearEditor wipes the field. Passing true below puts the new tag
    // straight among the chosen ones.
    const auto tag = tagEditor.editor.getText();
    giveAwayKeyboardFocus();
    model->setSaveTag (tag.toStdString(), true);
    clearEditor (tagEditor);
}

void ZRKPresetSaveView::_clearChosenTags()
{
    for (const auto& tag : model->getTagNames())
        model->setSaveTag (tag, false);
}

void ZRKPresetSaveView::performSave()
{
    // Copied first, because the next step empties the field.
    const auto name = nameEditor.editor.getText();

    clearEditor (nameEditor);
    // Must be cleared along with the field: an empty field beside a remembered "Warm Pad" would
    // count as typed by the user and block every later suggestion.
    lastSuggestedName.clear();
    clearEditor (tagEditor);
    chosenList.setViewPosition (0, 0);
    availableList.setViewPosition (0, 0);

    // The fields are already reset here, so a rebuild caused by the save can fill in a fresh
    // suggestion. The tags come from the model, so text left in the tag field without pressing
    // Return is not saved as a tag.
    model->getDataProvider().savePreset (name, model->getTagNames());

    // Without a message bus the preset is still handed over, but this method leaves the popup
    // open.
    if (auto* bus = owner->getMessageManager())
        bus->postMessage ("HIDE_PRESET_VIEW");

    giveAwayKeyboardFocus();
}

void ZRKPresetSaveView::paint (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();

    ZRKPresetPopupSeparator::paint (g, presetSaveViewSeparatorBounds);

    g.setColour (palette.grey[4]);
    g.fillRect (dividerBounds);

    g.setColour (palette.grey[1]);
    // Set before the captions are drawn, since _drawCaption measures its text in the current font.
    g.setFont (ZRKFonts::get().ui14);
    _drawCaption (g, "Selected", chosenCaptionBounds);
    _drawCaption (g, "Tags", availableCaptionBounds);
}

void ZRKPresetSaveView::_drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    // The 14 px captions are wider than their places with this typeface's spacing: the place
    // grows to the right rather than cutting the word short.
    const auto textWidth = static_cast<int> (std::ceil (g.getCurrentFont().getStringWidthFloat (text)));
    // The left edge stays put: in the 34 px place at x = 354, a 40 px text gets the area from 354
    // to 394, while a 30 px text is centred in the 34 px.
    g.drawText (text, area.withWidth (juce::jmax (area.getWidth(), textWidth)), juce::Justification::centred, true);
}

void ZRKPresetSaveView::resized()
{
    nameEditor.setBounds (nameEditorBounds);
    saveButton.setBounds (saveButtonBounds);
    tagEditor.setBounds (tagEditorBounds);
    clearAllButton.setBounds (clearAllBounds);
    availableList.setBounds (availableViewportBounds);
    chosenList.setBounds (chosenViewportBounds);

    // The content ends one bar's width before the viewport does, so the scroll bar's lane lies
    // beside it and not over it.
    const auto contentWidth = chosenViewportBounds.getWidth() - scrollBarThickness;
    chosenList.layoutChips (chipFlow, contentWidth, false);
    availableList.layoutChips (chipFlow, contentWidth, false);
}
