/*
 * Holds the preset library as sorted collections and the browsing state on top of them, and
 * notifies listeners when either changes. Almost every change passes through _refreshInternal,
 * which can reload through the data provider, then filters by the selected tags and posts a
 * notification. A reload is built and checked in a local Collections first and replaces the
 * members only when it passes. Virtual packs and tags are added after that, and the selection is
 * corrected last. Tags are missing from the first load in the constructor and follow from a pool
 * job or the first caller that needs them.
 */
#include "presets/ZRKPresetViewModel.h"

#include <algorithm>

#include "core/ZRKLogger.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "core/ZRKThreadPoolManagerInterface.h"
#include "presets/ZRKPresetNotices.h"
#include "presets/ZRKPresetTagLoadJob.h"
#include "presets/ZRKPresetViewDataProvider.h"
#include "presets/ZRKPresetVirtualObjectModel.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKIssueIcons.h"
#include "services/ZRKNotificationIssue.h"
#include "presets/ZRKPresetPackType.h"

namespace
{
    using ZRKPresetLibraryOrder::equalsIgnoringCase;
    using ZRKPresetLibraryOrder::naturalLess;

    constexpr const char* tagSeparator = ",";

    const char* const presetMessages[] { "PRESET_SAVED", "PRESET_LOAD_FINISHED", "PRESET_FAVORITE_CHANGED" };

    juce::String presetViewModelFromUtf8 (const std::string& text)
    {
        return juce::String::fromUTF8 (text.c_str(), static_cast<int> (text.size()));
    }

    // Compares names only, so presets of the same name from different packs end up next to each
    // other in no fixed order.
    void sortByNaturalName (std::vector<ZRKPresetViewModelPreset>& presets)
    {
        std::sort (presets.begin(), presets.end(), [] (const auto& a, const auto& b) { return naturalLess (a.name, b.name); });
    }
}

//==============================================================================
ZRKPresetViewModel::ZRKPresetViewModel (ZRKProcessorInterface* processorInterface, std::unique_ptr<ZRKPresetViewDataProvider> provider)
    : ZRKMessageListener (processorInterface),
      ZRKProcessorAccess (processorInterface),
      dataProvider (std::move (provider)),
      virtualObjects (std::make_unique<ZRKPresetVirtualObjectModel> (*dataProvider)),
      selectedPack (ZRKPresetViewModelPreset::makeDefaultPreset().packName),
      activePreset (ZRKPresetViewModelPreset::makeDefaultPreset())
{
    // Each subscribed message reloads the library with its tags. A favourite change does not count
    // as a preset change, so it leaves the save view's tags as the user edited them.
    handler = [this] (const ZRKMessage* message)
    {
        const auto presetChanged = message->name == "PRESET_LOAD_FINISHED" || message->name == "PRESET_SAVED";
        _refreshInternal (true, presetChanged, true);
    };

    // The handler is set before the first subscription, so no message can arrive while it is still
    // empty.
    for (const auto* name : presetMessages)
        subscribe (name);

    // The saved state is restored after this load because _updateSelection drops selected tags
    // that are not in allTagNames, and a load without tags would discard the user's real tags. The
    // second refresh does not reload; it only applies the restored tags and notifies.
    _refreshInternal (true, false, false);
    _restoreBrowserState();
    _refreshInternal (false, false, true);
    _loadTagsAsync();
}

ZRKPresetViewModel::~ZRKPresetViewModel()
{
    // The job is told to stop and not waited for: it holds its own share of the data provider
    // and reaches the model only through the weak reference, so it may finish after the model.
    if (tagJob != nullptr)
        if (auto* pools = owner->getThreadPoolManager())
            pools->removeJobs (ZRKPresetTagLoadJob::poolType, { tagJob }, 0);

    // From here on weak references to the model yield null, which the tag job's hand-back and the
    // posted viewChanged call test before they touch it.
    masterReference.clear();
    listeners.cancelPostedCalls();
}

bool ZRKPresetViewModel::isFavorite (const Preset& preset)
{
    return dataProvider->isFavorite (preset);
}

void ZRKPresetViewModel::setFavorite (const Preset& preset, bool favourite)
{
    // Nothing is rebuilt here; the lists follow when PRESET_FAVORITE_CHANGED reaches the handler.
    dataProvider->setFavorite (preset, favourite);
}

