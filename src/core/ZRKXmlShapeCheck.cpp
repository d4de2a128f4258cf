#include "core/ZRKXmlShapeCheck.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "core/ZRKUtf8Text.h"

namespace
{
    /** The largest Unicode code point a character reference may name. */
    constexpr juce::int64 xmlShapeLastCodePoint = 0x10ffff;

    /** Code points held for UTF-16 surrogates, which name no character. */
    constexpr juce::int64 xmlShapeFirstSurrogate = 0xd800, xmlShapeLastSurrogate = 0xdfff;

    /** Digits enough for the largest code point: 1114111 and 10ffff. */
    constexpr int xmlShapeMaxDecimalDigits = 7, xmlShapeMaxHexDigits = 6;

    /**
        The framework builds an attribute's value by appending each reference, and each run of text
        between two, to a string that grows to fit exactly: every append measures the value built so
        far and mostly copies it, so reading a value costs the sum, over its appends, of the bytes it
        holds by then. This bounds that sum over the whole document, counted in the bytes the parser
        builds (a reference to a CJK character adds three, "&lt;" one). Measured on the framework's
        parser: 0.011 to 0.063 ns a byte (a value of 5,700 CJK references costs 49 million and reads
        in 1.2 ms; one of 100,000 costs 15 billion and takes a second), so this keeps the copying of
        any document under about 70 ms. A name of the longest the editor takes, every character
        escaped, costs a few thousand; a preset path of 4096 escaped characters 8 million.
    */
    constexpr juce::int64 xmlShapeMaxValueCopyBytes = juce::int64 { 1 } << 30;

    /** The bytes a code point takes in UTF-8, as the parser stores it. */
    int xmlShapeUtf8Bytes (juce::int64 codePoint) noexcept
    {
        return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
    }

    bool isXmlShapeNameCharacter (char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || c == '_' || c == '-' || c == ':' || c == '.';
    }

