#pragma once

#include <memory>

#include <juce_core/juce_core.h>

#include "core/ZRKCheckedFileStream.h"

/**
    The one way a file is written: through a temporary beside it. The temporary counts as written
    only when every write, the sync to disk and the close succeeded (finish); only then may it be
    renamed over the target (replace), keeping the replaced file's permission bits, and its owner
    and group as far as the user may set them; a new file gets the mode the umask gives. A
    temporary that is never replaced is removed. After the rename the folder is synced, so that
    the new name survives a power cut. Refuses what ZRKFileAccess::findWriteRefusal refuses (a
    missing folder or one that may not be written, anything but a regular file, a file the user
    made read-only, for root too, another user's file in a sticky folder), and never creates or
    changes a folder.
*/
class ZRKReplacedFile
{
public:
    ZRKReplacedFile() = default;

    /** Removes the temporary unless it was renamed into place. */
    ~ZRKReplacedFile();

    /** The permission bits a written file may keep; a file for its owner's eyes only passes ownerOnly. */
    static constexpr int anyPermissions = 07777;
    static constexpr int ownerOnly = 0600;

    /**
        Checks the target and creates the temporary; false with the reason on failure. The file
        takes the replaced file's permission bits, or for a new file those the umask gives, limited
        to permissionMask.
    */
    bool open (const juce::File& target, juce::String& error, int permissionMask = anyPermissions);

    /** The temporary's stream, valid between a successful open and finish. */
    juce::OutputStream& getStream() { return *stream; }

    /** The temporary being written, until it is replaced or removed (to read it back before replace). */
    const juce::File& getTemporaryFile() const { return temporary; }

    /** The result of the writes so far. */
    juce::Result getWriteStatus() const { return stream != nullptr ? stream->getStatus() : juce::Result::ok(); }

    /** Checks every write, syncs the temporary to disk and closes it; false with the reason on any failure. */
    bool finish (juce::String& error);

    /** Renames the finished temporary over the target; false with the reason on failure. */
    bool replace (juce::String& error);

    /**
        Why the target may not be replaced, empty when it may: ZRKFileAccess::findWriteRefusal's
        sentence, and for a target that exists, that it is left as it is.
    */
    static juce::String refusalFor (const juce::File& target);

    /** Whether a file name is exactly of the form this class gives its temporaries (".vrex-" and eight letters or digits, ".tmp"). */
    static bool isTemporaryName (const juce::String& fileName);

    /** Puts the bytes in place of the target in one checked step; the reason on failure, the old file kept. */
    static juce::Result replaceWithData (const juce::File& target, const void* data, size_t numBytes);

    /**
        Puts the text, as UTF-8 without a byte-order mark, in place of the target in one checked
        step. With lineEndings, every line break of the text is written as those characters.
    */
    static juce::Result replaceWithText (const juce::File& target, const juce::String& text, const char* lineEndings = nullptr);

    /**
        Where a process removes its temporaries itself when a signal ends it: add registers a
        temporary before it is created and returns a slot (or -1), remove forgets the slot once the
        temporary was renamed or removed. Both must be safe to call from any thread.
    */
    struct TemporaryWatch
    {
        int (*add) (const juce::File& temporary) = nullptr;
        void (*remove) (int slot) = nullptr;
    };

    /** Reports every temporary from now on to the watch; a tool sets it once at start. */
    static void watchTemporaries (TemporaryWatch watch);

    /**
        Where a process hears of a folder that could not be synced after a file in it was
        replaced. The new content is in place by then and the old file gone, so the write still
        counts; but a power cut may yet undo the rename. Must be safe to call from any thread.
    */
    using UnsyncedFolderReport = void (*) (const juce::String& problem);

    /** Reports every folder that could not be synced from now on; a process sets it once at start. */
    static void reportUnsyncedFolders (UnsyncedFolderReport report);

private:
    bool _takeOverAttributes (int descriptor, int permissionMask, juce::String& error) const;
    void _removeTemporary();
    void _forgetTemporary();

    juce::File target, temporary;
    std::unique_ptr<ZRKCheckedFileStream> stream;
    int watchSlot = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKReplacedFile)
};
