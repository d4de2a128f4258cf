#pragma once

#include <juce_core/juce_core.h>

/**
    An output stream straight onto an open file descriptor that remembers the first failed
    write, seek, sync or close. A short write is continued until every byte is written or the
    system refuses one (a full disk, a file-size limit), so nothing is lost without a trace.
    Nothing is buffered: flush has nothing to do, and close syncs the file to disk.
*/
class ZRKCheckedFileStream : public juce::OutputStream
{
public:
    /** Takes over the descriptor, positioned at its start. */
    explicit ZRKCheckedFileStream (int fileDescriptor);

    /** Closes the descriptor if close was not called, without syncing. */
    ~ZRKCheckedFileStream() override;

    void flush() override {}
    bool setPosition (juce::int64 newPosition) override;
    juce::int64 getPosition() override { return position; }
    bool write (const void* data, size_t numBytes) override;

    /** The first failure so far, or ok. */
    juce::Result getStatus() const { return status; }

    /** Syncs the file to disk (unless told not to, for an append that need not survive a power cut) and
        closes it; the first failure of any step since the start, or ok. */
    juce::Result close (bool syncToDisk = true);

private:
    void _fail (const char* step);

    int descriptor;
    juce::int64 position = 0;
    juce::Result status = juce::Result::ok();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKCheckedFileStream)
};
