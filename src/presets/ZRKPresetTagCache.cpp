#include "presets/ZRKPresetTagCache.h"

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

bool ZRKPresetTagCache::ensureBuilt (const StopCheck& shouldStop)
{
    if (built.load())
        return true;

    const std::lock_guard<std::mutex> building (buildMutex);

    if (built.load())
        return true;

    const auto stopRequested = [&shouldStop]
    {
        return (shouldStop && shouldStop()) || ZRKThreadPoolJobBase::isStopRequestedOnThisThread();
    };

    std::map<juce::String, juce::StringArray, IgnoringCase> scanned;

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

    {
        const juce::ScopedLock scopedLock (lock);
        tagsByPath = std::move (scanned);
    }

    built = true;
    return true;
}

void ZRKPresetTagCache::updateTagsForFile (const juce::String& fullPath)
{
    if (! ensureBuilt())
        return;

    auto tags = juce::File::isAbsolutePath (fullPath) ? readPresetTags (juce::File (fullPath)) : juce::StringArray();

    const juce::ScopedLock scopedLock (lock);
    tagsByPath.erase (fullPath);
    tagsByPath.emplace (fullPath, std::move (tags));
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
