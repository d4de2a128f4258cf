#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ZRKPaths.h"
#include "core/ZRKSessionState.h"
#include "core/ZRKThreadPoolManager.h"
#include "presets/ZRKPresetViewDataProvider.h"
#include "presets/ZRKPresetViewModel.h"
#include "support/IssueFixtures.h"

namespace vrex::test
{
    /** A preset record of a pack, its file at Presets/<pack>/<name>.xml. */
    inline ZRKPresetViewModelPreset libraryPreset (const std::string& pack, const std::string& name, int type = ZRKPresetPackType::user)
    {
        return { name, pack, type, ZRKPaths::getPresetsFolder().getChildFile (pack + "/" + name + ".xml") };
    }

    /** Builds the lists a data provider answers with, pack by pack. */
    struct LibraryBuilder
    {
        /** A scanned pack with its presets in stored order; tags per preset name. */
        LibraryBuilder& pack (const std::string& name, int type, const std::vector<std::string>& presets,
                              const std::map<std::string, std::vector<std::string>>& tags = {})
        {
            lists.scannedPacks.push_back ({ name, type, ZRKPaths::getPresetsFolder().getChildFile (name) });

            for (const auto& preset : presets)
            {
                const auto found = tags.find (preset);
                lists.scannedPresets.emplace_back (libraryPreset (name, preset, type),
                                                   found != tags.end() ? found->second : std::vector<std::string>());
            }

            return *this;
        }

        /** A list pack naming presets of scanned packs. */
        LibraryBuilder& list (const std::string& name, const std::vector<ZRKPresetViewModelPreset>& members)
        {
            lists.presetLists[{ name, ZRKPresetPackType::list, ZRKPaths::getPresetsFolder().getChildFile (name + ".txt") }]
                .insert (members.begin(), members.end());
            return *this;
        }

        LibraryBuilder& loaded (const ZRKPresetViewModelPreset& preset)
        {
            lists.loadedPreset = preset;
            return *this;
        }

        ZRKPresetLists lists;
    };

    /** A data source that answers with given lists; favourites by file path, loads recorded as "pack/name", saves with their tags. */
    struct FakePresetDataProvider : public ZRKPresetViewDataProvider
    {
        ZRKPresetLists loadPresetLists (bool withTags) override
        {
            if (withTags && whileReadingTags)
                whileReadingTags();

            auto copy = lists;
            copy.tagsPending = withTags && ! tagsReadAhead;

            if (! withTags || copy.tagsPending)
                for (auto& entry : copy.scannedPresets)
                    entry.second.clear();

            return copy;
        }

        bool readTagsAhead (const std::function<bool()>& shouldStop) override
        {
            if (whileReadingTags)
                whileReadingTags();

            if (shouldStop())
                return false;

            tagsReadAhead = true;
            return true;
        }

        bool isFavorite (const ZRKPresetViewModelPreset& preset) override { return favourites.count (preset.filePath.getFullPathName().toStdString()) > 0; }

        void setFavorite (const ZRKPresetViewModelPreset& preset, bool favourite) override
        {
            if (favourite)
                favourites.insert (preset.filePath.getFullPathName().toStdString());
            else
                favourites.erase (preset.filePath.getFullPathName().toStdString());
        }

        void loadPreset (const ZRKPresetViewModelPreset& preset) override { loads.push_back (preset.packName + "/" + preset.name); }
        void savePreset (juce::String name, std::vector<std::string> tags) override { saves.emplace_back (name.toStdString(), std::move (tags)); }

        ZRKPresetLists lists;
        std::set<std::string> favourites;
        std::vector<std::string> loads;
        std::vector<std::pair<std::string, std::vector<std::string>>> saves;
        std::function<void()> whileReadingTags;
        std::atomic<bool> tagsReadAhead { true }; // false: listings with tags find none until readTagsAhead
    };

    /** The services a preset view model reaches: message bus, issues, session tree, and thread pools on request. */
    struct PresetLibraryServices : public IssueServices
    {
        ZRKSessionState* getSessionState() override { return &session; }
        ZRKThreadPoolManagerInterface* getThreadPoolManager() override { return pools.get(); }

        /** A model on a fake provider answering with the lists; the provider stays reachable through `provider`. */
        std::unique_ptr<ZRKPresetViewModel> makeModel (const ZRKPresetLists& lists, std::function<void()> whileReadingTags = {})
        {
            auto source = std::make_unique<FakePresetDataProvider>();
            source->lists = lists;
            source->whileReadingTags = std::move (whileReadingTags);
            provider = source.get();
            return std::make_unique<ZRKPresetViewModel> (this, std::move (source));
        }

        /** What a preset message makes the model do: read the library again. */
        void post (const char* message) { bus.postMessage (message); }

        ZRKSessionState session { this };
        std::unique_ptr<ZRKThreadPoolManager> pools;
        FakePresetDataProvider* provider = nullptr;
    };

    /** The names of packs in order. */
    inline std::vector<std::string> packNames (const std::vector<ZRKPresetViewModelPack>& packs)
    {
        std::vector<std::string> names;

        for (const auto& pack : packs)
            names.push_back (pack.name);

        return names;
    }

    /** The names of presets in order. */
    inline std::vector<std::string> presetNames (const std::vector<ZRKPresetViewModelPreset>& presets)
    {
        std::vector<std::string> names;

        for (const auto& preset : presets)
            names.push_back (preset.name);

        return names;
    }
}
