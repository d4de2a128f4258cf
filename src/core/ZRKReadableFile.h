#pragma once

#include <memory>
#include <optional>

#include <juce_core/juce_core.h>

/**
    A file opened for reading, then checked through what was opened: the one way the product and
    its tools open a file they did not make themselves.

    The path is opened without blocking, so a named pipe or a device opens at once instead of
    waiting for a writer, and the open descriptor is checked with fstat: anything but a regular
    file is refused. A check of the path before the open could be answered by a regular file that
    is swapped for a pipe before the open; the descriptor cannot change what it names. A path
    that names something other than a regular file is refused before it is opened at all, so a
    device is not opened for nothing. Links are followed: presets and audio are often linked in.
*/
class ZRKReadableFile
{
public:
    explicit ZRKReadableFile (const juce::File& file);
    ~ZRKReadableFile();

    /** True when the file is open and is a regular file. */
    bool isOpen() const noexcept { return descriptor >= 0; }

    /**
        Why the file cannot be read, naming it as whatItIs in a sentence of its own: "no state
        file at /p", "cannot read /p: Permission denied", "/p is a pipe (FIFO), not a regular
        file: the state file must be one". Empty when it is open.
    */
    juce::String describeRefusal (const juce::String& whatItIs) const;

    /** The size the open file has, in bytes; 0 when it is not open. */
    juce::int64 getSize() const noexcept { return size; }

    /**
        Reads the whole file into bytes, in steps that end at a stop request of the thread's job.
        False, with the reason, when the file is not open (describeRefusal), holds more than
        maxBytes ("is larger than N bytes"), a read fails or the job is asked to stop.
    */
    bool readAll (juce::MemoryBlock& bytes, juce::int64 maxBytes, juce::String& problem);

    /**
        A stream over an open file, which it closes. The framework's streams have no way to tell a
        failed read from the end of the data, so a read that fails ends the stream and keeps its
        cause: whoever reads through it asks getReadProblem once done, and a file cut short by an
        I/O error is never taken for a short file.
    */
    class Stream : public juce::InputStream
    {
    public:
        Stream (int openDescriptor, juce::int64 totalLength);
        ~Stream() override;

        juce::int64 getTotalLength() override { return length; }
        bool isExhausted() override { return position >= length || readProblem.isNotEmpty(); }
        juce::int64 getPosition() override { return position; }
        bool setPosition (juce::int64 newPosition) override;
        int read (void* destBuffer, int maxBytesToRead) override;

        /** Why a read failed, in words that follow the file's name ("could not be read at byte 4096: Input/output error"); empty while none has. */
        const juce::String& getReadProblem() const noexcept { return readProblem; }

    private:
        const int descriptor;
        const juce::int64 length;
        juce::int64 position = 0;
        juce::String readProblem;

        JUCE_DECLARE_NON_COPYABLE (Stream)
    };

    /** A stream over the open file that takes it over (this object is closed afterwards); null when it is not open. */
    std::unique_ptr<Stream> takeInputStream();

    /** The file's text, which must be UTF-8 (ZRKUtf8Text::decode), or nothing with the reason (readAll, or why it is not such text). */
    static std::optional<juce::String> readText (const juce::File& file, juce::int64 maxBytes, juce::String& problem);

private:
    juce::String path;
    int descriptor = -1;
    int errorNumber = 0;
    const char* kind = nullptr;
    juce::int64 size = 0;

    JUCE_DECLARE_NON_COPYABLE (ZRKReadableFile)
};
