/*
 * Turns a message into log lines by splitting it at line feeds and putting a header before each
 * piece, sending the bytes to whichever Output the caller passes. write does this work, and format
 * runs it on a StringOutput and hands back the collected text. Dates come from integer arithmetic
 * and numbers from small stack arrays, so memory is allocated only where StringOutput grows its
 * string.
 */
#include "core/ZRKLogRecord.h"

#include <cstring>

namespace
{
    constexpr std::int64_t millisecondsPerDay = 86400000;
    constexpr int logRecordMillisecondsPerSecond = 1000;

    bool isWhiteSpace (char c) noexcept
    {
        return c == ' ' || (c >= '\t' && c <= '\r');
    }

    void writeHeader (ZRKLogRecord::Output& output, const ZRKLogRecord::Time& utc, const char* tag, int level) noexcept
    {
        // "[%04d-%02d-%02dT%02d:%02d:%06.03fZ]": the seconds field holds two digits, a point and the milliseconds.
        output.appendChar ('[');
        output.appendDecimal (static_cast<std::uint64_t> (utc.year), 4);
        output.appendChar ('-');
        output.appendDecimal (static_cast<std::uint64_t> (utc.month), 2);
        output.appendChar ('-');
        output.appendDecimal (static_cast<std::uint64_t> (utc.day), 2);
        output.appendChar ('T');
        output.appendDecimal (static_cast<std::uint64_t> (utc.hours), 2);
        output.appendChar (':');
        output.appendDecimal (static_cast<std::uint64_t> (utc.minutes), 2);
        output.appendChar (':');
        output.appendDecimal (static_cast<std::uint64_t> (utc.seconds), 2);
        output.appendChar ('.');
        output.appendDecimal (static_cast<std::uint64_t> (utc.milliseconds), 3);
        output.append ("Z]");

        if (tag != nullptr)
        {
            output.appendChar ('[');
            output.append (tag, std::strlen (tag));
            output.appendChar (']');
        }

        output.appendChar ('[');
        output.append (ZRKLogRecord::getLevelText (level));
        output.appendChar (']');
    }
}

