/*
 * Gathers text into entries and passes them to the logger on flush, which the destructor also
 * runs. Every append goes through currentEntry, so there is an entry to append to.
 */
#include "core/ZRKLogStream.h"

#include "core/ZRKLogger.h"

ZRKLogStream::~ZRKLogStream()
{
    flush();
}

ZRKLogStream& ZRKLogStream::beginEntry (int level)
{
    if (entries.empty() || entries.back().level != level)
        entries.push_back ({ level, {} });

    return *this;
}

ZRKLogStream::Entry& ZRKLogStream::currentEntry()
{
    if (entries.empty())
        beginEntry (defaultLevel.value_or (ZRKLogger::error));

    return entries.back();
}

ZRKLogStream& ZRKLogStream::appendText (const char* text)
{
    currentEntry().text << (text != nullptr ? text : "");
    return *this;
}

ZRKLogStream& ZRKLogStream::appendStdString (const std::string& text)
{
    currentEntry().text << juce::String (text);
    return *this;
}

ZRKLogStream& ZRKLogStream::appendInt (int value)
{
    currentEntry().text << value;
    return *this;
}

ZRKLogStream& ZRKLogStream::appendString (const juce::String& text)
{
    currentEntry().text << text;
    return *this;
}

void ZRKLogStream::flush()
{
    if (entries.empty())
        return;

    // Saved before the entries are cleared: after a flushed WARN entry, a bare append begins
    // another at WARN.
    defaultLevel = entries.back().level;

    if (logger != nullptr)
        for (const auto& entry : entries)
            logger->write (entry.text, entry.level);

    entries.clear();
}
