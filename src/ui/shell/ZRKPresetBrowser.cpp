/*
 * Shows the presets of the model's current view as reusable rows and carries out what their
 * buttons ask for. Both a data change and a view change lead to rebuild, which fetches the list,
 * rebinds the rows by position, lays them out and then decides whether to scroll. That decision
 * rests on the list and active preset remembered from the previous rebuild, so they are replaced
 * only at its end. Within a row, a click loads through the model and then posts a usage event,
 * while the heart and highlight only mirror the model's state.
 */
#include "ui/shell/ZRKPresetBrowser.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetDisplayText.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "services/ZRKDesktop.h"
#include "services/ZRKJsonWrap.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKPresetBrowserIcons.h"

namespace
{
    /** The preset rows: 286 x 28 every 34 px, in a 311 px wide viewport at (10, 10). */
    const juce::Rectangle<int> presetBrowserRowRect { 10, 10, 286, 28 };
    constexpr int presetBrowserRowGap = 6;
    constexpr int presetBrowserRowExtraWidth = 19;
    constexpr int presetBrowserRowLeftInset = 0;

    /** Within a row: the name button's width and the heart's place. */
    constexpr int mainButtonWidth = 245;
    // The heart ends at x = 271 + 15 = 286, the right edge of the row, and leaves 26 px free after
    // the 245 px name button.
    const juce::Rectangle<int> favouriteBounds { 271, 8, 15, 13 };

    /** The usage event of a preset loaded from the list, and its fixed properties. */
    constexpr const char* loadEventName = "load_content";
    constexpr const char* userPresetEventName = "User Preset";
    constexpr const char* contentType = "preset";
    constexpr const char* eventSource = "content_popup";
    constexpr const char* packPresetSeparator = " - ";

    juce::String fromUtf8 (const std::string& text)
    {
        return juce::String::fromUTF8 (text.c_str(), static_cast<int> (text.size()));
    }
}

