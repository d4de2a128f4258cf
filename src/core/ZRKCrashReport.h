#pragma once

#include <cstdint>
#include <string>

#include "core/ZRKLogRecord.h"

/**
    The text of a crash report: the "CRASH" banner, the local time, the exception and the
    symbolised stack, formatted as one untagged ERROR record of the session log.

    Formatting is a pure function of its inputs and allocates nothing, so the crash handler can
    run it inside a signal handler.
*/
class ZRKCrashReport
{
public:
    /** The exception codes reported for the fatal signals. */
    enum ExceptionCode : std::uint32_t
    {
        datatypeMisalignment = 0x80000002,
        accessViolation = 0xC0000005,
        inPageError = 0xC0000006,
        illegalInstruction = 0xC000001D,
        integerDivideByZero = 0xC0000094,
        stackOverflow = 0xC00000FD,
        fatalAppExit = 0x40000015  // what abort() raises on Windows, this product's own platform; reported by its code, without a name
    };

    /** One symbolised stack frame. */
    struct Frame
    {
        int index = 0;                    // position in the captured stack, 0 for the report writer itself
        const char* module = nullptr;     // module file name, or null when unknown
        const char* symbol = nullptr;     // symbol name; frames without one are not reported
        std::uintptr_t displacement = 0;  // bytes from the symbol's start
    };

    /** Everything a report shows. */
    struct Details
    {
        bool hasExceptionRecord = false;
        std::uint32_t exceptionCode = 0;
        ZRKLogRecord::Time localTime;  // shown after "Time: "
        ZRKLogRecord::Time utcTime;    // stamped in every line's header
        const Frame* frames = nullptr;
        int numFrames = 0;
    };

    /** The name shown for a code, such as "ACCESS_VIOLATION"; null for a code without a name. */
    static const char* getExceptionName (std::uint32_t code) noexcept;

    /** The exception code that stands for a fatal signal with the given signal code (si_code). */
    static std::uint32_t getExceptionCodeForSignal (int signalNumber, int signalCode) noexcept;

    /**
        Writes the report as one record to the output. The report text is first assembled in
        scratch, which should hold at least scratchCapacity bytes (what does not fit is cut).
    */
    static void write (ZRKLogRecord::Output& output, const Details& details, ZRKLogRecord::FixedOutput& scratch) noexcept;

    /** The report as a string (see write). */
    static std::string format (const Details& details);

    /** Enough scratch for a full stack of symbol lines. */
    static constexpr std::size_t scratchCapacity = 96 * 1024;

    /** The most frames a report captures. */
    static constexpr int maxFrames = 128;

    /** Symbol names are cut to this many characters. */
    static constexpr int maxSymbolLength = 255;
};
