#include "core/ZRKReplacedFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ZRKFileAccess.h"

namespace
{
    /** Tries before giving up on a free temporary name. */
    constexpr int replacedFileNameAttempts = 16;
    constexpr int replacedFileNameLetters = 8;
    constexpr const char* replacedFileNamePrefix = ".vrex-";
    constexpr const char* replacedFileNameSuffix = ".tmp";
    constexpr char replacedFileNameLetterSet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr mode_t replacedFilePermissionBits = 07777;
    /** A new file is readable as the umask allows and writable by its owner alone. */
    constexpr mode_t replacedFileNewMode = 0644;
    /** Assumed where the system does not say (Linux before 4.7). */
    constexpr mode_t replacedFileUsualUmask = 022;
    /** Only the owner sees the temporary until it takes the target's mode. */
    constexpr mode_t replacedFileTemporaryMode = 0600;

    std::atomic<int (*) (const juce::File&)> watchAdd { nullptr };
    std::atomic<void (*) (int)> watchRemove { nullptr };

    juce::String systemError() { return juce::String (std::strerror (errno)); }

    /**
        Short whatever the target's name, so every name the file system takes for the target works.
        The letters come from the system's random source through the call's own device: a
        thread_local generator would take its place in every thread's block of the plug-in's
        thread-local variables, the audio thread's too.
    */
    juce::String temporaryNameBeside()
    {
        std::random_device generator;
        std::uniform_int_distribution<int> pick (0, static_cast<int> (sizeof (replacedFileNameLetterSet)) - 2);
        juce::String name (replacedFileNamePrefix);

        for (int i = 0; i < replacedFileNameLetters; ++i)
            name << replacedFileNameLetterSet[pick (generator)];

        return name + replacedFileNameSuffix;
    }

    /**
        The process's umask, read from the system's report: setting it to read it would change the
        mode of files the host's other threads create meanwhile.
    */
    mode_t currentUmask()
    {
        std::ifstream status ("/proc/self/status");
        std::string line;

        while (std::getline (status, line))
            if (line.rfind ("Umask:", 0) == 0)
                return static_cast<mode_t> (std::strtoul (line.c_str() + 6, nullptr, 8)) & 0777;

        return replacedFileUsualUmask;
    }

    mode_t newFileMode()
    {
        return replacedFileNewMode & ~currentUmask();
    }

    std::atomic<ZRKReplacedFile::UnsyncedFolderReport> unsyncedFolderReport { nullptr };

    /** Puts the folder's entries on the disk; the reason when it could not, empty when it did. */
    juce::String syncFolder (const juce::File& folder)
    {
        const auto descriptor = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        if (descriptor < 0)
            return systemError();

        const auto problem = ::fsync (descriptor) == 0 ? juce::String() : systemError();
        ::close (descriptor);
        return problem;
    }
}

ZRKReplacedFile::~ZRKReplacedFile()
{
    _removeTemporary();
}

void ZRKReplacedFile::watchTemporaries (TemporaryWatch watch)
{
    watchAdd = watch.add;
    watchRemove = watch.remove;
}

void ZRKReplacedFile::reportUnsyncedFolders (UnsyncedFolderReport report)
{
    unsyncedFolderReport = report;
}

void ZRKReplacedFile::_forgetTemporary()
{
    if (auto* remove = watchRemove.load())
        remove (watchSlot);

    watchSlot = -1;
    temporary = juce::File();
}

void ZRKReplacedFile::_removeTemporary()
{
    stream.reset();

    if (temporary != juce::File())
        ::unlink (temporary.getFullPathName().toRawUTF8());

    _forgetTemporary();
}

bool ZRKReplacedFile::isTemporaryName (const juce::String& fileName)
{
    // Exactly the names temporaryNameBeside gives, so no file of another program passes for one.
    const juce::String prefix (replacedFileNamePrefix), suffix (replacedFileNameSuffix);
    return fileName.length() == prefix.length() + replacedFileNameLetters + suffix.length() && fileName.startsWith (prefix)
        && fileName.endsWith (suffix)
        && fileName.substring (prefix.length(), prefix.length() + replacedFileNameLetters).containsOnly (replacedFileNameLetterSet);
}