ZRKLogRecord::Time ZRKLogRecord::Time::fromMillisecondsSinceEpoch (std::int64_t millisecondsSinceEpoch) noexcept
{
    auto days = millisecondsSinceEpoch / millisecondsPerDay;
    auto msOfDay = millisecondsSinceEpoch % millisecondsPerDay;

    // Division rounds towards zero, so a time before 1970 leaves a negative remainder: -1 ms gives
    // day 0 and -1, corrected here to day -1 and 86399999, the last millisecond of 1969-12-31.
    if (msOfDay < 0)
    {
        msOfDay += millisecondsPerDay;
        --days;
    }

    // Civil date from a day count (H. Hinnant, "chrono-Compatible Low-Level Date Algorithms"):
    // eras of 400 years (146097 days) counted from 0000-03-01, which lies 719468 days before 1970-01-01.
    const auto z = days + 719468;
    // Taking off 146096 first makes the division round down for a negative z: -1 gives era -1 and
    // dayOfEra 146096, so dayOfEra stays within 0 to 146096.
    const auto era = (z >= 0 ? z : z - 146096) / 146097;
    const auto dayOfEra = z - era * 146097;
    // The corrections take out the leap days passed so far, so that dividing by 365 is exact even
    // on the era's last day: (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const auto yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const auto dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Counting months from March puts the leap day at the year's end, where it shifts no other
    // month. For 1970-01-01, dayOfYear is 306, monthFromMarch (1530 + 2) / 153 = 10, and so month
    // 1 and day 306 - 306 + 1 = 1.
    const auto monthFromMarch = (5 * dayOfYear + 2) / 153;
    const auto month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;

    Time time;
    time.day = static_cast<int> (dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    time.month = static_cast<int> (month);
    // January and February still belong to the March-based year before, so they need one more: 369
    // + 4 * 400 + 1 = 1970.
    time.year = static_cast<int> (yearOfEra + era * 400 + (month <= 2 ? 1 : 0));

    const auto seconds = static_cast<int> (msOfDay / logRecordMillisecondsPerSecond);
    time.hours = seconds / 3600;
    time.minutes = (seconds / 60) % 60;
    time.seconds = seconds % 60;
    time.milliseconds = static_cast<int> (msOfDay % logRecordMillisecondsPerSecond);
    return time;
}

void ZRKLogRecord::Output::appendDecimal (std::uint64_t value, int minimumDigits) noexcept
{
    char digits[24];
    int count = 0;

    // Digits come out lowest first and are sent backwards below: 7 with three digits is stored as
    // 7, 0, 0 and sent as 007. The body runs once even for zero, which gives "0".
    do
    {
        digits[count++] = static_cast<char> ('0' + value % 10);
        value /= 10;
    }
    while (value != 0 && count < static_cast<int> (sizeof (digits)));

    while (count < minimumDigits && count < static_cast<int> (sizeof (digits)))
        digits[count++] = '0';

    while (count > 0)
        appendChar (digits[--count]);
}

void ZRKLogRecord::Output::appendHex (std::uint64_t value) noexcept
{
    constexpr int bitsPerDigit = 4;
    char digits[16];
    int count = 0;

    // Needs no bound on count, as 64 bits at four bits a digit fill the 16 places at most.
    do
    {
        digits[count++] = "0123456789abcdef"[value & 0xf];
        value >>= bitsPerDigit;
    }
    while (value != 0);

    while (count > 0)
        appendChar (digits[--count]);
}

void ZRKLogRecord::FixedOutput::append (const char* bytes, std::size_t numBytes) noexcept
{
    // Comparing with the room left, not with size + numBytes, cannot overflow, and size never
    // passes capacity. With 3 bytes left, "hello" is cut to "hel".
    const auto numToCopy = numBytes < capacity - size ? numBytes : capacity - size;
    std::memcpy (data + size, bytes, numToCopy);
    size += numToCopy;
}

void ZRKLogRecord::StringOutput::append (const char* bytes, std::size_t numBytes) noexcept
{
    // The method is noexcept, so an exception that left it would end the process.
    try
    {
        text.append (bytes, numBytes);
    }
    catch (...)
    {
        // Out of memory: the rest of the record is lost, like a record the file refuses.
    }
}

const char* ZRKLogRecord::getLevelText (int level) noexcept
{
    static const char* const texts[] { "TRACE", "DEBUG", "INFO ", "WARN ", "ERROR" };
    return level >= 0 && level < static_cast<int> (std::size (texts)) ? texts[level] : "INVLD";
}

void ZRKLogRecord::write (Output& output, std::string_view text, const Time& utc, const char* tag, int level) noexcept
{
    std::size_t lineStart = 0;

    for (bool first = true;; first = false)
    {
        const auto lineEnd = text.find ('\n', lineStart);
        const auto isLastLine = lineEnd == std::string_view::npos;
        auto line = text.substr (lineStart, isLastLine ? std::string_view::npos : lineEnd - lineStart);

        // An inner line loses just one '\r', while the last loses all its trailing white space: "a
        // \r\nb " gives "a " and "b".
        if (isLastLine)
            while (! line.empty() && isWhiteSpace (line.back()))
                line.remove_suffix (1);
        else if (! line.empty() && line.back() == '\r')
            line.remove_suffix (1);

        if (! first)
            output.appendChar ('\n');

        writeHeader (output, utc, tag, level);

        // Inner lines keep their space even when empty; only the record's end is trimmed.
        if (! isLastLine || ! line.empty())
        {
            output.appendChar (' ');
            output.append (line);
        }

        if (isLastLine)
            return;

        // After a final '\n' this equals the text's size, which substr accepts, so the next pass
        // writes a last line of header alone.
        lineStart = lineEnd + 1;
    }
}

std::string ZRKLogRecord::format (std::string_view text, const Time& utc, const char* tag, int level)
{
    StringOutput output;
    write (output, text, utc, tag, level);
    return std::move (output.text);
}
