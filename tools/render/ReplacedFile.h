#pragma once

#include <memory>

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /**
        Writes a file through a temporary beside it and renames it into place only after the whole
        write was flushed to disk and checked, so a failed run leaves the target as it was. Refuses
        a target that exists and is not a regular file (a folder, a device, a pipe, a link).
    */
    class ReplacedFile
    {
    public:
        ReplacedFile() = default;

        /** Removes the temporary unless it was committed. */
        ~ReplacedFile();

        /** Checks the target and creates the temporary; false with the reason on failure. */
        bool open (const juce::File& target, juce::String& error);

        /** The temporary's stream, valid between a successful open and commit. */
        juce::OutputStream& getStream() { return *stream; }

        /** The result of the writes so far. */
        juce::Result getWriteStatus() const { return stream != nullptr ? stream->getStatus() : juce::Result::ok(); }

        /** Flushes to disk, checks every write, closes and renames over the target. */
        bool commit (juce::String& error);

        /** Why the target may not be replaced, empty when it may: it is missing or a regular file. */
        static juce::String refusalFor (const juce::File& target);

    private:
        juce::File target, temporary;
        std::unique_ptr<juce::FileOutputStream> stream;
        bool committed = false;

        JUCE_DECLARE_NON_COPYABLE (ReplacedFile)
    };
}
