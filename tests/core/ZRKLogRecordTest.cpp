#include <ctime>

#include <gtest/gtest.h>

#include "core/ZRKLogRecord.h"

namespace
{
    const ZRKLogRecord::Time someTime { 2026, 12, 16, 19, 27, 41, 123 };
}

TEST (ZRKLogRecord, FormatsEveryLineWithTheHeaderAndOneSpace)
{
    const std::string tagged = "[2026-12-16T19:27:41.123Z][a1b2c3d4]";
    const std::string untagged = "[2026-12-16T19:27:41.123Z]";

    struct Case
    {
        const char* text;
        const char* tag;
        int level;
        std::string expected;
    };

    const Case cases[] {
        { "hello", "a1b2c3d4", 2, tagged + "[INFO ] hello" },
        { "first\r\nsecond", "a1b2c3d4", 3, tagged + "[WARN ] first\n" + tagged + "[WARN ] second" },
        { "", "a1b2c3d4", 4, tagged + "[ERROR]" },
        { "x", nullptr, 0, untagged + "[TRACE] x" },
        { "x", nullptr, 1, untagged + "[DEBUG] x" },
        { "x", nullptr, 5, untagged + "[INVLD] x" },
        { "x", nullptr, -1, untagged + "[INVLD] x" },
        // A text ending in a line break leaves a last line of the header alone (as the banners do).
        { "rule\n", nullptr, 2, untagged + "[INFO ] rule\n" + untagged + "[INFO ]" },
        // Empty inner lines keep their space; only the end of the record is trimmed.
        { "a\n\nb  \t", nullptr, 2, untagged + "[INFO ] a\n" + untagged + "[INFO ] \n" + untagged + "[INFO ] b" },
        { "a\rb", nullptr, 2, untagged + "[INFO ] a\rb" },
        { "  \r\n", nullptr, 2, untagged + "[INFO ]   \n" + untagged + "[INFO ]" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (ZRKLogRecord::format (c.text, someTime, c.tag, c.level), c.expected);
    }

    EXPECT_EQ (ZRKLogRecord::format ("x", { 2027, 1, 2, 3, 4, 5, 6 }, nullptr, 2), "[2027-01-02T03:04:05.006Z][INFO ] x");
}

TEST (ZRKLogRecord, BreaksEpochMillisecondsIntoTheSameUtcFieldsAsTheCLibrary)
{
    const std::int64_t instants[] {
        0,                     // the epoch
        951782400000 - 1,      // the last millisecond of 2000-02-28
        951868799999,          // 2000-02-29T23:59:59.999, a leap day of a century year
        1709251199999,         // 2024-02-29T23:59:59.999
        1798140461123,         // 2026-12-24
        4107542400000,         // 2100-03-01, after a century year without a leap day
        -1,                    // the millisecond before the epoch
    };

    for (const auto ms : instants)
    {
        SCOPED_TRACE (ms);
        const auto seconds = static_cast<std::time_t> (ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
        std::tm expected {};
        gmtime_r (&seconds, &expected);

        const auto time = ZRKLogRecord::Time::fromMillisecondsSinceEpoch (ms);
        EXPECT_EQ (time.year, expected.tm_year + 1900);
        EXPECT_EQ (time.month, expected.tm_mon + 1);
        EXPECT_EQ (time.day, expected.tm_mday);
        EXPECT_EQ (time.hours, expected.tm_hour);
        EXPECT_EQ (time.minutes, expected.tm_min);
        EXPECT_EQ (time.seconds, expected.tm_sec);
        EXPECT_EQ (time.milliseconds, static_cast<int> (ms - static_cast<std::int64_t> (seconds) * 1000));
    }
}