//==============================================================================
void ZRKPresetViewModel::_refreshInternal (bool reloadFromDisk, bool presetChanged, bool loadTags)
{
    // A preset change without a reload is turned down, since activePreset and the tags are only
    // replaced by _reload and the save tags would be refilled from old data.
    if (! reloadFromDisk && presetChanged)
        return;

    // After a failed reload the old collections still stand, so there is nothing to filter and no
    // reason to notify.
    if (reloadFromDisk && ! _reload (presetChanged, loadTags))
        return;

    // Runs after the reload because that may have replaced tagsOfPreset and removed entries from
    // selectedTags.
    _filterByTags();

    // Limited to preset changes so that tags added or removed through setSaveTag survive other
    // refreshes, such as a toggled tag or a new pack selection.
    if (presetChanged)
        _refillSaveTags();

    listeners.callExcludingOnMessageThread (nullptr, [] (Listener& listener) { listener.presetDataChanged(); }, true);
}

void ZRKPresetViewModel::_withdrawLibraryNotice()
{
    // A library that validates again makes the notice about its earlier state untrue.
    if (libraryNotice == nullptr)
        return;

    if (auto* issues = owner->getIssueManager())
        issues->removeIssue (libraryNotice);

    // Forgotten even when there is no issue manager, so a later reload does not try to withdraw it
    // again.
    libraryNotice = nullptr;
}

bool ZRKPresetViewModel::_reload (bool presetChanged, bool loadTags)
{
    const auto lists = dataProvider->loadPresetLists (loadTags);
    // Without a loaded preset the default one stands in, and it must then be part of the scanned
    // library or _validate fails.
    const auto loaded = lists.loadedPreset.value_or (ZRKPresetViewModelPreset::makeDefaultPreset());

    // Filled by _validate and moved into the members only on success, which is what keeps the old
    // library whole after a failure.
    Collections built;
    juce::String detail;

    if (! _validate (lists, loaded, built, detail))
    {
        // The library on show stays; the user hears why the new one was not taken.
        auto detailLog = owner->getLogStream();
        detailLog.beginEntry (ZRKLogger::error).appendString (detail);
        owner->getLogStream().beginEntry (ZRKLogger::error).appendText ("Preset view validation failed").flush();

        if (auto* issues = owner->getIssueManager())
        {
            // One notice at a time: a newer reason replaces the one still queued.
            _withdrawLibraryNotice();
            // The pointer is kept so that the next good reload can remove exactly this notice.
            libraryNotice = ZRKPresetNotices::make (owner, "Preset library not updated", detail,
                                                    "Please check the preset folders, or contact support.", kIssueIconWarning);
            issues->addIssue (libraryNotice, false, true);
        }

        return false;
    }

    _withdrawLibraryNotice();

    packs = std::move (built.packs);
    presetsByName = std::move (built.presetsByName);
    presetsByPack = std::move (built.presetsByPack);
    tagsOfPreset = std::move (built.tagsOfPreset);
    allTagNames = std::move (built.allTagNames);
    activePreset = loaded;

    // Virtual packs and tags must be in place before the selection is checked, or a selected
    // virtual pack or built-in tag would count as unknown and be dropped.
    _addVirtualObjects (lists);
    _updateSelection (presetChanged);

    // While the provider reports tags as pending the flag stays false, so the job's hand-back or
    // the next ensureTagsLoaded reads again.
    if (loadTags && ! lists.tagsPending)
        tagsLoaded = true;

    return true;
}

