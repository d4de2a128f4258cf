/*
 * Turns the model's tag selection into two lists of chips, and chip clicks back into changes of
 * that selection. A click edits the selected set inside the model, then has the model filter again
 * and save its state; no chip is altered on the spot. The chips change in rebuild, which the
 * model's data-change callback runs: it reads the selection, the filtered presets and their tags,
 * hands new chips to both lists and ends with resized, which flows them into rows. Both lists stay
 * empty until rebuild first runs.
 */
#include "ui/shell/ZRKTagBrowser.h"

#include <map>

#include "presets/ZRKPresetDisplayText.h"
#include "presets/ZRKPresetVirtualObjectModel.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKTagChipFlow.h"

namespace
{
    using ZRKPresetLibraryOrder::naturalLess;

    /** The favourites tag's chip shows only a heart (U+2665). */
    constexpr juce::juce_wchar heartCharacter = 0x2665;
    // A middle dot between two spaces as UTF-8 bytes. It has to go through fromUTF8, because
    // juce::String's plain const char* constructor expects ASCII.
    constexpr const char* countSeparator = " \xc2\xb7 ";

    const juce::Rectangle<int> tagBrowserClearAllBounds { 209, 22, 96, 24 };
    const juce::Rectangle<int> selectedCaptionBounds { 24, 26, 62, 16 };
    const juce::Rectangle<int> tagBrowserAvailableCaptionBounds { 24, 148, 34, 16 };
    const juce::Rectangle<int> selectedViewportBounds { 24, 60, 299, 80 };
    const juce::Rectangle<int> tagBrowserAvailableViewportBounds { 24, 182, 299, 150 };
    constexpr int tagBrowserScrollBarThickness = ZRKTagChipList::scrollBarThickness;

    /** Chips wrap before the scroll-bar lane and its mirror; rows 25 px apart, chips 5 px apart. */
    const ZRKTagChipFlow tagBrowserChipFlow { 299 - 2 * tagBrowserScrollBarThickness, 25, 5 };
}

ZRKTagBrowser::ZRKTagBrowser (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetModel)
    : ZRKComponent (processorInterface),
      model (presetModel),
      clearAllButton (processorInterface)
{
    clearAllButton.setStyle (ZRKButtonStyle::neumorphicText);
    clearAllButton.setButtonText ("Clear all");
    clearAllButton.setClickingTogglesState (false);
    clearAllButton.onClick = [this] { _clearAll(); };
    addAndMakeVisible (clearAllButton);

    addAndMakeVisible (selectedList);
    addAndMakeVisible (availableList);

    model->addListener (this);
}

ZRKTagBrowser::~ZRKTagBrowser()
{
    // The model outlives the browser and would otherwise keep calling a destroyed listener.
    model->removeListener (this);
}

// A tag displayed as Bass with a count of 12 gives "Bass · 12" when unselected and plain "Bass"
// when selected, where the count is ignored.
juce::String ZRKTagBrowser::chipText (const std::string& tag, bool selected, std::uint64_t count)
{
    juce::String text;
    ZRKPresetDisplayText::fromPackName (text, tag.c_str());

    // Compares the display text, not the raw tag, so it has to follow the conversion above.
    if (text.equalsIgnoreCase (ZRKPresetVirtualObjectModel::favoritesName))
        text = juce::String::charToString (heartCharacter);

    if (! selected)
        text << juce::String::fromUTF8 (countSeparator) << juce::String (static_cast<juce::uint64> (count));

    return text;
}

