#include "presets/ZRKPresetTagCache.h"

#include <chrono>
#include <thread>

#include "core/ZRKPaths.h"
#include "core/ZRKThreadPoolJobBase.h"
#include "presets/ZRKPresetFormat.h"
#include "presets/ZRKPresetXml.h"

namespace
{
    /** The name of the browser's virtual tag, which no file may carry as its own. */
    constexpr const char* favouritesTag = "Favorites";

    /** The tags a preset without a TAGS attribute shows. */
    constexpr const char* missingTagsText = "ERROR";

    /** How long a job waiting for another's build sleeps before it tries again and looks at its stop flag. */
    constexpr int tagCacheBuildWaitStepMs = 10;
}

juce::StringArray ZRKPresetTagCache::readPresetTags (const juce::File& presetFile)
{
    const auto document = ZRKPresetXml::parse (presetFile);
    const auto* meta = ZRKPresetXml::findMeta (document.get());

    if (meta == nullptr)
        return {};

    const auto tagsName = ZRKPresetFormat::tagsId.toString();
    const auto text = meta->hasAttribute (tagsName) ? meta->getStringAttribute (tagsName) : juce::String (missingTagsText);

    juce::StringArray tags;
    tags.addTokens (text, ZRKPresetFormat::tagSeparator, {});

    for (auto& tag : tags)
        tag = tag.toUpperCase();

    tags.removeString (favouritesTag, true);
    return tags;
}

juce::StringArray ZRKPresetTagCache::_readTagsAt (const juce::String& fullPath)
{
    return juce::File::isAbsolutePath (fullPath) ? readPresetTags (juce::File (fullPath)) : juce::StringArray();
}

void ZRKPresetTagCache::_replace (TagMap& map, const juce::String& fullPath, juce::StringArray tags)
{
    map.erase (fullPath);
    map.emplace (fullPath, std::move (tags));
}

bool ZRKPresetTagCache::ensureBuilt (const StopCheck& shouldStop)
{
    if (built.load())
        return true;

    const auto stopRequested = [&shouldStop]
    {
        return (shouldStop && shouldStop()) || ZRKThreadPoolJobBase::isStopRequestedOnThisThread();
    };

    // Another build may take as long as the library takes to read: wait in steps, ready to stop.
    // Plain tries and sleeps rather than a timed lock: the sanitizers' thread checker does not
    // follow the clock-based lock a timed mutex uses, and reports its unlock as a fault.
    std::unique_lock<std::mutex> building (buildMutex, std::defer_lock);

    while (! building.try_lock())
    {
        if (stopRequested())
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (tagCacheBuildWaitStepMs));
    }

    if (built.load())
        return true;

    TagMap scanned;

    for (const auto& folder : ZRKPaths::findPresetPackFolders())
    {
        for (const auto& path : ZRKPaths::findXmlFiles (juce::File (folder)))
        {
            // One preset parses in far less than the time a stopping instance may wait for us.
            if (stopRequested())
                return false;

            scanned[path] = readPresetTags (juce::File (path));
        }
    }

    // A listing cut short by a stop request returns early and incomplete.
    if (stopRequested())
        return false;

    // A file updated during the scan may have been read before it changed: read it again.
    for (;;)
    {
        decltype (pathsToReadAgain) changed;

        {
            const juce::ScopedLock scopedLock (lock);

            if (pathsToReadAgain.empty())
            {
                tagsByPath = std::move (scanned);
                built = true;
                return true;
            }

            changed.swap (pathsToReadAgain);
        }

        for (const auto& path : changed)
            _replace (scanned, path, _readTagsAt (path));
    }
}

void ZRKPresetTagCache::updateTagsForFile (const juce::String& fullPath)
{
    {
        const juce::ScopedLock scopedLock (lock);

        if (! built.load())
        {
            pathsToReadAgain.insert (fullPath);
            return;
        }
    }

    auto tags = _readTagsAt (fullPath);

    const juce::ScopedLock scopedLock (lock);
    _replace (tagsByPath, fullPath, std::move (tags));
}

bool ZRKPresetTagCache::findTags (const juce::String& fullPath, juce::StringArray& tags) const
{
    const juce::ScopedLock scopedLock (lock);
    const auto found = tagsByPath.find (fullPath);

    if (found == tagsByPath.end())
        return false;

    tags = found->second;
    return true;
}

int ZRKPresetTagCache::getNumEntries() const
{
    const juce::ScopedLock scopedLock (lock);
    return static_cast<int> (tagsByPath.size());
}