// Fills built while checking and stops at the first problem with the reason in detail. After a
// false result built is incomplete and must be thrown away.
bool ZRKPresetViewModel::_validate (const ZRKPresetLists& lists, const Preset& loaded, Collections& built, juce::String& detail)
{
    if (lists.scannedPacks.empty() || lists.scannedPresets.empty())
    {
        detail = "Must have at least one pack and one preset in the preset popups.";
        return false;
    }

    for (const auto& pack : lists.scannedPacks)
    {
        // The map's order ignores case, so "Bass" and "bass" count as the same pack.
        if (const auto found = built.packs.find (pack.name); found != built.packs.end())
        {
            detail = "Duplicate pack name detected. existing=" + presetViewModelFromUtf8 (found->first) + " new=" + presetViewModelFromUtf8 (pack.name);
            return false;
        }

        built.packs.emplace (pack.name, pack);
        // Each pack gets a list even if no preset follows, so packs and presetsByPack share the
        // same keys and an unknown pack name can be recognised below.
        built.presetsByPack.emplace (pack.name, std::vector<Preset>());
    }

    for (const auto& [preset, tags] : lists.scannedPresets)
    {
        // Finds earlier presets of this name in any case. A clash needs the same pack too: "Pad"
        // and "pad" in one pack are refused, while "Pad" in two different packs is accepted.
        const auto [first, last] = built.presetsByName.equal_range (preset.name);

        for (auto entry = first; entry != last; ++entry)
        {
            if (equalsIgnoringCase (entry->second.packName, preset.packName))
            {
                detail = "Case-sensitive preset detected. existing=" + presetViewModelFromUtf8 (entry->second.name) + ":" + presetViewModelFromUtf8 (entry->second.packName)
                       + " new=" + presetViewModelFromUtf8 (preset.name) + ":" + presetViewModelFromUtf8 (preset.packName);
                return false;
            }
        }

        const auto packPresets = built.presetsByPack.find (preset.packName);

        if (packPresets == built.presetsByPack.end())
        {
            detail = "Nonexistent preset pack name. pack_name=" + presetViewModelFromUtf8 (preset.packName);
            return false;
        }

        built.presetsByName.emplace (preset.name, preset);
        packPresets->second.push_back (preset);
        // Creates the entry even when the preset has no tags; _filterByTags walks this map and
        // would otherwise never show untagged presets.
        auto& presetTags = built.tagsOfPreset[preset];

        for (const auto& tag : tags)
        {
            // The lookup ignores case and the comparison does not. "Warm" on two presets is fine,
            // but "Warm" followed by "warm" is refused.
            if (const auto known = built.allTagNames.find (tag); known != built.allTagNames.end() && *known != tag)
            {
                detail = "Case-sensitive tag name detected. existing=" + presetViewModelFromUtf8 (*known) + " new=" + presetViewModelFromUtf8 (tag);
                return false;
            }

            built.allTagNames.insert (tag);
            presetTags.insert (tag);
        }
    }

    const auto [first, last] = built.presetsByName.equal_range (loaded.name);

    // Name, pack, type and path must all match, so a preset of the same name in another pack does
    // not satisfy this.
    if (std::none_of (first, last, [&loaded] (const auto& entry) { return entry.second == loaded; }))
    {
        detail = "Could not find loaded preset in preset list. preset=" + presetViewModelFromUtf8 (loaded.name);
        return false;
    }

    for (const auto& [pack, presets] : lists.presetLists)
    {
        if (built.packs.count (pack.name) > 0)
        {
            detail = "Virtual pack collided with real pack. pack=" + presetViewModelFromUtf8 (pack.name);
            return false;
        }

        for (const auto& preset : presets)
        {
            // List entries are checked by name alone; their pack and path are not compared.
            if (built.presetsByName.count (preset.name) == 0)
            {
                detail = "Virtual pack contains nonexistent preset. preset=" + presetViewModelFromUtf8 (preset.name);
                return false;
            }
        }
    }

    return true;
}

// Works on the members, so it may only run once _reload has moved the validated collections in.
void ZRKPresetViewModel::_addVirtualObjects (const ZRKPresetLists& lists)
{
    virtualObjects->updateFromPresetLists (lists.presetLists);

    // The pointers refer to filters owned by virtualObjects and are used only within this call,
    // before the next updateFromPresetLists.
    std::map<Pack, const ZRKPresetVirtualObjectModel::Filter*> virtualPacks;

    for (const auto* group : { &virtualObjects->getStaticPacks(), &virtualObjects->getListPacks() })
        for (const auto& [pack, filter] : *group)
            virtualPacks.emplace (pack, &filter);

    for (const auto& [pack, filter] : virtualPacks)
    {
        packs.emplace (pack.name, pack);
        auto& members = presetsByPack.emplace (pack.name, std::vector<Preset>()).first->second;

        // The filter is run over the whole library, so a preset can belong to its own pack and to
        // several virtual ones.
        for (const auto& entry : presetsByName)
            if ((*filter) (entry.second))
                members.push_back (entry.second);
    }

    std::map<std::string, const ZRKPresetVirtualObjectModel::Filter*> virtualTags;

    for (const auto& [name, filter] : virtualObjects->getStaticTags())
        virtualTags.emplace (name, &filter);

    for (const auto& [name, filter] : virtualTags)
    {
        // Registered even when no preset matches, so that a selected built-in tag is still known
        // to _updateSelection.
        allTagNames.insert (name);

        for (const auto& entry : presetsByName)
            if ((*filter) (entry.second))
                tagsOfPreset[entry.second].insert (name);
    }
}

