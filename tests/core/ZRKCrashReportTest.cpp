/*
 * Checks the text of a crash report by formatting hand-filled details and comparing the resulting
 * lines, so no test needs a real crash. Each formatting test starts from makeDetails, changes the
 * fields it is about and passes them to reportLines, which checks the header of each line and
 * hands back what follows it. Positions are fixed: three banner lines come first, then the time at
 * index 3 and the exception at index 4. The signal test stands apart and calls the mapping from
 * signals to exception codes directly.
 */
#include <csignal>

#include <gtest/gtest.h>

#include "core/ZRKCrashReport.h"

namespace
{
    const std::string header = "[2026-12-16T19:27:41.123Z][ERROR]";
    const std::string rule = "=============================================================";

    ZRKCrashReport::Details makeDetails()
    {
        ZRKCrashReport::Details details;
        // The two clocks differ by an hour, so a mix-up shows: the headers carry the UTC time
        // 19:27:41.123, the time line the local 20:27:41 as 8:27:41pm.
        details.utcTime = { 2026, 12, 16, 19, 27, 41, 123 };
        details.localTime = { 2026, 12, 16, 20, 27, 41, 123 };
        return details;
    }

    /** The report's lines, headers checked and removed. */
    std::vector<std::string> reportLines (const ZRKCrashReport::Details& details)
    {
        const auto report = ZRKCrashReport::format (details);
        std::vector<std::string> lines;
        std::size_t start = 0;

        for (;;)
        {
            const auto end = report.find ('\n', start);
            // The last line has no line end after it. A report that ended in one would give an
            // extra empty line here, which fails the header check.
            const auto line = report.substr (start, end == std::string::npos ? std::string::npos : end - start);
            EXPECT_EQ (line.substr (0, header.size()), header);
            // std::min keeps a line shorter than the header from making substr throw; it gives an
            // empty string instead, after the check above has failed.
            lines.push_back (line.substr (std::min (line.size(), header.size())));

            if (end == std::string::npos)
                return lines;

            start = end + 1;
        }
    }
}

TEST (ZRKCrashReport, IsOneErrorRecordWithBannerTimeExceptionAndSymbolisedFrames)
{
    const ZRKCrashReport::Frame frames[] {
        { 0, "Vrex.so", "_ZN15ZRKCrashHandler11writeReportEPK9siginfo_t", 0x1f },
        { 1, "Vrex.so", nullptr, 0 },  // no symbol: left out, so the numbering has a gap
        { 2, nullptr, "abort", 0 },
    };

    auto details = makeDetails();
    details.hasExceptionRecord = true;
    details.exceptionCode = ZRKCrashReport::accessViolation;
    details.frames = frames;
    details.numFrames = 3;

    const std::vector<std::string> expected {
        " " + rule,
        " ====================       CRASH        =====================",
        " " + rule,
        " Time: 16 Dec 2026 8:27:41pm",
        " Exception: 0xc0000005 (ACCESS_VIOLATION)",
        " 0: Vrex.so: _ZN15ZRKCrashHandler11writeReportEPK9siginfo_t + 0x1f",
        " 2: abort + 0x0",
        " ",
        " " + rule,
    };

    EXPECT_EQ (reportLines (details), expected);
}

TEST (ZRKCrashReport, NamesKnownCodesAndShowsOthersAsUnknown)
{
    struct Case
    {
        bool hasRecord;
        std::uint32_t code;
        std::string expected;
    };

    const Case cases[] {
        { true, 0x80000002, " Exception: 0x80000002 (DATATYPE_MISALIGNMENT)" },
        { true, 0xC0000005, " Exception: 0xc0000005 (ACCESS_VIOLATION)" },
        { true, 0xC0000006, " Exception: 0xc0000006 (IN_PAGE_ERROR)" },
        { true, 0xC000001D, " Exception: 0xc000001d (ILLEGAL_INSTRUCTION)" },
        { true, 0xC0000094, " Exception: 0xc0000094 (INT_DIVIDE_BY_ZERO)" },
        { true, 0xC00000FD, " Exception: 0xc00000fd (STACK_OVERFLOW)" },
        { true, 0xE06D7363, " Exception: 0xe06d7363 (UNKNOWN (0xe06d7363))" },
        { true, 0x5, " Exception: 0x5 (UNKNOWN (0x5))" },
        { false, 0, " Exception: unknown (EXCEPTION_POINTERS was null)" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        auto details = makeDetails();
        details.hasExceptionRecord = c.hasRecord;
        details.exceptionCode = c.code;

        const auto lines = reportLines (details);
        // Ends the test before index 4 is read from a report that is too short.
        ASSERT_GE (lines.size(), 5u);
        EXPECT_EQ (lines[4], c.expected);
    }
}

TEST (ZRKCrashReport, ShowsTheLocalTimeOnATwelveHourClock)
{
    struct Case
    {
        ZRKLogRecord::Time time;
        std::string expected;
    };

    // Hours 0 and 12 both show as 12, told apart by am and pm, and 23 shows as 23 - 12 = 11. The
    // day has no leading zero, minutes and seconds do, and 999 ms are dropped, not rounded up.
    const Case cases[] {
        { { 2026, 1, 5, 0, 5, 9, 0 }, " Time: 5 Jan 2026 12:05:09am" },
        { { 2026, 7, 31, 11, 59, 59, 999 }, " Time: 31 Jul 2026 11:59:59am" },
        { { 2026, 12, 16, 12, 0, 0, 0 }, " Time: 16 Dec 2026 12:00:00pm" },
        { { 2026, 12, 16, 23, 10, 30, 0 }, " Time: 16 Dec 2026 11:10:30pm" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        auto details = makeDetails();
        details.localTime = c.time;
        EXPECT_EQ (reportLines (details)[3], c.expected);
    }
}

TEST (ZRKCrashReport, MapsFatalSignalsOntoExceptionCodes)
{
    struct Case
    {
        int signalNumber, signalCode;
        std::uint32_t expected;
    };

    // SIGBUS needs the signal code as well as the number: a misaligned address gives 0x80000002, a
    // nonexistent one 0xC0000006.
    const Case cases[] {
        { SIGSEGV, SEGV_MAPERR, 0xC0000005 },
        { SIGILL, ILL_ILLOPC, 0xC000001D },
        { SIGFPE, FPE_INTDIV, 0xC0000094 },
        { SIGBUS, BUS_ADRALN, 0x80000002 },
        { SIGBUS, BUS_ADRERR, 0xC0000006 },
        { SIGABRT, SI_TKILL, 0x40000015 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.signalNumber);
        EXPECT_EQ (ZRKCrashReport::getExceptionCodeForSignal (c.signalNumber, c.signalCode), c.expected);
    }
}