    bool isXmlShapeSpace (char c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    /** Walks one text; the first problem found ends the walk. */
    class XmlShapeWalk
    {
    public:
        XmlShapeWalk (const char* text, size_t numBytes, const ZRKXmlLimits& limitsToKeep)
            : p (text), end (text + numBytes), limits (limitsToKeep)
        {
            openNames.reserve (static_cast<size_t> (juce::jmax (0, juce::jmin (limits.maxDepth, maxReservedNames))));
        }

        juce::String run()
        {
            if (static_cast<juce::int64> (end - p) > limits.maxBytes)
                return "is larger than " + juce::String (limits.maxBytes) + " bytes";

            // Only UTF-8 is walked: the parser reads characters where this walk reads bytes, and
            // both see the same markup only when every byte belongs to a whole character.
            if (auto notText = ZRKUtf8Text::findProblem (p, static_cast<size_t> (end - p)); notText.isNotEmpty())
                return notText;

            if (_readProlog() && _readStartTag())
                while (! openNames.empty() && _readContent()) {}

            return problem;
        }

    private:
        static constexpr int maxReservedNames = 256;

        const char* p;
        const char* const end;
        const ZRKXmlLimits& limits;
        std::vector<std::string_view> openNames;
        int elements = 0, attributes = 0;
        juce::int64 valueCopyBytes = 0;
        juce::String problem;

        bool _fail (const juce::String& why)
        {
            problem = why;
            return false;
        }

        bool _startsWith (std::string_view literal) const noexcept
        {
            return static_cast<size_t> (end - p) >= literal.size() && std::memcmp (p, literal.data(), literal.size()) == 0;
        }

        void _skipSpace() noexcept
        {
            while (p < end && isXmlShapeSpace (*p))
                ++p;
        }

        /**
            At the opening of a comment, CDATA section or processing instruction: moves past the
            terminator that follows the opening ("<!-->" opens a comment and does not end it).
        */
        bool _skipPast (std::string_view opening, std::string_view terminator, const char* what)
        {
            p += opening.size();
            const std::string_view rest (p, static_cast<size_t> (end - p));
            const auto found = rest.find (terminator);

            if (found == std::string_view::npos)
                return _fail (juce::String ("ends inside ") + what);

            p += found + terminator.size();
            return true;
        }

        std::string_view _readName()
        {
            const auto* start = p;

            while (p < end && isXmlShapeNameCharacter (*p))
                ++p;

            return { start, static_cast<size_t> (p - start) };
        }

        /** Counts an element or CDATA section; false past the limit. */
        bool _countElement()
        {
            if (++elements > limits.maxElements)
                return _fail ("holds more than " + juce::String (limits.maxElements) + " elements");

            return true;
        }

        bool _refuseDeclaration()
        {
            return _fail ("declares a document type or entities, which are not read");
        }

        /** Comments and processing instructions (the XML declaration among them) before the document element. */
        bool _readProlog()
        {
            for (;;)
            {
                _skipSpace();

                if (_startsWith ("<?"))
                {
                    if (! _skipPast ("<?", "?>", "a processing instruction"))
                        return false;
                }
                else if (_startsWith ("<!--"))
                {
                    if (! _skipPast ("<!--", "-->", "a comment"))
                        return false;
                }
                else if (_startsWith ("<!"))
                {
                    return _refuseDeclaration();
                }
                else if (p + 1 < end && *p == '<' && isXmlShapeNameCharacter (p[1]))
                {
                    return true;
                }
                else
                {
                    return _fail ("holds no XML document element");
                }
            }
        }

        /**
            At '&': the five predefined entities and character references of a real character;
            decodedBytes takes the bytes the parser makes of it.
        */
        bool _readReference (int& decodedBytes)
        {
            ++p;
            decodedBytes = 1;

            for (const auto* predefined : { "amp;", "lt;", "gt;", "quot;", "apos;" })
            {
                if (_startsWith (predefined))
                {
                    p += std::strlen (predefined);
                    return true;
                }
            }

            if (! _startsWith ("#"))
                return _fail ("refers to an entity, which is not read");

            ++p;
            const bool hex = p < end && *p == 'x';
            p += hex ? 1 : 0;
            juce::int64 codePoint = 0;
            int digits = 0;

            for (; p < end && *p != ';'; ++p, ++digits)
            {
                const auto value = juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (*p));

                if (value < 0 || (! hex && value > 9) || digits == (hex ? xmlShapeMaxHexDigits : xmlShapeMaxDecimalDigits))
                    return _fail ("holds a character reference that names no character");

                codePoint = codePoint * (hex ? 16 : 10) + value;
            }

            if (p == end || digits == 0 || codePoint == 0 || codePoint > xmlShapeLastCodePoint
                || (codePoint >= xmlShapeFirstSurrogate && codePoint <= xmlShapeLastSurrogate))
                return _fail ("holds a character reference that names no character");

            ++p;
            decodedBytes = xmlShapeUtf8Bytes (codePoint);
            return true;
        }

        bool _readAttributeValue()
        {
            if (p == end || (*p != '"' && *p != '\''))
                return _fail ("holds an attribute without a quoted value");

            const auto quote = *p++;
            const auto* runStart = p;
            juce::int64 valueBytes = 0;

            // One append of the parser's: it copies what the value holds so far.
            const auto append = [this, &valueBytes] (juce::int64 bytes)
            {
                valueCopyBytes += valueBytes;
                valueBytes += bytes;
            };

            while (p < end && *p != quote)
            {
                if (*p == '&')
                {
                    if (p > runStart)
                        append (p - runStart);

                    int decodedBytes = 0;

                    if (! _readReference (decodedBytes))
                        return false;

                    append (decodedBytes);
                    runStart = p;
                }
                else if (*p == '<')
                {
                    return _fail ("holds a '<' inside an attribute value");
                }
                else
                {
                    ++p;
                }
            }

            if (p == end)
                return _fail ("ends inside an attribute value");

            if (p > runStart)
                append (p - runStart);

            if (valueCopyBytes > xmlShapeMaxValueCopyBytes)
                return _fail ("holds attribute values with more character references than can be read in time");

            ++p;
            return true;
        }

        /** At '<' and a name: the tag and its attributes; an element with content opens a level. */
        bool _readStartTag()
        {
            ++p;
            const auto name = _readName();

            if (! _countElement())
                return false;

            if (static_cast<int> (openNames.size()) >= limits.maxDepth)
                return _fail ("nests elements deeper than " + juce::String (limits.maxDepth) + " levels");

            for (int ownAttributes = 0;;)
            {
                _skipSpace();

                if (_startsWith ("/>"))
                {
                    p += 2;
                    return true;
                }

                if (_startsWith (">"))
                {
                    ++p;
                    openNames.push_back (name);
                    return true;
                }

                if (p == end || ! isXmlShapeNameCharacter (*p))
                    return _fail (p == end ? "ends inside a tag" : "holds a tag that is not well-formed");

                _readName();
                _skipSpace();

                if (p == end || *p != '=')
                    return _fail ("holds an attribute without a value");

                ++p;
                _skipSpace();

                if (! _readAttributeValue())
                    return false;

                if (++ownAttributes > limits.maxAttributesPerElement)
                    return _fail ("holds an element with more than " + juce::String (limits.maxAttributesPerElement) + " attributes");

                if (++attributes > limits.maxAttributes)
                    return _fail ("holds more than " + juce::String (limits.maxAttributes) + " attributes");
            }
        }

        bool _readEndTag()
        {
            p += 2;
            const auto name = _readName();
            _skipSpace();

            if (! _startsWith (">") || name != openNames.back())
                return _fail ("closes an element it did not open");

            ++p;
            openNames.pop_back();
            return true;
        }

        /** One step of an open element's content: text up to the next markup, or one piece of markup. */
        bool _readContent()
        {
            while (p < end && *p != '<' && *p != '&')
                ++p;

            if (p == end)
                return _fail ("ends before its elements are closed");

            if (*p == '&')
            {
                int decodedBytes = 0;
                return _readReference (decodedBytes);
            }

            if (_startsWith ("</"))
                return _readEndTag();

            if (_startsWith ("<!--"))
                return _skipPast ("<!--", "-->", "a comment");

            if (_startsWith ("<![CDATA["))
                return _countElement() && _skipPast ("<![CDATA[", "]]>", "a CDATA section");

            // The framework's parser goes round for ever on a processing instruction followed by
            // text inside an element, and the product writes none there.
            if (_startsWith ("<?"))
                return _fail ("holds a processing instruction inside an element");

            if (_startsWith ("<!"))
                return _refuseDeclaration();

            if (p + 1 < end && isXmlShapeNameCharacter (p[1]))
                return _readStartTag();

            return _fail ("holds a '<' that starts no tag");
        }
    };
}

juce::String ZRKXmlShapeCheck::findProblem (const juce::String& text, const ZRKXmlLimits& limits)
{
    // The bytes as they are: the framework counts a string's bytes by reading its characters,
    // which for bytes that are not UTF-8 is not how many there are.
    const auto* bytes = text.toRawUTF8();
    return XmlShapeWalk (bytes, std::strlen (bytes), limits).run();
}
