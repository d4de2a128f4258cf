#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include <juce_core/juce_core.h>

#include "core/ZRKProcessorAccess.h"

/**
    The tags of every preset file, by full path (matched ignoring case), so that refreshing the
    browser does not parse every preset. Filled from disk once, by a job (the browser's tag job);
    afterwards only the file a save or a favourite toggle changed is read again. The message thread
    never builds the cache nor waits for a build: before the cache is built it reads what is there
    (nothing) and only notes the files it changed. Safe to use from several threads.
*/
class ZRKPresetTagCache : private ZRKProcessorAccess
{
public:
    explicit ZRKPresetTagCache (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    /** Asked between two files while the cache is being built, and while waiting for another build; true stops. */
    using StopCheck = std::function<bool()>;

    /**
        Reads the tags of every preset file of every pack folder, once; for jobs, not the message
        thread. A second caller waits for the first in short steps, giving up when the stop check
        or a stop request to its thread-pool job says so. A build that is stopped keeps nothing, and
        the next call starts over. Files updated while the build ran are read again before the cache
        counts as built. Returns whether the cache is built.
    */
    bool ensureBuilt (const StopCheck& shouldStop = {});

    bool isBuilt() const noexcept { return built.load(); }

    /**
        Reads the file's tags again and stores them under the path. Before the cache is built it
        only notes the path, which the build reads again; it never builds nor waits for a build.
    */
    void updateTagsForFile (const juce::String& fullPath);

    /** The cached tags of a file; false when the cache has no entry for it. */
    bool findTags (const juce::String& fullPath, juce::StringArray& tags) const;

    int getNumEntries() const;

    /**
        The tags in a preset file's TAGS, in upper case, without the virtual "Favorites" tag;
        "ERROR" when the attribute is missing, nothing when the file does not parse.
    */
    static juce::StringArray readPresetTags (const juce::File& presetFile);

private:
    struct IgnoringCase
    {
        bool operator() (const juce::String& a, const juce::String& b) const { return a.compareIgnoreCase (b) < 0; }
    };

    using TagMap = std::map<juce::String, juce::StringArray, IgnoringCase>;

    /** The tags of the file at the path, read now; none for a path that is not absolute. */
    static juce::StringArray _readTagsAt (const juce::String& fullPath);

    /** Stores the tags under the path, replacing an entry whose path equals it ignoring case. */
    static void _replace (TagMap& map, const juce::String& fullPath, juce::StringArray tags);

    std::mutex buildMutex;
    std::atomic<bool> built { false }; // set under lock, together with the map
    juce::CriticalSection lock;
    TagMap tagsByPath;
    std::set<juce::String, IgnoringCase> pathsToReadAgain; // updated while the cache was not built

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetTagCache)
};