void ZRKPresetViewModel::_updateSelection (bool presetChanged)
{
    auto keep = packs.count (selectedPack) > 0;

    // After a load or save the selected pack must also hold the active preset. With a favourites
    // pack selected, loading a favourite stays there, while loading another preset moves the
    // selection to that preset's own pack.
    if (keep && presetChanged)
    {
        // The pack is known to exist at this point and both maps share their keys, so the
        // subscript adds no entry.
        const auto& members = presetsByPack[selectedPack];
        keep = std::find (members.begin(), members.end(), activePreset) != members.end();
    }

    if (! keep)
    {
        if (const auto found = packs.find (activePreset.packName); found != packs.end())
            selectedPack = found->first;
        else if (! packs.empty())
            selectedPack = packs.begin()->first;
    }

    // erase returns the following element, which keeps the iterator valid while unknown tags are
    // removed.
    for (auto tag = selectedTags.begin(); tag != selectedTags.end();)
        tag = allTagNames.count (*tag) > 0 ? std::next (tag) : selectedTags.erase (tag);
}

void ZRKPresetViewModel::_filterByTags()
{
    tagFilteredPresets.clear();

    for (const auto& [preset, tags] : tagsOfPreset)
    {
        if (presetsByName.count (preset.name) == 0)
            continue;

        // With no tag selected the test holds for every preset. With "Bass" and "Warm" selected, a
        // preset tagged "Bass", "Dark" and "Warm" stays and one tagged only "Bass" goes.
        if (std::all_of (selectedTags.begin(), selectedTags.end(), [&tags = tags] (const std::string& tag) { return tags.count (tag) > 0; }))
            tagFilteredPresets.push_back (preset);
    }
}

// Starts from the active preset's tags and leaves out the built-in ones, which _addVirtualObjects
// attaches by filter and which are not the user's to save. An active preset without an entry
// leaves the set empty.
void ZRKPresetViewModel::_refillSaveTags()
{
    saveTags.clear();

    if (const auto found = tagsOfPreset.find (activePreset); found != tagsOfPreset.end())
        for (const auto& tag : found->second)
            if (! virtualObjects->isStaticTagName (tag))
                saveTags.insert (tag);
}

//==============================================================================
void ZRKPresetViewModel::_restoreBrowserState()
{
    auto* session = owner->getSessionState();

    if (session == nullptr)
        return;

    const auto& tree = session->getTree();

    // Without a stored value the default pack from the constructor stays, instead of being
    // overwritten by an empty name.
    if (tree.hasProperty (selectedPackId))
        selectedPack = tree.getProperty (selectedPackId).toString().toStdString();

    juce::StringArray tokens;
    // Reverses the join in saveBrowserState: "Bass,Warm" becomes two tags. A comma inside a tag
    // would split it, which is why setSaveTag refuses one.
    tokens.addTokens (tree.getProperty (selectedTagsId).toString(), tagSeparator, {});
    selectedTags.clear();

    for (const auto& token : tokens)
        selectedTags.insert (token.toStdString());

    lastLoadView = static_cast<int> (tree.getProperty (lastLoadViewId, static_cast<int> (packView)));

    if (view != saveView)
        view = static_cast<View> (lastLoadView);
}

