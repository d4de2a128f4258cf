/*
 * Builds the text of a crash report and wraps it as one log record. The banner, local time,
 * exception and stack frames are first gathered in the caller's scratch output, then handed to
 * ZRKLogRecord::write in one piece with the UTC time. The signal handler takes this path with
 * static buffers, while format runs it with heap memory to get a string.
 */
#include "core/ZRKCrashReport.h"

#include <csignal>
#include <cstring>
#include <vector>

namespace
{
    constexpr const char* ruleLine = "=============================================================";
    constexpr const char* crashLine = "====================       CRASH        =====================";
    constexpr int hoursPerHalfDay = 12;

    // Measures the text with strlen, so null must not reach it; callers check optional names
    // first.
    void appendText (ZRKLogRecord::Output& output, const char* text) noexcept
    {
        output.append (text, std::strlen (text));
    }

    /** The framework's 12-hour text form: "16 Dec 2026 7:27:41pm". */
    void appendLocalTime (ZRKLogRecord::Output& output, const ZRKLogRecord::Time& time) noexcept
    {
        static const char* const monthNames[] { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
        // A month outside 1 to 12 falls back to the first name, which keeps the index inside the
        // table.
        const auto monthIndex = time.month >= 1 && time.month <= 12 ? time.month - 1 : 0;
        // Hours 0 and 12 both show as 12, and 19 shows as 7; the am or pm at the end tells them
        // apart.
        const auto hours12 = time.hours % hoursPerHalfDay == 0 ? hoursPerHalfDay : time.hours % hoursPerHalfDay;

        output.appendDecimal (static_cast<std::uint64_t> (time.day));
        output.appendChar (' ');
        appendText (output, monthNames[monthIndex]);
        output.appendChar (' ');
        output.appendDecimal (static_cast<std::uint64_t> (time.year));
        output.appendChar (' ');
        output.appendDecimal (static_cast<std::uint64_t> (hours12));
        output.appendChar (':');
        output.appendDecimal (static_cast<std::uint64_t> (time.minutes), 2);
        output.appendChar (':');
        output.appendDecimal (static_cast<std::uint64_t> (time.seconds), 2);
        appendText (output, time.hours >= hoursPerHalfDay ? "pm" : "am");
    }

    void appendException (ZRKLogRecord::Output& output, const ZRKCrashReport::Details& details) noexcept
    {
        if (! details.hasExceptionRecord)
        {
            appendText (output, "Exception: unknown (EXCEPTION_POINTERS was null)\n");
            return;
        }

        appendText (output, "Exception: 0x");
        output.appendHex (details.exceptionCode);
        appendText (output, " (");

        // Codes without a name, such as fatalAppExit, take the other branch, which repeats the
        // number inside its own pair of parentheses.
        if (const auto* name = ZRKCrashReport::getExceptionName (details.exceptionCode))
        {
            appendText (output, name);
        }
        else
        {
            appendText (output, "UNKNOWN (0x");
            output.appendHex (details.exceptionCode);
            output.appendChar (')');
        }

        appendText (output, ")\n");
    }

    void appendFrames (ZRKLogRecord::Output& output, const ZRKCrashReport::Details& details) noexcept
    {
        for (int i = 0; i < details.numFrames; ++i)
        {
            const auto& frame = details.frames[i];

            // Skipped frames leave gaps in the printed numbers, because each line shows the index
            // from the captured stack: with frame 1 unnamed, 0 is followed by 2.
            if (frame.symbol == nullptr)
                continue;

            output.appendDecimal (static_cast<std::uint64_t> (frame.index));
            appendText (output, ": ");

            if (frame.module != nullptr)
            {
                appendText (output, frame.module);
                appendText (output, ": ");
            }

            // The cut bounds the report's size: 128 frames of 255 characters make at most 32640
            // bytes of symbol names, well within the 98304 bytes of scratchCapacity.
            output.append (frame.symbol, strnlen (frame.symbol, ZRKCrashReport::maxSymbolLength));
            appendText (output, " + 0x");
            output.appendHex (frame.displacement);
            appendText (output, "\r\n");
        }
    }
}

const char* ZRKCrashReport::getExceptionName (std::uint32_t code) noexcept
{
    switch (code)
    {
        case datatypeMisalignment: return "DATATYPE_MISALIGNMENT";
        case accessViolation:      return "ACCESS_VIOLATION";
        case inPageError:          return "IN_PAGE_ERROR";
        case illegalInstruction:   return "ILLEGAL_INSTRUCTION";
        case integerDivideByZero:  return "INT_DIVIDE_BY_ZERO";
        case stackOverflow:        return "STACK_OVERFLOW";
        default:                   return nullptr;
    }
}

// The signal code matters for SIGBUS alone, where it separates a misaligned address from other bus
// errors. SIGABRT has no case of its own and gets fatalAppExit through the default.
std::uint32_t ZRKCrashReport::getExceptionCodeForSignal (int signalNumber, int signalCode) noexcept
{
    switch (signalNumber)
    {
        case SIGSEGV: return accessViolation;
        case SIGILL:  return illegalInstruction;
        case SIGFPE:  return integerDivideByZero;
        case SIGBUS:  return signalCode == BUS_ADRALN ? datatypeMisalignment : inPageError;
        default:      return fatalAppExit;
    }
}

// Scratch must come in empty, because everything it holds at the end becomes the record's text.
void ZRKCrashReport::write (ZRKLogRecord::Output& output, const Details& details, ZRKLogRecord::FixedOutput& scratch) noexcept
{
    appendText (scratch, ruleLine);
    scratch.appendChar ('\n');
    appendText (scratch, crashLine);
    scratch.appendChar ('\n');
    appendText (scratch, ruleLine);
    scratch.appendChar ('\n');

    appendText (scratch, "Time: ");
    appendLocalTime (scratch, details.localTime);
    scratch.appendChar ('\n');

    appendException (scratch, details);
    appendFrames (scratch, details);

    scratch.appendChar ('\n');
    // No newline follows the closing rule; ZRKCrashHandler::writeReport adds the one that ends the
    // record.
    appendText (scratch, ruleLine);

    constexpr int errorLevel = 4;
    ZRKLogRecord::write (output, { scratch.getData(), scratch.getSize() }, details.utcTime, nullptr, errorLevel);
}

// Allocates both the scratch space and the result, so it must not be called from a signal handler;
// write is the call for that.
std::string ZRKCrashReport::format (const Details& details)
{
    std::vector<char> scratchBuffer (scratchCapacity);
    ZRKLogRecord::FixedOutput scratch (scratchBuffer.data(), scratchBuffer.size());
    ZRKLogRecord::StringOutput output;
    write (output, details, scratch);
    // A member of a local object is not moved implicitly on return, so without std::move the text
    // would be copied.
    return std::move (output.text);
}
