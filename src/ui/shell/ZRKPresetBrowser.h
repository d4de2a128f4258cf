#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "presets/ZRKPresetViewModel.h"
#include "ui/controls/ZRKButton.h"
#include "ui/shell/ZRKMouseMenuAnchor.h"
#include "ui/shell/ZRKPresetScrollMenuBase.h"

/**
    The preset list of the preset popup's load view: one row per preset of the selected pack
    (pack view) or of the presets carrying every selected tag (tag view). A click loads the
    preset and records the load, a double click also closes the popup, a right click offers to
    show the file, and each row's heart marks a favourite. Rows are reused by position; the list
    keeps its scroll position while it shows the same presets. Message thread only.
*/
class ZRKPresetBrowser : public ZRKPresetScrollMenuBase,
                         private ZRKPresetViewModel::Listener
{
public:
    using Preset = ZRKPresetViewModel::Preset;
    using Pack = ZRKPresetViewModel::Pack;

    /** The one item of the right-click menu. */
    static constexpr int revealFileItemId = 1;

    /** One preset: its name button and its favourite heart. */
    class Row : public ZRKComponent
    {
    public:
        explicit Row (ZRKProcessorInterface* processorInterface);

        /** Shows the preset and binds the buttons' actions; the pack, when given, is selected by a load. */
        void update (ZRKPresetViewModel* model, const Preset& preset, const std::optional<Pack>& pack);

        /** Runs the right-click menu's item: "Reveal file" shows the preset file in the file browser. */
        void handleMenuChoice (int itemId);

        void resized() override;

        ZRKButton mainButton;
        ZRKButton favouriteButton;

        /** The right-click menu's place. */
        ZRKMouseMenuAnchor menuAnchor;

    private:
        juce::File presetFile;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Row)
    };

    /** The model must outlive the browser. */
    ZRKPresetBrowser (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetModel);
    ~ZRKPresetBrowser() override;

    /** Rebuilds the rows from the list the model's view shows. */
    void rebuild();

    /** The rows in list order. */
    const std::vector<std::unique_ptr<Row>>& getRows() const noexcept { return rows; }

    void resized() override;

private:
    /** Records the usage event of a preset loaded from the list. */
    static void _recordLoad (ZRKProcessorInterface* processorInterface, const Preset& preset);

    void presetDataChanged() override { rebuild(); }
    void viewChanged (ZRKPresetViewModel::View) override { rebuild(); }

    std::vector<Preset> _listShown() const;

    ZRKPresetViewModel* model;
    std::vector<std::unique_ptr<Row>> rows;
    std::vector<Preset> shownPresets;
    std::optional<Preset> lastLoadedPreset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetBrowser)
};
