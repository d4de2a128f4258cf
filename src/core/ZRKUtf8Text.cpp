/*
 * Checks, decodes and repairs UTF-8. One strict reader, readUtf8Character, decides for the whole
 * code what counts as a character, so checking and repairing agree on every byte.
 * findFirstInvalidByte walks a buffer with it and findProblem puts the offset into words; decode
 * adds the byte-order mark and zero byte rules and refuses bad input, while toValidCharacters
 * replaces bad bytes instead.
 */
#include "core/ZRKUtf8Text.h"

#include <cstring>
#include <string>

namespace
{
    constexpr juce::uint32 utf8LastCodePoint = 0x10ffff;
    constexpr juce::uint32 utf8FirstSurrogate = 0xd800, utf8LastSurrogate = 0xdfff;
    /** U+FFFD REPLACEMENT CHARACTER, in UTF-8. */
    constexpr const char* utf8ReplacementCharacter = "\xef\xbf\xbd";

    /** The smallest code point each sequence length may carry: a smaller one is an overlong form. */
    constexpr juce::uint32 utf8SmallestCodePoint[] { 0, 0, 0x80, 0x800, 0x10000 };

    /** The length of the character at p (1 to 4), or 0 when p begins none; its code point goes to codePoint. */
    int readUtf8Character (const unsigned char* p, size_t available, juce::uint32& codePoint) noexcept
    {
        // Read before available is looked at, so callers must pass at least one byte.
        const auto lead = p[0];

        if (lead < 0x80)
        {
            codePoint = lead;
            return 1;
        }

        // Leads 0x80 to 0xbf are continuation bytes, 0xc0 and 0xc1 could only start overlong
        // forms, and those above 0xf4 would pass U+10FFFF; all get 0.
        const int length = lead >= 0xc2 && lead <= 0xdf ? 2
                         : lead >= 0xe0 && lead <= 0xef ? 3
                         : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                        : 0;

        if (length == 0 || available < static_cast<size_t> (length))
            return 0;

        // The shift leaves the lead's payload bits: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4. For
        // e2 82 ac the value grows from 0x2 to 0x82 to 0x20ac.
        codePoint = lead & (0x7fu >> length);

        for (int i = 1; i < length; ++i)
        {
            if ((p[i] & 0xc0) != 0x80)
                return 0;

            codePoint = (codePoint << 6) | (p[i] & 0x3fu);
        }

        // The lead and continuation tests still let through e0 80 80 (overlong zero), ed a0 80
        // (surrogate 0xd800) and f4 90 80 80 (0x110000); these comparisons refuse them.
        if (codePoint < utf8SmallestCodePoint[length] || codePoint > utf8LastCodePoint
            || (codePoint >= utf8FirstSurrogate && codePoint <= utf8LastSurrogate))
            return 0;

        return length;
    }

    bool startsWithUtf16ByteOrderMark (const unsigned char* p, size_t numBytes) noexcept
    {
        return numBytes >= 2 && ((p[0] == 0xfe && p[1] == 0xff) || (p[0] == 0xff && p[1] == 0xfe));
    }
}

size_t ZRKUtf8Text::findFirstInvalidByte (const char* bytes, size_t numBytes) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*> (bytes);
    size_t offset = 0;

    while (offset < numBytes)
    {
        // Runs of ASCII, by far the most of what is read, take the short way.
        if (p[offset] < 0x80)
        {
            ++offset;
            continue;
        }

        juce::uint32 codePoint = 0;
        const auto length = readUtf8Character (p + offset, numBytes - offset, codePoint);

        // The offset is that of the lead, even when a later byte is at fault: 61 c3 28 gives 1,
        // not 2.
        if (length == 0)
            return offset;

        offset += static_cast<size_t> (length);
    }

    return numBytes;
}

juce::String ZRKUtf8Text::findProblem (const char* bytes, size_t numBytes)
{
    const auto invalid = findFirstInvalidByte (bytes, numBytes);

    if (invalid == numBytes)
        return {};

    return "is not UTF-8 text: byte " + juce::String (static_cast<juce::uint64> (invalid)) + " (0x"
           + juce::String::toHexString (static_cast<int> (static_cast<unsigned char> (bytes[invalid]))).toUpperCase()
           + ") begins no character";
}

std::optional<juce::String> ZRKUtf8Text::decode (const void* bytes, size_t numBytes, juce::String& problem)
{
    const auto* text = static_cast<const char*> (bytes);

    if (numBytes == 0)
        return juce::String();

    if (startsWithUtf16ByteOrderMark (reinterpret_cast<const unsigned char*> (text), numBytes))
    {
        problem = "is not UTF-8 text: it begins with the byte-order mark of UTF-16";
        return std::nullopt;
    }

    if (juce::CharPointer_UTF8::isByteOrderMark (text) && numBytes >= 3)
    {
        // Offsets in the messages below count from after the mark.
        text += 3;
        numBytes -= 3;
    }

    // A zero byte passes findProblem as a character, but a juce::String ends at the first zero, so
    // the rest of the text would be lost.
    if (const auto* zero = static_cast<const char*> (std::memchr (text, 0, numBytes)))
    {
        problem = "is not text: byte " + juce::String (static_cast<juce::int64> (zero - text)) + " is a zero byte";
        return std::nullopt;
    }

    problem = findProblem (text, numBytes);

    if (problem.isNotEmpty())
        return std::nullopt;

    return juce::String::fromUTF8 (text, static_cast<int> (numBytes));
}

juce::String ZRKUtf8Text::toValidCharacters (const juce::String& text, int maxCharacters)
{
    // The bytes as they are: the framework counts a string's bytes by reading its characters.
    const auto* p = reinterpret_cast<const unsigned char*> (text.toRawUTF8());
    const auto numBytes = std::strlen (text.toRawUTF8());

    // The bytes are checked first, so length() counts characters only in text known to be valid.
    if (findFirstInvalidByte (text.toRawUTF8(), numBytes) == numBytes && text.length() <= maxCharacters)
        return text;

    std::string valid;
    valid.reserve (numBytes);
    int characters = 0;

    for (size_t offset = 0; offset < numBytes && characters < maxCharacters; ++characters)
    {
        juce::uint32 codePoint = 0;
        const auto length = readUtf8Character (p + offset, numBytes - offset, codePoint);

        if (length == 0)
            valid.append (utf8ReplacementCharacter);
        else
            valid.append (reinterpret_cast<const char*> (p + offset), static_cast<size_t> (length));

        // A broken sequence advances one byte at a time, each costing one of maxCharacters: 61 e2
        // 82 62 becomes "a", two replacements and "b", four characters in all.
        offset += static_cast<size_t> (juce::jmax (1, length));
    }

    return juce::String::fromUTF8 (valid.data(), static_cast<int> (valid.size()));
}