void ZRKTagBrowser::rebuild()
{
    const auto& selectedTags = model->getSelectedTags();
    // The names are sorted in a copy, which leaves the model's set untouched.
    std::vector<std::string> selectedNames (selectedTags.begin(), selectedTags.end());
    std::sort (selectedNames.begin(), selectedNames.end(), naturalLess);

    std::vector<std::unique_ptr<ZRKButton>> selectedChips, availableChips;

    for (const auto& tag : selectedNames)
        selectedChips.push_back (_makeChip (tag, true, 0));

    // Counts cover only presets that pass the current tag filter. With nothing selected, two such
    // presets tagged {Bass, Dark} and {Bass} give Bass 2 and Dark 1; a selected tag is left out,
    // as it already has a chip above.
    std::map<std::string, std::uint64_t> counts;
    const auto& tagsOfPreset = model->getTagsOfPreset();

    for (const auto& preset : model->getTagFilteredPresets())
        if (const auto found = tagsOfPreset.find (preset); found != tagsOfPreset.end())
            for (const auto& tag : found->second)
                if (selectedTags.count (tag) == 0)
                    ++counts[tag];

    std::vector<ZRKPresetViewModel::TagCount> available;

    for (const auto& [name, count] : counts)
        available.push_back ({ name, count });

    ZRKPresetViewModel::sortTagCounts (available);

    for (const auto& entry : available)
        availableChips.push_back (_makeChip (entry.name, false, entry.count));

    selectedList.setChips (std::move (selectedChips));
    availableList.setChips (std::move (availableChips));

    // Called by hand because the browser's own size has not changed, so JUCE would not call it,
    // and the new chips have no bounds yet.
    resized();
}

std::unique_ptr<ZRKButton> ZRKTagBrowser::_makeChip (const std::string& tag, bool selected, std::uint64_t count)
{
    auto chip = std::make_unique<ZRKButton> (owner);
    chip->setStyle (ZRKButtonStyle::presetBrowserTag);
    chip->setButtonText (chipText (tag, selected, count));
    chip->setClickingTogglesState (false);
    // The toggle state only marks the chip as selected; a click does not flip it.
    chip->setToggleState (selected, juce::dontSendNotification);
    // The tag is captured by copy, since the caller's string is gone by the time of a click.
    chip->onClick = [this, tag, selected] { _toggleTag (tag, selected); };
    return chip;
}

// The direction comes from the state the chip was made with, not from a fresh look at the set. The
// tag refers to the string held by the chip's own onClick, which a rebuild destroys, so it must
// not be read after refreshTagFilter.
void ZRKTagBrowser::_toggleTag (const std::string& tag, bool selected)
{
    model->ensureTagsLoaded();

    // A chip can outlast its tag; a click on such a chip changes and saves nothing.
    if (model->getAllTagNames().count (tag) == 0)
        return;

    if (selected)
        model->getSelectedTags().erase (tag);
    else
        model->getSelectedTags().insert (tag);

    model->refreshTagFilter();
    model->saveBrowserState();
}

void ZRKTagBrowser::_clearAll()
{
    model->ensureTagsLoaded();
    model->getSelectedTags().clear();
    model->refreshTagFilter();
    model->saveBrowserState();
}

void ZRKTagBrowser::paint (juce::Graphics& g)
{
    g.setColour (ZRKPalette::get().grey1);
    g.setFont (ZRKFonts::get().ui10);
    g.drawText ("Selected", selectedCaptionBounds, juce::Justification::centred, true);
    g.drawText ("Tags", tagBrowserAvailableCaptionBounds, juce::Justification::centred, true);
}

void ZRKTagBrowser::resized()
{
    clearAllButton.setBounds (tagBrowserClearAllBounds);

    // The content is 293 px wide (299 less the 6 px bar), while chips wrap at 287. The selected
    // list returns to its top on each layout; the available list keeps its scroll position, so
    // picking several tags does not lose the place.
    const auto contentWidth = selectedViewportBounds.getWidth() - tagBrowserScrollBarThickness;
    selectedList.layoutChips (tagBrowserChipFlow, contentWidth, true);
    selectedList.setBounds (selectedViewportBounds);
    availableList.layoutChips (tagBrowserChipFlow, contentWidth, false);
    availableList.setBounds (tagBrowserAvailableViewportBounds);
}
