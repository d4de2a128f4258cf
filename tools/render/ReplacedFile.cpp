#include "ReplacedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace vrex::render
{
    ReplacedFile::~ReplacedFile()
    {
        stream.reset();

        if (! committed && temporary != juce::File())
            temporary.deleteFile();
    }

    juce::String ReplacedFile::refusalFor (const juce::File& path)
    {
        struct stat info {};

        if (::lstat (path.getFullPathName().toRawUTF8(), &info) != 0)
        {
            if (errno != ENOENT)
                return "cannot inspect " + path.getFullPathName() + ": " + juce::String (std::strerror (errno));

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

        // Hidden, beside the target (so the rename stays on one file system), unique to this process.
        temporary = target.getSiblingFile ("." + target.getFileName() + ".vrex-render-" + juce::String (::getpid()) + ".tmp");
        temporary.deleteFile();
        stream = std::make_unique<juce::FileOutputStream> (temporary);

        if (stream->failedToOpen())
        {
            error = "cannot write beside " + target.getFullPathName() + ": " + stream->getStatus().getErrorMessage();
            stream.reset();
            temporary = juce::File();
            return false;
        }

        return true;
    }

    bool ReplacedFile::commit (juce::String& error)
    {
        stream->flush(); // JUCE's flush also syncs the file to disk
        const auto status = stream->getStatus();
        stream.reset();

        if (status.failed())
        {
            error = "writing " + target.getFullPathName() + " failed: " + status.getErrorMessage();
            return false;
        }

        // The target may have changed since it was checked: never rename over anything but a file.
        error = refusalFor (target);

        if (error.isNotEmpty())
            return false;

        if (std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        {
            error = "cannot move the result to " + target.getFullPathName() + ": " + juce::String (std::strerror (errno));
            return false;
        }

        committed = true;
        return true;
    }
}
