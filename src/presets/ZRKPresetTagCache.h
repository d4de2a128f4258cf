#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

#include <juce_core/juce_core.h>

#include "core/ZRKProcessorAccess.h"

/**
    The tags of every preset file, by full path (matched ignoring case), so that refreshing the
    browser does not parse every preset. Filled from disk once, on first use; afterwards only the
    file a save or a favourite toggle changed is read again. Safe to use from several threads.
*/
class ZRKPresetTagCache : private ZRKProcessorAccess
{
public:
    explicit ZRKPresetTagCache (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    /** Asked between two files while the cache is being built; true stops the build. */
    using StopCheck = std::function<bool()>;

    /**
        Reads the tags of every preset file of every pack folder, once; a second caller waits for
        the first. A build that the stop check or a stop request to its thread-pool job ends keeps nothing, and the next call starts over.
        Returns whether the cache is built.
    */
    bool ensureBuilt (const StopCheck& shouldStop = {});

    /** Builds the cache if needed, then reads the file's tags again and stores them under the path. */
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

    std::mutex buildMutex;
    std::atomic<bool> built { false };
    juce::CriticalSection lock;
    std::map<juce::String, juce::StringArray, IgnoringCase> tagsByPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetTagCache)
};
