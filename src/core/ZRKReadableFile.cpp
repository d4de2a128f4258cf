/*
 * Opens a path in two checked steps, stat before the open and fstat after it, and keeps either a
 * usable descriptor or the reason for the refusal. The contents are then read whole in 64 KiB
 * steps or handed on as a stream. One object owns the descriptor at a time and closes it in its
 * destructor. Failures are returned as text.
 */
#include "core/ZRKReadableFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ZRKFileKind.h"
#include "core/ZRKThreadPoolJobBase.h"
#include "core/ZRKUtf8Text.h"

namespace
{
    /** How much one read takes before the job's stop flag is looked at again. */
    constexpr size_t readableFileStepBytes = 64 * 1024;
}

ZRKReadableFile::Stream::Stream (int openDescriptor, juce::int64 totalLength) : descriptor (openDescriptor), length (totalLength) {}

ZRKReadableFile::Stream::~Stream()
{
    ::close (descriptor);
}

bool ZRKReadableFile::Stream::setPosition (juce::int64 newPosition)
{
    // A failed seek leaves the recorded position unchanged.
    if (::lseek (descriptor, static_cast<off_t> (newPosition), SEEK_SET) < 0)
        return false;

    position = newPosition;
    return true;
}

int ZRKReadableFile::Stream::read (void* destBuffer, int maxBytesToRead)
{
    // After one failure the stream stays ended, so the first cause is not overwritten.
    if (readProblem.isNotEmpty())
        return 0;

    for (;;)
    {
        // A negative count becomes 0; cast directly to size_t it would be an enormous length.
        const auto got = ::read (descriptor, destBuffer, static_cast<size_t> (juce::jmax (0, maxBytesToRead)));

        // A signal interrupted the call before any data arrived, so the read is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
        {
            readProblem = "could not be read at byte " + juce::String (position) + ": " + juce::String (std::strerror (errno));
            return 0;
        }

        position += got;
        return static_cast<int> (got);
    }
}

ZRKReadableFile::ZRKReadableFile (const juce::File& file) : path (file.getFullPathName())
{
    struct stat info {};

    if (::stat (path.toRawUTF8(), &info) != 0)
    {
        errorNumber = errno;
        return;
    }

    if (! S_ISREG (info.st_mode))
    {
        kind = ZRKFileKind::describe (info.st_mode);
        return;
    }

    const auto opened = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

    if (opened < 0)
    {
        errorNumber = errno;
        return;
    }

    if (::fstat (opened, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        // If fstat itself failed, info still has the regular mode from stat and errno is the
        // cause. If it succeeded on another kind of file, there is no system error to keep. errno
        // is saved before close can change it.
        errorNumber = S_ISREG (info.st_mode) ? errno : 0;
        kind = ZRKFileKind::describe (info.st_mode);
        ::close (opened);
        return;
    }

    // Reads of a regular file never wait anyway; the flag only had to keep the open from waiting.
    ::fcntl (opened, F_SETFL, ::fcntl (opened, F_GETFL) & ~O_NONBLOCK);
    // Assigned only after all checks, because isOpen tests nothing else.
    descriptor = opened;
    size = static_cast<juce::int64> (info.st_size);
}

ZRKReadableFile::~ZRKReadableFile()
{
    // Negative after a refusal or after takeInputStream, when there is nothing to close.
    if (descriptor >= 0)
        ::close (descriptor);
}

juce::String ZRKReadableFile::describeRefusal (const juce::String& whatItIs) const
{
    if (isOpen())
        return {};

    if (kind != nullptr)
        return path + " is " + juce::String (kind) + ", not a regular file: the " + whatItIs + " must be one";

    return errorNumber == ENOENT ? "no " + whatItIs + " at " + path
                                 : "cannot read " + path + ": " + juce::String (std::strerror (errorNumber));
}

// Reads from the descriptor's current offset, so a second call finds the end and returns no bytes.
bool ZRKReadableFile::readAll (juce::MemoryBlock& bytes, juce::int64 maxBytes, juce::String& problem)
{
    if (! isOpen())
    {
        problem = describeRefusal ("file");
        return false;
    }

    bytes.reset();
    juce::MemoryOutputStream out (bytes, false);
    juce::HeapBlock<char> step (readableFileStepBytes);

    for (;;)
    {
        if (ZRKThreadPoolJobBase::isStopRequestedOnThisThread())
        {
            problem = "was not read: its job was asked to stop";
            return false;
        }

        const auto got = ::read (descriptor, step.get(), readableFileStepBytes);

        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
        {
            problem = "could not be read: " + juce::String (std::strerror (errno));
            return false;
        }

        if (got == 0)
            break;

        // Counts bytes actually read, so a file that grows after opening is still caught. With a
        // limit of 100000, a first step of 65536 passes and a second of 34465 is refused at
        // 100001; exactly 100000 is accepted.
        if (static_cast<juce::int64> (out.getDataSize()) + got > maxBytes)
        {
            problem = "is larger than " + juce::String (maxBytes) + " bytes";
            return false;
        }

        out.write (step.get(), static_cast<size_t> (got));
    }

    // Trims the block to the bytes written, since the stream allocates ahead.
    out.flush();
    return true;
}

std::unique_ptr<ZRKReadableFile::Stream> ZRKReadableFile::takeInputStream()
{
    if (! isOpen())
        return nullptr;

    auto stream = std::make_unique<Stream> (descriptor, size);
    // Ownership moves to the stream; otherwise both destructors would close the same descriptor
    // number.
    descriptor = -1;
    return stream;
}

std::optional<juce::String> ZRKReadableFile::readText (const juce::File& file, juce::int64 maxBytes, juce::String& problem)
{
    ZRKReadableFile readable (file);
    juce::MemoryBlock bytes;

    if (! readable.readAll (bytes, maxBytes, problem))
        return std::nullopt;

    return ZRKUtf8Text::decode (bytes.getData(), bytes.getSize(), problem);
}