//==============================================================================
ZRKPresetBrowser::Row::Row (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      mainButton (processorInterface),
      favouriteButton (processorInterface)
{
    mainButton.setStyle (ZRKButtonStyle::presetBrowserRow);
    mainButton.suppressOnClickOnMultiClick = true;
    mainButton.setClickingTogglesState (false);

    const auto& palette = ZRKPalette::get();
    favouriteButton.setStyle (ZRKButtonStyle::flatDualSVG);
    favouriteButton.style->icon = ZRKPresetBrowserIcons::favoriteOutline();
    favouriteButton.style->secondIcon = ZRKPresetBrowserIcons::favoriteFilled();
    // Both states share the same greys, so the outline or filled shape alone tells whether the
    // preset is a favourite.
    favouriteButton.style->offColour = palette.grey4;
    favouriteButton.style->offOverColour = ZRKPalette::shade (palette.grey4, 1);
    favouriteButton.style->onColour = palette.grey4;
    favouriteButton.style->onOverColour = ZRKPalette::shade (palette.grey4, 1);
    favouriteButton.setClickingTogglesState (false);

    addAndMakeVisible (mainButton);
    addAndMakeVisible (favouriteButton);
    addChildComponent (menuAnchor);
}

// Runs for each row on each rebuild, and replaces the text, the states, the file and the button
// callbacks together, because a reused row may have stood for a different preset before.
void ZRKPresetBrowser::Row::update (ZRKPresetViewModel* model, const Preset& preset, const std::optional<Pack>& pack)
{
    juce::String text;
    ZRKPresetDisplayText::fromPackName (text, preset.name.c_str());

    if (mainButton.getButtonText() != text)
        mainButton.setButtonText (text);

    mainButton.setToggleState (preset == model->getActivePreset(), juce::dontSendNotification);
    favouriteButton.setToggleState (model->isFavorite (preset), juce::dontSendNotification);

    auto* processorInterface = getOwner();

    mainButton.onClick = [model, preset, pack, processorInterface]
    {
        model->loadPreset (preset, pack);
        _recordLoad (processorInterface, preset);
    };

    mainButton.onDoubleClick = [processorInterface] (const juce::MouseEvent&)
    {
        // Without a message manager the double click does nothing here; otherwise closing is left
        // to whoever handles the posted message.
        if (auto* bus = processorInterface->getMessageManager())
            bus->postMessage ("HIDE_PRESET_VIEW");
    };

    // Kept as a member because handleMenuChoice receives only the item id and has to find the file
    // by itself.
    presetFile = preset.filePath;
    mainButton.onRightClick = [this] (const juce::MouseEvent&)
    {
        juce::PopupMenu menu;
        menu.addItem (revealFileItemId, "Reveal file");
        menuAnchor.showAtMouse (menu, [this] (int itemId) { handleMenuChoice (itemId); });
    };

    // The favourite state is asked for at click time rather than captured, so the click reverses
    // what the model holds then.
    favouriteButton.onClick = [model, preset] { model->setFavorite (preset, ! model->isFavorite (preset)); };
}

void ZRKPresetBrowser::Row::handleMenuChoice (int itemId)
{
    if (itemId == revealFileItemId)
        ZRKDesktop::get().revealFile (presetFile);
}

void ZRKPresetBrowser::Row::resized()
{
    mainButton.setBounds (0, 0, mainButtonWidth, getHeight());
    favouriteButton.setBounds (favouriteBounds);
}

//==============================================================================
ZRKPresetBrowser::ZRKPresetBrowser (ZRKProcessorInterface* processorInterface, ZRKPresetViewModel* presetModel)
    : ZRKPresetScrollMenuBase (processorInterface),
      model (presetModel)
{
    model->addListener (this);
    rebuild();
}

ZRKPresetBrowser::~ZRKPresetBrowser()
{
    model->removeListener (this);
    getContent().removeAllChildren();
    rows.clear();
}

std::vector<ZRKPresetViewModelPreset> ZRKPresetBrowser::_listShown() const
{
    // The save view has no list of its own, so the last load view stands in for it: coming from
    // the pack view, the selected pack's presets stay listed.
    const auto view = model->getView() == ZRKPresetViewModel::saveView ? model->getLastLoadView() : model->getView();

    if (view == ZRKPresetViewModel::tagView)
        return model->getTagFilteredPresets();

    if (view == ZRKPresetViewModel::packView)
        return model->getPresetsOfPack (model->getSelectedPackName());

    return {};
}

void ZRKPresetBrowser::rebuild()
{
    const auto presets = _listShown();
    // This tests the view itself, not the one _listShown falls back to. In the save view the rows
    // therefore get no pack, even while they list a pack's presets.
    const auto pack = model->getView() == ZRKPresetViewModel::packView ? std::optional<Pack> (model->getSelectedPack()) : std::nullopt;
    const auto& loaded = model->getActivePreset();
    Row* loadedRow = nullptr;

    // Existing rows keep their position, extra ones are destroyed, and new slots start as null
    // until the loop creates their row.
    rows.resize (presets.size());

    for (size_t i = 0; i < presets.size(); ++i)
    {
        if (rows[i] == nullptr)
            rows[i] = std::make_unique<Row> (owner);

        rows[i]->update (model, presets[i], pack);

        if (presets[i] == loaded)
            loadedRow = rows[i].get();
    }

    // Rows need their bounds before any scrolling below can aim at them.
    resized();

    // shownPresets still holds the previous list here. With an unchanged list the view moves only
    // if the active preset has changed since, so a rebuild that alters neither leaves the user's
    // scroll position alone. On a first rebuild with no presets both lists are empty and loadedRow
    // is null, so nothing scrolls.
    if (presets == shownPresets)
    {
        if ((! lastLoadedPreset.has_value() || *lastLoadedPreset != loaded) && loadedRow != nullptr)
            scrollToItem (loadedRow);
    }
    else if (loadedRow != nullptr)
    {
        scrollToItem (loadedRow);
    }
    else
    {
        // A different list without the active preset starts at the top, since the old offset
        // belonged to other rows.
        getViewport().setViewPosition (0, 0);
    }

    // Stored last, because the comparisons above need the values of the previous rebuild.
    shownPresets = presets;
    lastLoadedPreset = loaded;
}

void ZRKPresetBrowser::resized()
{
    std::vector<juce::Component*> items;

    for (const auto& row : rows)
        items.push_back (row.get());

    layoutItems (items, presetBrowserRowRect, presetBrowserRowGap, presetBrowserRowExtraWidth, presetBrowserRowLeftInset);
}

void ZRKPresetBrowser::_recordLoad (ZRKProcessorInterface* processorInterface, const Preset& preset)
{
    auto* analytics = processorInterface->getAnalyticsManager();

    if (analytics == nullptr)
        return;

    // Presets of user packs all report the same fixed name, so neither their own name nor their
    // pack's goes into this property. Any other preset combines the two: pack "X" and preset "Y"
    // give "X - Y".
    const auto name = preset.packType == ZRKPresetPackType::user
                          ? juce::String (userPresetEventName)
                          : fromUtf8 (preset.packName) + packPresetSeparator + fromUtf8 (preset.name);

    ZRKJsonWrap properties { { "id", ZRKPresetActions::readPresetUuid (preset.filePath).toStdString() },
                             { "name", name.toStdString() },
                             { "content_type", contentType },
                             { "source", eventSource } };
    // release() is called on the moved object, so properties must not be used after this line.
    analytics->postEvent (loadEventName, std::move (properties).release());
}
