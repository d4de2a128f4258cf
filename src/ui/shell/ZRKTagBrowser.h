#pragma once

#include <memory>
#include <string>
#include <vector>

#include "presets/ZRKPresetViewModel.h"
#include "ui/controls/ZRKButton.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/shell/ZRKTagChipList.h"

/**
    The tag list of the preset popup's load view in tag mode: the selected tags as chips at the
    top and, below, every other tag of the listed presets with the number of presets carrying
    it, most frequent first. A click on a chip adds its tag to the selection or removes it.
    Rebuilt on every data change of the model. Message thread only.
*/
class ZRKTagBrowser : public ZRKComponent,
                      private ZRKPresetViewModel::Listener
{
public:
    /** The model must outlive the browser. */
    ZRKTagBrowser (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetModel);
    ~ZRKTagBrowser() override;

    /** Makes the chips of both lists again from the model. */
    void rebuild();

    /** A chip's text: the tag as names are shown, a heart for the favourites tag; unselected chips add " · " and the count. */
    static juce::String chipText (const std::string& tag, bool selected, std::uint64_t count);

    const std::vector<std::unique_ptr<ZRKButton>>& getSelectedChips() const noexcept { return selectedList.getChips(); }
    const std::vector<std::unique_ptr<ZRKButton>>& getAvailableChips() const noexcept { return availableList.getChips(); }
    ZRKButton& getClearAllButton() noexcept { return clearAllButton; }
    juce::Viewport& getSelectedViewport() noexcept { return selectedList; }
    juce::Viewport& getAvailableViewport() noexcept { return availableList; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void presetDataChanged() override { rebuild(); }
    void viewChanged (ZRKPresetViewModel::View) override {}

    std::unique_ptr<ZRKButton> _makeChip (const std::string& tag, bool selected, std::uint64_t count);
    void _toggleTag (const std::string& tag, bool selected);
    void _clearAll();

    ZRKPresetViewModel* model;
    ZRKButton clearAllButton;
    ZRKTagChipList selectedList, availableList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKTagBrowser)
};
