/*
 * Keeps the favourites list in memory together with a queue of changes not yet on disk. change
 * updates both and calls _saveOrRetry, which runs saveUnsaved and, if another holder had the lock,
 * starts the timer to try again. saveUnsaved leaves its outcome in lastReason and lockWasTaken,
 * from which _saveOrRetry decides between a retry and onCannotSave.
 */
#include "presets/ZRKFavorites.h"

#include "core/ZRKFileLock.h"
#include "core/ZRKLogger.h"
#include "core/ZRKPaths.h"
#include "core/ZRKReadableFile.h"
#include "core/ZRKReplacedFile.h"
#include "presets/ZRKFavoritesFormat.h"

namespace
{
    /** Further attempts after a save that found the lock taken, and the time between them. */
    constexpr int favoritesSaveRetries = 3;
    constexpr int favoritesRetryIntervalMilliseconds = 2000;
}

// paths is read from file, so file must stay declared before it in the class.
ZRKFavorites::ZRKFavorites (const juce::File& favoritesFile, int lockTimeout)
    : file (favoritesFile),
      lockTimeoutMilliseconds (lockTimeout),
      paths (_readList())
{
}

ZRKFavorites::~ZRKFavorites()
{
    stopTimer();

    if (hasUnsavedChanges() && ! saveUnsaved())
        ZRKLogger::writeUnfiltered ("Favourite changes were lost: the favorites file could not be saved. path=" + file.getFullPathName(),
                                    ZRKLogger::error);
}

juce::StringArray ZRKFavorites::_readList() const
{
    juce::String problem;
    const auto text = ZRKReadableFile::readText (file, maxFileBytes, problem);

    // A missing file is normal and passes silently; only one that exists but cannot be read is
    // logged.
    if (! text.has_value() && file.exists())
        ZRKLogger::writeUnfiltered ("Favorites file not read: " + problem, ZRKLogger::error);

    return ZRKFavoritesFormat::fromText (text.value_or (juce::String()));
}

void ZRKFavorites::_apply (juce::StringArray& list, const Change& change)
{
    if (change.favourite)
        list.addIfNotAlreadyThere (change.path, true);
    else
        list.removeString (change.path, true);
}

bool ZRKFavorites::change (const juce::String& path, bool favourite)
{
    const Change made { path, favourite };
    _apply (paths, made);
    unsaved.push_back (made);

    // A new change cancels the pending retry and restores the full count: one attempt now and up
    // to three more, 2000 ms apart. A false result can therefore still turn into a save later.
    stopTimer();
    retriesLeft = favoritesSaveRetries;
    _saveOrRetry();
    return ! hasUnsavedChanges();
}

bool ZRKFavorites::saveUnsaved()
{
    if (unsaved.empty())
        return true;

    // Cleared first, so that a refusal below is not retried because of an earlier attempt's lock.
    lockWasTaken = false;

    // A file or folder the user made read-only is said so at once: no wait for a lock would change it.
    if (const auto refusal = ZRKPaths::findWriteRefusal (file); refusal.isNotEmpty())
    {
        lastReason = refusal;
        return false;
    }

    ZRKFileLock lock (file);

    if (! lock.enter (lockTimeoutMilliseconds))
    {
        lockWasTaken = lock.getLockFileProblem().isEmpty();
        lastReason = lock.describeRefusal();
        return false;
    }

    // Other instances may have saved since this one read the file: their changes stay.
    auto merged = _readList();
    // The format reader returns an empty string for an entry that is not a full path; those are
    // dropped here.
    merged.removeEmptyStrings();

    // Replayed in the order made: adding a path and then removing it must leave it out.
    for (const auto& made : unsaved)
        _apply (merged, made);

    const auto written = ZRKReplacedFile::replaceWithText (file, ZRKFavoritesFormat::toText (merged));

    if (written.failed())
    {
        lastReason = written.getErrorMessage();
        return false;
    }

    // Reached only after a successful write; the earlier returns keep both the list and the queue
    // for the next attempt.
    paths = merged;
    unsaved.clear();
    return true;
}

void ZRKFavorites::_saveOrRetry()
{
    if (saveUnsaved())
        return;

    ZRKLogger::writeUnfiltered ("Unable to save favorites file: " + lastReason, ZRKLogger::error);

    if (lockWasTaken && retriesLeft > 0)
    {
        --retriesLeft;
        startTimer (favoritesRetryIntervalMilliseconds);
        return;
    }

    if (onCannotSave)
        onCannotSave (lastReason);
}

void ZRKFavorites::timerCallback()
{
    // A JUCE timer repeats until stopped; _saveOrRetry starts it again if another try is due.
    stopTimer();
    _saveOrRetry();
}
