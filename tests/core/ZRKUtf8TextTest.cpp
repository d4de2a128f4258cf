/*
 * Pins down how ZRKUtf8Text tells characters from stray bytes, through three calls that treat bad
 * bytes differently. The search reports the offset of the first one, decode refuses the whole text
 * and gives a reason, and toValidCharacters keeps the text and replaces them. The tests share no
 * state, so their order does not matter.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/ZRKUtf8Text.h"
#include "support/HostileXml.h"

namespace
{
    // When no byte is invalid the search answers the length of the text, so callers compare with
    // size() and not with a special value such as npos.
    size_t firstInvalidByte (const std::string& bytes)
    {
        return ZRKUtf8Text::findFirstInvalidByte (bytes.data(), bytes.size());
    }
}

TEST (ZRKUtf8Text, TakesEveryCharacterInItsShortestFormAndNothingElse)
{
    // RFC 3629's table of well-formed sequences is the reference: each row is one character or
    // one byte that begins none, at offset 1 behind an 'x'.
    struct Case { const char* name; std::string bytes; bool valid; };
    const Case cases[] {
        { "ASCII", "a", true },
        { "the last two-byte character", "\xDF\xBF", true },
        { "e acute", "\xC3\xA9", true },
        { "the first three-byte character", "\xE0\xA0\x80", true },
        { "a CJK character", "\xE4\xB8\xAD", true },
        { "the last character before the surrogates", "\xED\x9F\xBF", true },
        { "the first character after the surrogates", "\xEE\x80\x80", true },
        { "a byte-order mark", "\xEF\xBB\xBF", true },
        { "U+FFFF", "\xEF\xBF\xBF", true },
        { "an emoji", "\xF0\x9F\x98\x80", true },
        { "the last code point", "\xF4\x8F\xBF\xBF", true },
        { "a lone continuation byte", "\x80", false },
        { "a lone two-byte lead", "\xC3", false },
        { "a lone four-byte lead before a quote", "\xF4\"", false },
        { "a three-byte sequence cut", "\xE4\xB8", false },
        { "a four-byte sequence cut before '<'", "\xF0\x9F\x98<", false },
        { "an overlong '<'", "\xC0\xBC", false },
        { "an overlong two-byte lead C1", "\xC1\xBF", false },
        { "an overlong three-byte '<'", "\xE0\x80\xBC", false },
        { "an overlong four-byte '<'", "\xF0\x80\x80\xBC", false },
        { "the first surrogate", "\xED\xA0\x80", false },
        { "the last surrogate", "\xED\xBF\xBF", false },
        { "past U+10FFFF", "\xF4\x90\x80\x80", false },
        { "a lead byte no sequence has", "\xF5\x80\x80\x80", false },
        { "0xFF", "\xFF", false },
        { "the UTF-16 byte-order mark", "\xFE\xFF", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The 'y' gives a cut sequence an ordinary byte to run into. With E4 B8 in the middle the
        // expected answer is 1, the offset of the lead byte, not 3, where the sequence breaks off.
        const auto text = "x" + c.bytes + "y";
        EXPECT_EQ (firstInvalidByte (text), c.valid ? text.size() : 1u);
    }

    EXPECT_EQ (firstInvalidByte (std::string ("a\0b", 3)), 3u) << "a zero byte is a character here";
}

TEST (ZRKUtf8Text, DecodesOnlyUtf8TextAndSaysWhereOtherBytesBegin)
{
    struct Case { const char* name; std::string bytes; const char* text; const char* problem; };
    // A null text marks a case that decode has to refuse. The UTF-16 mark must be recognised
    // before the other checks: FE FF 00 3C would otherwise be reported for a byte 0 that begins no
    // character, or for the zero at byte 2.
    const Case cases[] {
        { "nothing", "", "", "" },
        { "plain text", "<a b=\"\xC3\xA9\"/>", "<a b=\"\xC3\xA9\"/>", "" },
        { "a UTF-8 byte-order mark, which is dropped", "\xEF\xBB\xBF<a/>", "<a/>", "" },
        { "a lone lead byte", "<a>\xC3</a>", nullptr, "is not UTF-8 text: byte 3 (0xC3) begins no character" },
        { "a surrogate", "<a>\xED\xA0\x80</a>", nullptr, "is not UTF-8 text: byte 3 (0xED) begins no character" },
        { "UTF-16, big-endian", std::string ("\xFE\xFF\0<", 4), nullptr, "is not UTF-8 text: it begins with the byte-order mark of UTF-16" },
        { "UTF-16, little-endian", std::string ("\xFF\xFE<\0", 4), nullptr, "is not UTF-8 text: it begins with the byte-order mark of UTF-16" },
        { "a zero byte", std::string ("<a>\0</a>", 8), nullptr, "is not text: byte 3 is a zero byte" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::String problem;
        const auto text = ZRKUtf8Text::decode (c.bytes.data(), c.bytes.size(), problem);
        EXPECT_EQ (text.has_value(), c.text != nullptr);
        EXPECT_EQ (problem, c.problem);

        // EXPECT_EQ carries on after a failure, so without this condition a refused text would
        // dereference an empty optional.
        if (text.has_value())
        {
            EXPECT_EQ (*text, juce::String::fromUTF8 (c.text));
        }
    }
}

TEST (ZRKUtf8Text, ATextIsStoredAsValidCharactersCutToItsLength)
{
    EXPECT_EQ (ZRKUtf8Text::toValidCharacters (juce::String::fromUTF8 ("Gr\xC3\xBCn \xF0\x9F\x98\x80"), 32), juce::String::fromUTF8 ("Gr\xC3\xBCn \xF0\x9F\x98\x80"));
    // F4 90 80 80 would encode a value past U+10FFFF, so four replacements stand between 'a' and
    // 'z', not one for the whole run.
    EXPECT_EQ (ZRKUtf8Text::toValidCharacters (vrex::test::HostileXml::keptBytes ("a\xF4\x90\x80\x80z"), 32), juce::String::fromUTF8 ("a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"))
        << "each byte that begins no character becomes U+FFFD";
    EXPECT_EQ (ZRKUtf8Text::toValidCharacters (vrex::test::HostileXml::keptBytes ("\xED\xA0\x80"), 32), juce::String::fromUTF8 ("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"));
    // Three emoji of four bytes each, cut to 2, leave 8 bytes: the limit counts code points,
    // neither bytes nor UTF-16 units, of which one emoji takes two.
    EXPECT_EQ (ZRKUtf8Text::toValidCharacters (juce::String::fromUTF8 ("\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x82"), 2),
               juce::String::fromUTF8 ("\xF0\x9F\x98\x80\xF0\x9F\x98\x81")) << "cut by characters, never inside one";
    EXPECT_EQ (ZRKUtf8Text::toValidCharacters ("abc", 0), "");
}