juce::String ZRKReplacedFile::refusalFor (const juce::File& path)
{
    // A file without any write permission was made read-only on purpose, as cp and shell
    // redirection respect; the rename would otherwise replace it for anyone who may write the folder.
    const auto refusal = ZRKFileAccess::getSystemAccess().findWriteRefusal (path);
    struct stat info {};
    const auto exists = ::lstat (path.getFullPathName().toRawUTF8(), &info) == 0;
    return refusal.isEmpty() || ! exists ? refusal : refusal + "; it is left as it is";
}

bool ZRKReplacedFile::open (const juce::File& targetFile, juce::String& error, int permissionMask)
{
    target = targetFile;
    error = refusalFor (target);

    if (error.isNotEmpty())
        return false;

    // Beside the target, so the rename stays on one file system; reported to the watch before it
    // exists, and created only if the name is free.
    for (int attempt = 0; attempt < replacedFileNameAttempts; ++attempt)
    {
        temporary = target.getSiblingFile (temporaryNameBeside());

        if (auto* add = watchAdd.load())
            watchSlot = add (temporary);

        const auto descriptor = ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                        replacedFileTemporaryMode);

        if (descriptor >= 0)
        {
            stream = std::make_unique<ZRKCheckedFileStream> (descriptor);

            if (_takeOverAttributes (descriptor, permissionMask, error))
                return true;

            _removeTemporary();
            return false;
        }

        const auto reason = errno;
        _forgetTemporary();

        if (reason != EEXIST)
        {
            errno = reason;
            error = "cannot write beside " + target.getFullPathName() + ": " + systemError();
            return false;
        }
    }

    error = "cannot find a free temporary name beside " + target.getFullPathName();
    return false;
}

bool ZRKReplacedFile::_takeOverAttributes (int descriptor, int permissionMask, juce::String& error) const
{
    struct stat replaced {};
    const auto replacesFile = ::stat (target.getFullPathName().toRawUTF8(), &replaced) == 0;

    // Owner and group are kept where the user may set them (root: both; others: a group they
    // belong to); otherwise the new file is the user's, as any file they write.
    if (replacesFile && ::fchown (descriptor, replaced.st_uid, replaced.st_gid) != 0)
        (void) ::fchown (descriptor, static_cast<uid_t> (-1), replaced.st_gid);

    const auto mode = (replacesFile ? (replaced.st_mode & replacedFilePermissionBits) : newFileMode()) & static_cast<mode_t> (permissionMask);

    if (::fchmod (descriptor, mode) != 0)
    {
        error = "cannot set the permissions of the file beside " + target.getFullPathName() + ": " + systemError();
        return false;
    }

    return true;
}

bool ZRKReplacedFile::finish (juce::String& error)
{
    const auto status = stream->close();
    stream.reset();

    if (status.failed())
    {
        error = "writing " + target.getFullPathName() + " failed (" + status.getErrorMessage() + "); it is left as it was";
        _removeTemporary();
        return false;
    }

    return true;
}

bool ZRKReplacedFile::replace (juce::String& error)
{
    jassert (stream == nullptr && temporary != juce::File()); // finished, not yet replaced

    // The target may have changed since it was checked: never rename over anything but a file.
    error = refusalFor (target);

    if (error.isEmpty() && std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        error = "cannot move the result to " + target.getFullPathName() + ": " + systemError();

    if (error.isNotEmpty())
    {
        _removeTemporary();
        return false;
    }

    _forgetTemporary();

    // The new name is an entry of the folder, which the sync of the file did not write. A folder
    // that cannot be synced is only reported: the old file is gone already, the new one in place.
    if (const auto problem = syncFolder (target.getParentDirectory()); problem.isNotEmpty())
        if (auto* report = unsyncedFolderReport.load())
            report ("the folder of " + target.getFullPathName() + " could not be synced, so a power cut may undo its replacement: " + problem);

    return true;
}

juce::Result ZRKReplacedFile::replaceWithData (const juce::File& target, const void* data, size_t numBytes)
{
    ZRKReplacedFile file;
    juce::String error;

    if (file.open (target, error))
    {
        file.getStream().write (data, numBytes);

        if (file.finish (error) && file.replace (error))
            return juce::Result::ok();
    }

    return juce::Result::fail (error);
}

juce::Result ZRKReplacedFile::replaceWithText (const juce::File& target, const juce::String& text, const char* lineEndings)
{
    // Gathered first, so the file takes one write rather than one per line.
    juce::MemoryOutputStream bytes;
    bytes.writeText (text, false, false, lineEndings);
    return replaceWithData (target, bytes.getData(), bytes.getDataSize());
}
