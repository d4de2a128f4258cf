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
    explicit ZRKLogStream (ZRKLogger* target) noexcept : logger (target) {}
    ZRKLogStream (ZRKLogStream&&) noexcept = default;
    ~ZRKLogStream();

    ZRKLogStream& beginEntry (int level);
    ZRKLogStream& appendText (const char* text);
    ZRKLogStream& appendStdString (const std::string& text);
    ZRKLogStream& appendInt (int value);
    ZRKLogStream& appendString (const juce::String& text);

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
