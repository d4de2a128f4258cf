#pragma once

#include <functional>
#include <vector>

#include <juce_events/juce_events.h>

/**
    The favourites of one instance and the "Favorites" file that every instance on the machine
    shares. A change takes effect in the list at once and is then saved under the file's lock
    (ZRKFileLock): the list is read again from the file, so the changes other instances saved
    meanwhile are kept, this instance's unsaved changes are applied to it in order, and the result
    replaces the file through the checked writer. The file is never written without the lock. A
    change that could not be saved stays in the list and is tried again a few times, and with every
    later change; the owner is told when it could not be saved.
*/
class ZRKFavorites : private juce::Timer
{
public:
    /** Waits for another holder of the file's lock before a save counts as failed. */
    static constexpr int defaultLockTimeoutMilliseconds = 1000;

    /**
        The largest file read. The product writes a full path and ";" for each favourite: room for
        4096 of the longest paths (4 KiB each); larger is no list the product wrote.
    */
    static constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;

    /**
        Reads the list from the file. A missing file gives an empty list, and so does one that is
        refused (not a regular file, or larger than maxFileBytes), as a damaged file gives a list
        of nothing useful; the next save replaces a refused regular file.
    */
    explicit ZRKFavorites (const juce::File& file, int lockTimeoutMilliseconds = defaultLockTimeoutMilliseconds);

    /** Makes a last attempt to save what is unsaved. */
    ~ZRKFavorites() override;

    /** Full paths of the favourite preset files. */
    juce::StringArray& getPaths() { return paths; }

    /** Adds the path (unless it is there, ignoring case) or removes it (ignoring case), then saves; true when saved. */
    bool change (const juce::String& path, bool favourite);

    /** Saves the unsaved changes; true when none are left. */
    bool saveUnsaved();

    bool hasUnsavedChanges() const { return ! unsaved.empty(); }

    /**
        Called with the reason when changes could not be saved: at once when the file or its folder
        is read-only, the lock file could not be made or the file could not be written, and after
        the last retry when another holder kept the lock. The changes stay.
    */
    std::function<void (const juce::String& reason)> onCannotSave;

private:
    struct Change
    {
        juce::String path;
        bool favourite;
    };

    static void _apply (juce::StringArray& list, const Change& change);
    /** The paths the file lists; none when it is missing or refused. */
    juce::StringArray _readList() const;
    void _saveOrRetry();
    void timerCallback() override;

    juce::File file;
    int lockTimeoutMilliseconds;
    juce::StringArray paths;
    std::vector<Change> unsaved;
    int retriesLeft = 0;
    juce::String lastReason;
    bool lockWasTaken = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKFavorites)
};