void ZRKPresetViewModel::saveBrowserState()
{
    auto* session = owner->getSessionState();

    if (session == nullptr)
        return;

    juce::StringArray tags;

    for (const auto& tag : selectedTags)
        tags.add (presetViewModelFromUtf8 (tag));

    auto& tree = session->getTree();
    // The null undo manager keeps browsing changes out of any undo history.
    tree.setProperty (selectedPackId, presetViewModelFromUtf8 (selectedPack), nullptr);
    tree.setProperty (selectedTagsId, tags.joinIntoString (tagSeparator), nullptr);
    tree.setProperty (lastLoadViewId, lastLoadView, nullptr);
}

//==============================================================================
std::vector<ZRKPresetViewModelPack> ZRKPresetViewModel::getPacks() const
{
    std::vector<Pack> result;

    for (const auto& entry : packs)
        result.push_back (entry.second);

    const auto& staticPacks = virtualObjects->getStaticPacks();

    std::sort (result.begin(), result.end(), [&staticPacks] (const Pack& a, const Pack& b)
    {
        // The first built-in pack that matches exactly one of the two decides, so built-in packs
        // come before all others and keep their own order among themselves.
        for (const auto& entry : staticPacks)
        {
            const auto aIsIt = a.name == entry.first.name;
            const auto bIsIt = b.name == entry.first.name;

            if (aIsIt != bIsIt)
                return aIsIt;
        }

        if (a.type != b.type)
            return a.type < b.type;

        // Both halves of the test are needed: comparing the pack with itself must give false, as
        // std::sort requires a strict order.
        if (a.type == ZRKPresetPackType::user)
            return a.name == ZRKPresetPackType::userPackName && b.name != ZRKPresetPackType::userPackName;

        return naturalLess (a.name, b.name);
    });

    return result;
}

ZRKPresetViewModelPack ZRKPresetViewModel::getSelectedPack() const
{
    if (const auto found = packs.find (selectedPack); found != packs.end())
        return found->second;

    // The selection can name a missing pack, for example one restored from the session that no
    // longer exists, until the next reload corrects it.
    const auto fallback = ZRKPresetViewModelPreset::makeDefaultPreset();
    return { fallback.packName, fallback.packType, {} };
}

void ZRKPresetViewModel::setSelectedPack (Pack pack)
{
    // An unknown pack changes nothing: no notification is sent and the stored state stays as it
    // was.
    if (packs.count (pack.name) == 0)
        return;

    selectedPack = pack.name;
    _refreshInternal (false, false, true);
    saveBrowserState();
}

std::vector<ZRKPresetViewModelPreset> ZRKPresetViewModel::getPresetsOfPack (const std::string& packName) const
{
    const auto found = presetsByPack.find (packName);

    if (found == presetsByPack.end())
        return {};

    // Sorts a copy, so the order of the stored list, which _scrollInPackView steps through, is
    // untouched.
    auto result = found->second;
    sortByNaturalName (result);
    return result;
}

std::vector<ZRKPresetViewModelPreset> ZRKPresetViewModel::getTagFilteredPresets() const
{
    auto result = tagFilteredPresets;
    sortByNaturalName (result);
    return result;
}

void ZRKPresetViewModel::ensureTagsLoaded()
{
    // The reload happens within this call. If it fails or the tags are still pending, tagsLoaded
    // stays false and the next call tries again.
    if (! tagsLoaded)
        _refreshInternal (true, false, true);
}

void ZRKPresetViewModel::setView (View newView)
{
    if (newView == tagView)
        ensureTagsLoaded();

    // Must run before view is overwritten. Going from tagView to saveView records tagView, so
    // saveView is not recorded here as a view for loading.
    if (view != saveView)
        lastLoadView = newView == saveView ? view : newView;

    view = newView;

    // The view is read on delivery, not captured, so after two quick changes listeners are told
    // the current one. The weak reference covers a model that is gone by then.
    listeners.callExcludingOnMessageThread (nullptr, [weakModel = juce::WeakReference<ZRKPresetViewModel> (this)] (Listener& listener)
    {
        if (auto* model = weakModel.get())
            listener.viewChanged (model->view);
    }, true);

    saveBrowserState();
}

