#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/**
    The session log's record format. A record gives every line of a message the header
    "[" UTC time "]" "[" instance tag "]" "[" level padded to five characters "]" and one space, so
    that lines of several instances interleaved in the shared file stay readable.

    Everything here works on caller-provided outputs without allocating or locking, because the
    crash handler formats its report with it from inside a signal handler.
*/
class ZRKLogRecord
{
public:
    /** A calendar time broken into fields: month 1 to 12, hours 0 to 23. */
    struct Time
    {
        int year = 1970, month = 1, day = 1, hours = 0, minutes = 0, seconds = 0, milliseconds = 0;

        /** Breaks milliseconds since 1970-01-01T00:00:00Z into fields by arithmetic alone (no time-zone lookup). */
        static Time fromMillisecondsSinceEpoch (std::int64_t millisecondsSinceEpoch) noexcept;
    };

    /** Where formatted bytes go. */
    class Output
    {
    public:
        virtual ~Output() = default;
        virtual void append (const char* bytes, std::size_t numBytes) noexcept = 0;

        void append (std::string_view text) noexcept { append (text.data(), text.size()); }
        void appendChar (char c) noexcept { append (&c, 1); }

        /** Decimal, padded on the left with zeros to at least minimumDigits. */
        void appendDecimal (std::uint64_t value, int minimumDigits = 1) noexcept;

        /** Lower-case hexadecimal without leading zeros. */
        void appendHex (std::uint64_t value) noexcept;
    };

    /** Output into a fixed buffer; what does not fit is dropped. */
    class FixedOutput : public Output
    {
    public:
        FixedOutput (char* buffer, std::size_t bufferSize) noexcept : data (buffer), capacity (bufferSize) {}

        void append (const char* bytes, std::size_t numBytes) noexcept override;
        using Output::append;

        const char* getData() const noexcept { return data; }
        std::size_t getSize() const noexcept { return size; }

    private:
        char* data;
        std::size_t capacity, size = 0;
    };

    /** Output that collects into a std::string, for callers that may allocate. */
    class StringOutput : public Output
    {
    public:
        void append (const char* bytes, std::size_t numBytes) noexcept override;
        using Output::append;

        std::string text;
    };

    /** The five-character level texts "TRACE" to "ERROR", and "INVLD" for any other level. */
    static const char* getLevelText (int level) noexcept;

    /**
        Writes one record (without its final line end): "\r\n" in the text counts as "\n", each
        line gets the header and one space, and white space at the end of the record is dropped,
        so an empty text gives the header alone. The tag may be null for an untagged record.
    */
    static void write (Output& output, std::string_view text, const Time& utc, const char* tag, int level) noexcept;

    /** The record as a string (see write). */
    static std::string format (std::string_view text, const Time& utc, const char* tag, int level);
};
