#pragma once

#include <optional>
#include <string>
#include <vector>

#include <juce_core/juce_core.h>

class ZRKLogger;

/**
    A short-lived log builder: collects entries of text and numbers at a level and hands each
    finished entry to the logger when flushed or destroyed. Two entries begun one after the other
    at the same level become one record.
*/
class ZRKLogStream
{
public:
    /** A stream on the logger (not owned); with no logger the entries go nowhere. */
    explicit ZRKLogStream (ZRKLogger* target) noexcept : logger (target) {}
    ZRKLogStream (ZRKLogStream&&) noexcept = default;

    /** Writes the pending entries. */
    ~ZRKLogStream();

    /** Starts an entry at the level, unless the last entry has that level, which then continues. */
    ZRKLogStream& beginEntry (int level);

    /**
        These append to the last entry. Without one, an entry is begun first at the level of the
        last flushed entry, or at ERROR when nothing has been flushed yet.
    */
    ZRKLogStream& appendText (const char* text);
    ZRKLogStream& appendStdString (const std::string& text);
    ZRKLogStream& appendInt (int value);
    ZRKLogStream& appendString (const juce::String& text);

    /** Hands every entry, in order, to the logger as one record each; the stream stays usable. */
    void flush();

private:
    struct Entry
    {
        int level;
        juce::String text;
    };

    Entry& currentEntry();

    ZRKLogger* logger;
    std::vector<Entry> entries;
    std::optional<int> defaultLevel;

    JUCE_DECLARE_NON_COPYABLE (ZRKLogStream)
};
