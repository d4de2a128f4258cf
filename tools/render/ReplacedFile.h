#pragma once

#include <memory>

#include <juce_core/juce_core.h>

#include "CheckedFileStream.h"

namespace vrex::render
{
    /**
        Writes a file through a temporary beside it. The temporary counts as written only when
        every write, the sync to disk and the close succeeded (finish); only then may it be renamed
        over the target (replace), keeping the replaced file's permission bits, and its owner and
        group as far as the user may set them. A temporary that is never replaced is removed, also
        when SIGINT or SIGTERM ends the tool. Refuses a target that exists and is not a regular file
        (a folder, a device, a pipe, a link).
    */
    class ReplacedFile
    {
    public:
        ReplacedFile() = default;

        /** Removes the temporary unless it was renamed into place. */
        ~ReplacedFile();

        /** Checks the target and creates the temporary; false with the reason on failure. */
        bool open (const juce::File& target, juce::String& error);

        /** The temporary's stream, valid between a successful open and finish. */
        juce::OutputStream& getStream() { return *stream; }

        /** The result of the writes so far. */
        juce::Result getWriteStatus() const { return stream != nullptr ? stream->getStatus() : juce::Result::ok(); }

        /** Checks every write, syncs the temporary to disk and closes it; false with the reason on any failure. */
        bool finish (juce::String& error);

        /** Renames the finished temporary over the target; false with the reason on failure. */
        bool replace (juce::String& error);

        /** Why the target may not be replaced, empty when it may: it is missing or a regular file. */
        static juce::String refusalFor (const juce::File& target);

    private:
        bool _takeOverAttributes (int descriptor, juce::String& error) const;
        void _removeTemporary();

        juce::File target, temporary;
        std::unique_ptr<CheckedFileStream> stream;
        int cleanupSlot = -1;

        JUCE_DECLARE_NON_COPYABLE (ReplacedFile)
    };
}
