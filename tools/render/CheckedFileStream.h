#pragma once

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /**
        An output stream straight onto an open file descriptor that remembers the first failed
        write, seek, sync or close. A short write is continued until every byte is written or the
        system refuses one (a full disk, a file-size limit), so nothing is lost without a trace.
        Nothing is buffered: flush has nothing to do, and close syncs the file to disk.
    */
    class CheckedFileStream : public juce::OutputStream
    {
    public:
        /** Takes over the descriptor, positioned at its start. */
        explicit CheckedFileStream (int fileDescriptor);

        /** Closes the descriptor if close was not called, without syncing. */
        ~CheckedFileStream() override;

        void flush() override {}
        bool setPosition (juce::int64 newPosition) override;
        juce::int64 getPosition() override { return position; }
        bool write (const void* data, size_t numBytes) override;

        /** The first failure so far, or ok. */
        juce::Result getStatus() const { return status; }

        /** Syncs the file to disk and closes it; the first failure of any step since the start, or ok. */
        juce::Result close();

    private:
        void _fail (const char* step);

        int descriptor;
        juce::int64 position = 0;
        juce::Result status = juce::Result::ok();

        JUCE_DECLARE_NON_COPYABLE (CheckedFileStream)
    };
}