//==============================================================================
void ZRKPresetViewModel::loadPreset (const Preset& preset, std::optional<Pack> pack)
{
    const auto [first, last] = presetsByName.equal_range (preset.name);
    // Several packs may hold a preset of this name, so the full comparison picks the right one; a
    // preset the model does not hold is ignored.
    const auto found = std::find_if (first, last, [&preset] (const auto& entry) { return entry.second == preset; });

    if (found == last)
        return;

    // activePreset is left alone here. It changes in _reload, where the pack chosen now is kept if
    // it contains the newly loaded preset.
    if (pack.has_value())
        selectedPack = pack->name;

    dataProvider->loadPreset (found->second);
}

// Steps through a ring and needs a count of at least one. With three entries, forward from 2 gives
// 0 and back from 0 gives 2; with one entry the result is 0.
int ZRKPresetViewModel::_neighbour (int index, int count, bool forward)
{
    if (forward)
        return index + 1 < count ? index + 1 : 0;

    return index > 0 ? index - 1 : count - 1;
}

void ZRKPresetViewModel::scrollPresets (bool forward)
{
    // Uses the last loading view and not the current one, so scrolling from the save view still
    // moves through the list the user was browsing.
    if (lastLoadView == tagView)
        _scrollInTagView (forward);
    else
        _scrollInPackView (forward);
}

void ZRKPresetViewModel::_scrollInTagView (bool forward)
{
    ensureTagsLoaded();
    const auto list = getTagFilteredPresets();
    const auto count = static_cast<int> (list.size());

    if (count == 0)
    {
        owner->getLogStream().beginEntry (ZRKLogger::trace).appendText ("Scrolling in tag view failed; not enough presets. count=")
            .appendInt (count).flush();
        return;
    }

    const auto found = std::find (list.begin(), list.end(), activePreset);
    int target = 0;

    if (found != list.end())
    {
        target = _neighbour (static_cast<int> (std::distance (list.begin(), found)), count, forward);
    }
    else
    {
        // The active preset may not match the selected tags, so scrolling starts from where its
        // name would stand; the list must be sorted by the same naturalLess. In "Bell", "Lead",
        // "Pad" an active "Flute" gives j = 1, so forward loads "Lead" and back loads "Bell". For
        // "Zither" j is 3, and forward wraps to "Bell".
        const auto after = std::upper_bound (list.begin(), list.end(), activePreset,
                                             [] (const Preset& a, const Preset& b) { return naturalLess (a.name, b.name); });
        const auto j = static_cast<int> (std::distance (list.begin(), after));
        target = forward ? (j == count ? 0 : j) : (j == 0 ? count - 1 : j - 1);
    }

    loadPreset (list[static_cast<size_t> (target)]);
}

void ZRKPresetViewModel::_scrollInPackView (bool forward)
{
    const auto findIn = [this] (const std::string& packName, const std::vector<Preset>*& list) -> int
    {
        const auto entry = presetsByPack.find (packName);

        if (entry == presetsByPack.end())
            return -1;

        list = &entry->second;
        const auto found = std::find (list->begin(), list->end(), activePreset);
        return found != list->end() ? static_cast<int> (std::distance (list->begin(), found)) : -1;
    };

    const std::vector<Preset>* list = nullptr;
    auto index = findIn (selectedPack, list);

    // The selected pack is preferred because a virtual pack can hold the preset too; the preset's
    // own pack is the second choice. If neither holds it there is no position to step from.
    if (index < 0)
        index = findIn (activePreset.packName, list);

    if (index < 0)
        return;

    const auto count = static_cast<int> (list->size());

    // With two or more presets, scrolling wraps round inside the pack and does not leave it.
    if (count >= 2)
    {
        loadPreset ((*list)[static_cast<size_t> (_neighbour (index, count, forward))]);
        return;
    }

    const auto allPacks = getPacks();
    const auto numPacks = static_cast<int> (allPacks.size());

    if (numPacks < 2)
        return;

    const auto selected = std::find_if (allPacks.begin(), allPacks.end(), [this] (const Pack& pack) { return pack.name == selectedPack; });

    if (selected != allPacks.end())
    {
        const auto start = static_cast<int> (std::distance (allPacks.begin(), selected));

        // Goes once round the other packs in browser order and ends on returning to the start, so
        // it terminates even if they are all empty.
        for (auto k = _neighbour (start, numPacks, forward); k != start; k = _neighbour (k, numPacks, forward))
        {
            const auto& pack = allPacks[static_cast<size_t> (k)];
            const auto presets = getPresetsOfPack (pack.name);

            if (presets.empty())
                continue;

            // Going back enters the next pack at its last preset, so the packs read as one
            // continuous list in both directions.
            loadPreset (forward ? presets.front() : presets.back(), pack);
            // loadPreset only sets the name; this call also filters, notifies and stores the
            // state.
            setSelectedPack (pack);
            return;
        }
    }

    // Reached when no other pack has a preset to offer. The list has one entry, so the same preset
    // is loaded again.
    loadPreset ((*list)[static_cast<size_t> (_neighbour (index, count, forward))]);
}

