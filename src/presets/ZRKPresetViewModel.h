#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <juce_data_structures/juce_data_structures.h>

#include "core/ZRKMessageListener.h"
#include "core/ZRKProcessorAccess.h"
#include "core/ZRKSafeListenerList.h"
#include "presets/ZRKPresetLibraryOrder.h"
#include "presets/ZRKPresetLists.h"

class ZRKPresetViewDataProvider;
class ZRKPresetVirtualObjectModel;
class ZRKPresetTagLoadJob;

namespace ZRKIssues
{
    class Notification;
}

/**
    The editor's model of the preset library: packs, presets and tags read through the data
    provider and checked for consistency (a library that fails a check is not taken: the previous
    one stays and the failure is reported), plus the browsing state (selected pack and tags, the
    view on show, the view last used for loading), which lives in the session tree. Rebuilds when
    a preset is loaded or saved or a favourite changes; reads the tags on a pool thread.
    Runs on the message thread.
*/
class ZRKPresetViewModel : public ZRKMessageListener,
                           private ZRKProcessorAccess
{
public:
    using Preset = ZRKPresetViewModelPreset;
    using Pack = ZRKPresetViewModelPack;
    using NameOrder = ZRKPresetLibraryOrder::IgnoringCase;

    enum View : int
    {
        packView = 0,
        tagView = 1,
        saveView = 2
    };

    /** Hears, on the message thread and always after the call that caused it, what changed. */
    class Listener
    {
    public:
        virtual void presetDataChanged() = 0;
        virtual void viewChanged (View newView) = 0;

    protected:
        ~Listener() = default;
    };

    /** One tag of the tag browser with the number of shown presets that carry it. */
    struct TagCount
    {
        std::string name;
        std::uint64_t count = 0;
    };

    /** The session-tree keys of the browsing state. */
    static inline const juce::Identifier selectedPackId { "PRESET_BROWSER_SELECTED_PACK" };
    static inline const juce::Identifier selectedTagsId { "PRESET_BROWSER_SELECTED_TAGS" };
    static inline const juce::Identifier lastLoadViewId { "PRESET_BROWSER_LAST_LOAD_VIEW" };

    /** The characters a tag cannot hold: the separators of a file's tag list and of the stored browser state. */
    static constexpr const char* tagSeparatorCharacters = ";,";

    /** Reads the library without tags, restores the browsing state, then starts the tag job. */
    ZRKPresetViewModel (ZRKProcessorInterface* processorInterface, std::unique_ptr<ZRKPresetViewDataProvider> provider);

    /** Tells the tag job to stop without waiting for it, then lets go of everything; a late hand-back does nothing. */
    ~ZRKPresetViewModel() override;

    virtual bool isFavorite (const Preset& preset);
    virtual void setFavorite (const Preset& preset, bool favourite);

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Every pack: "Favorites", "User", other user packs, then list, factory, artist, expansion packs in natural order. */
    std::vector<Pack> getPacks() const;

    /** The selected pack, or a "User" record with an empty path when the selection names no pack. */
    Pack getSelectedPack() const;

    /** Selects a pack the model holds, re-filters and stores the browsing state. */
    void setSelectedPack (Pack pack);

    /** The pack's presets in natural order; none for an unknown pack. */
    std::vector<Preset> getPresetsOfPack (const std::string& packName) const;

    /** The presets that carry every selected tag, in natural order. */
    std::vector<Preset> getTagFilteredPresets() const;

    void setView (View newView);
    View getView() const noexcept { return view; }
    int getLastLoadView() const noexcept { return lastLoadView; }

    /** Writes the selected pack, the selected tags and the last load view into the session tree. */
    void saveBrowserState();

    /** Loads a preset the model holds, first selecting the pack when one is given. */
    void loadPreset (const Preset& preset, std::optional<Pack> pack = std::nullopt);

    /** Loads the next or previous preset of the list in use, stepping to another pack at the end of a one-preset pack. */
    void scrollPresets (bool forward);

    /** The save view's tags in natural order. */
    std::vector<std::string> getTagNames() const;

    /** Adds (trimmed; a blank tag is ignored, a built-in tag's name or one holding ";" or "," refused) or removes one of the save view's tags. */
    void setSaveTag (std::string tag, bool add);

    /** Orders tag counts: larger counts first, then natural order of the names. */
    static void sortTagCounts (std::vector<TagCount>& counts);

    /** The browsing state the tag browser edits. */
    std::set<std::string, NameOrder>& getSelectedTags() noexcept { return selectedTags; }

    const std::set<std::string, NameOrder>& getAllTagNames() const noexcept { return allTagNames; }
    const std::map<Preset, std::set<std::string>>& getTagsOfPreset() const noexcept { return tagsOfPreset; }
    const Preset& getActivePreset() const noexcept { return activePreset; }
    const std::string& getSelectedPackName() const noexcept { return selectedPack; }
    bool areTagsLoaded() const noexcept { return tagsLoaded; }
    ZRKPresetViewDataProvider& getDataProvider() noexcept { return *dataProvider; }
    const ZRKPresetVirtualObjectModel& getVirtualObjects() const noexcept { return *virtualObjects; }

    /** Re-filters by the selected tags and notifies; the tag browser calls it after toggling a tag. */
    void refreshTagFilter() { _refreshInternal (false, false, true); }

    /**
        Reads the library again with tags when they were not read yet; the tag browser calls it
        before it toggles. Tags the tag job has not read yet come with its hand-back.
    */
    void ensureTagsLoaded();

private:
    struct Collections
    {
        std::map<std::string, Pack, NameOrder> packs;
        std::multimap<std::string, Preset, NameOrder> presetsByName;
        std::map<std::string, std::vector<Preset>, NameOrder> presetsByPack;
        std::map<Preset, std::set<std::string>> tagsOfPreset;
        std::set<std::string, NameOrder> allTagNames;
    };

    void _refreshInternal (bool reloadFromDisk, bool presetChanged, bool loadTags);
    bool _reload (bool presetChanged, bool loadTags);
    static bool _validate (const ZRKPresetLists& lists, const Preset& loaded, Collections& built, juce::String& detail);
    void _addVirtualObjects (const ZRKPresetLists& lists);
    void _updateSelection (bool presetChanged);
    void _filterByTags();
    void _refillSaveTags();
    void _restoreBrowserState();
    void _loadTagsAsync();
    void _withdrawLibraryNotice();
    void _scrollInTagView (bool forward);
    void _scrollInPackView (bool forward);
    static int _neighbour (int index, int count, bool forward);

    std::shared_ptr<ZRKPresetViewDataProvider> dataProvider;
    std::unique_ptr<ZRKPresetVirtualObjectModel> virtualObjects;
    std::multimap<std::string, Preset, NameOrder> presetsByName;
    std::map<std::string, Pack, NameOrder> packs;
    std::set<std::string, NameOrder> allTagNames;
    std::string selectedPack;
    Preset activePreset;
    std::vector<Preset> tagFilteredPresets;
    std::set<std::string, NameOrder> selectedTags;
    std::set<std::string, NameOrder> saveTags;
    std::map<std::string, std::vector<Preset>, NameOrder> presetsByPack;
    std::map<Preset, std::set<std::string>> tagsOfPreset;
    View view = packView;
    int lastLoadView = packView;
    bool tagsLoaded = false;
    ZRKSafeListenerList<Listener> listeners;
    std::shared_ptr<ZRKPresetTagLoadJob> tagJob;

    /** The "Preset library not updated" notice this model queued and that still applies; null when none. */
    std::shared_ptr<ZRKIssues::Notification> libraryNotice;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ZRKPresetViewModel)
    JUCE_DECLARE_NON_COPYABLE (ZRKPresetViewModel)
};
