/*
 * Replaces a file in steps, so that the target keeps its old content until a complete new file is
 * ready. The calls go open, writes through getStream, finish, then replace. The stream, the
 * temporary's path and its cleanup slot describe one pending file: a failed step clears them
 * through _removeTemporary, as the destructor does, while a successful replace clears the path and
 * slot without deleting anything.
 */
#include "ReplacedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TemporaryFileCleanup.h"

namespace vrex::render
{
    namespace
    {
        /** Tries before giving up on a free temporary name. */
        constexpr int temporaryNameAttempts = 16;
        constexpr int temporaryNameLetters = 8;
        // Covers the set-user-ID, set-group-ID and sticky bits besides read, write and execute,
        // and strips the file type that st_mode also carries.
        constexpr mode_t permissionBits = 07777;
        constexpr mode_t newFileMode = 0666;

        // Reads errno, so it describes the latest failure only while no other call has changed it.
        juce::String systemError() { return juce::String (std::strerror (errno)); }

        /** Short whatever the target's name, so every name the file system takes for the target works. */
        juce::String temporaryNameBeside()
        {
            // 36 characters in 8 places give about 2.8 million million names, so a clash is rare.
            // The whole name is 18 characters long.
            static const juce::String letters ("abcdefghijklmnopqrstuvwxyz0123456789");
            juce::String name (".vrex-");

            for (int i = 0; i < temporaryNameLetters; ++i)
                name << letters[juce::Random::getSystemRandom().nextInt (letters.length())];

            return name + ".tmp";
        }

        mode_t currentUmask()
        {
            // The mask can be read only by setting one, so it is set to 0 and put back at once.
            const auto mask = ::umask (0);
            ::umask (mask);
            return mask;
        }
    }

    ReplacedFile::~ReplacedFile()
    {
        _removeTemporary();
    }

    void ReplacedFile::_removeTemporary()
    {
        // The stream goes before the file it writes to. The slot is given up only after the
        // unlink, so a signal in between still finds the path registered. Calling this again does
        // nothing, since the path is then empty and the slot -1.
        stream.reset();

        if (temporary != juce::File())
            ::unlink (temporary.getFullPathName().toRawUTF8());

        TemporaryFileCleanup::remove (cleanupSlot);
        cleanupSlot = -1;
        temporary = juce::File();
    }

    juce::String ReplacedFile::refusalFor (const juce::File& path)
    {
        struct stat info {};

        // lstat looks at a link itself rather than at what it points to, so a link is refused even
        // when it leads to a regular file.
        if (::lstat (path.getFullPathName().toRawUTF8(), &info) != 0)
        {
            if (errno != ENOENT)
                return "cannot inspect " + path.getFullPathName() + ": " + systemError();

            return path.getParentDirectory().isDirectory() ? juce::String()
                                                           : "the folder " + path.getParentDirectory().getFullPathName() + " does not exist";
        }

        if (S_ISREG (info.st_mode))
            return {};

        const auto kind = S_ISDIR (info.st_mode) ? "a folder" : S_ISLNK (info.st_mode) ? "a symbolic link" : "a device or pipe";
        return path.getFullPathName() + " is " + juce::String (kind) + ", not a regular file; it is left as it is";
    }

    bool ReplacedFile::open (const juce::File& targetFile, juce::String& error)
    {
        target = targetFile;
        error = refusalFor (target);

        if (error.isNotEmpty())
            return false;

        // Beside the target, so the rename stays on one file system; registered for removal
        // before it exists, and created only if the name is free.
        for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt)
        {
            temporary = target.getSiblingFile (temporaryNameBeside());
            cleanupSlot = TemporaryFileCleanup::add (temporary);
            // O_EXCL makes the call fail with EEXIST when the name is taken, instead of opening
            // someone else's file. Mode 0600 keeps other users out until _takeOverAttributes sets
            // the final permissions.
            const auto descriptor = ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);

            if (descriptor >= 0)
            {
                stream = std::make_unique<CheckedFileStream> (descriptor);

                if (_takeOverAttributes (descriptor, error))
                    return true;

                _removeTemporary();
                return false;
            }

            // Saved first because the cleanup calls below may change errno; it is restored before
            // systemError reads it.
            const auto reason = errno;
            TemporaryFileCleanup::remove (cleanupSlot);
            cleanupSlot = -1;
            temporary = juce::File();

            // Only a taken name is worth another try. Other causes, such as a folder without write
            // permission, would fail the same way with a new name.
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

    bool ReplacedFile::_takeOverAttributes (int descriptor, juce::String& error) const
    {
        struct stat replaced {};
        const auto replacesFile = ::stat (target.getFullPathName().toRawUTF8(), &replaced) == 0;

        // Owner and group are kept where the user may set them (root: both; others: a group they
        // belong to); otherwise the new file is the user's, as any file they write.
        if (replacesFile && ::fchown (descriptor, replaced.st_uid, replaced.st_gid) != 0)
            (void) ::fchown (descriptor, static_cast<uid_t> (-1), replaced.st_gid);

        // Set after the ownership, since changing the owner can clear the set-user-ID and
        // set-group-ID bits. A new file gets the usual default: a umask of 022 turns 0666 into
        // 0644.
        const auto mode = replacesFile ? (replaced.st_mode & permissionBits) : (newFileMode & ~currentUmask());

        if (::fchmod (descriptor, mode) != 0)
        {
            error = "cannot set the permissions of the file beside " + target.getFullPathName() + ": " + systemError();
            return false;
        }

        return true;
    }

    bool ReplacedFile::finish (juce::String& error)
    {
        // Needs a successful open before it, as the stream is used unchecked. On success the
        // temporary stays on disk and registered, waiting for replace.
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

    bool ReplacedFile::replace (juce::String& error)
    {
        jassert (stream == nullptr && temporary != juce::File()); // finished, not yet replaced

        // The target may have changed since it was checked: never rename over anything but a file.
        error = refusalFor (target);

        // rename swaps the name in one step: another process opening the target finds either the
        // old file or the finished one, never a partial one.
        if (error.isEmpty() && std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
            error = "cannot move the result to " + target.getFullPathName() + ": " + systemError();

        if (error.isNotEmpty())
        {
            _removeTemporary();
            return false;
        }

        // The temporary's name no longer exists, so its slot is freed and the path emptied; the
        // destructor then has nothing to delete.
        TemporaryFileCleanup::remove (cleanupSlot);
        cleanupSlot = -1;
        temporary = juce::File();
        return true;
    }
}