//==============================================================================
void ZRKPresetViewModel::_loadTagsAsync()
{
    if (tagsLoaded)
        return;

    auto* pools = owner->getThreadPoolManager();

    // Without a pool the tags are read by the next subscribed message or by ensureTagsLoaded.
    if (pools == nullptr)
        return;

    // The hand-back reaches the model only through the weak reference, on the message thread.
    tagJob = std::make_shared<ZRKPresetTagLoadJob> (dataProvider, [weakModel = juce::WeakReference<ZRKPresetViewModel> (this)]
    {
        juce::MessageManager::callAsync ([weakModel]
        {
            // Checked again on arrival, since a message or ensureTagsLoaded may have read the tags
            // while the job ran.
            if (auto* model = weakModel.get(); model != nullptr && ! model->tagsLoaded)
                model->_refreshInternal (true, false, true);
        });
    });

    pools->addJob (tagJob, {}, {});
}

std::vector<std::string> ZRKPresetViewModel::getTagNames() const
{
    std::vector<std::string> names (saveTags.begin(), saveTags.end());
    // The set is already sorted, but by its own key order, so the names are put into natural order
    // for display.
    std::sort (names.begin(), names.end(), naturalLess);
    return names;
}

void ZRKPresetViewModel::setSaveTag (std::string tag, bool add)
{
    if (! add)
    {
        // The set ignores case, so removing "warm" also removes "Warm".
        saveTags.erase (tag);
        _refreshInternal (false, false, true);
        return;
    }

    // A blank field adds nothing; a tag must not hold the separators of the file's TAGS list
    // (";") or of the stored browser state (","), or it would come back as two tags.
    const auto text = presetViewModelFromUtf8 (tag).trim();

    if (text.isEmpty())
        return;

    if (text.containsAnyOf (tagSeparatorCharacters))
    {
        ZRKPresetNotices::queue (owner, ZRKPresetNotices::make (owner, "Invalid preset tag",
                                                                "Cannot use " + ZRKPresetNotices::quoted (text) + " as a tag.",
                                                                "Tags cannot contain \";\" or \",\".", kIssueIconBell));
        return;
    }

    tag = text.toStdString();

    // A user tag with a built-in name could not be told from the real built-in one, and
    // _refillSaveTags would drop it on the next preset change.
    for (const auto& [name, filter] : virtualObjects->getStaticTags())
    {
        if (name != tag)
            continue;

        owner->getLogStream().beginEntry (ZRKLogger::warn).appendText ("User attempted to add virtual tag as a real tag. existing= ")
            .appendStdString (name).appendText (" new=").appendStdString (tag).flush();
        ZRKPresetNotices::queue (owner, ZRKPresetNotices::make (owner, "Invalid preset tag",
                                                                "Cannot use " + ZRKPresetNotices::quoted (presetViewModelFromUtf8 (tag)) + " as a tag.",
                                                                "If this issue persists, please contact support.", kIssueIconBell));
        return;
    }

    // If the tag is already there in another case, the insert does nothing and the first spelling
    // stays.
    saveTags.insert (tag);
    _refreshInternal (false, false, true);
}

void ZRKPresetViewModel::sortTagCounts (std::vector<TagCount>& counts)
{
    std::sort (counts.begin(), counts.end(), [] (const TagCount& a, const TagCount& b)
    {
        // Counts of 5, 9 and 5 come out as 9, 5, 5, with the two equal ones ordered by name.
        if (a.count != b.count)
            return a.count > b.count;

        return naturalLess (a.name, b.name);
    });
}
