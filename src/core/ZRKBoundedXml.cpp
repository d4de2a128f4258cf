/*
 * Reads an XML document from text, raw bytes, a file or a binary block with a header, and gives
 * either its root element or null with the reason in problem. The binary form is unwrapped to
 * bytes, bytes are decoded to text, and all routes end in parse, so the same shape check and error
 * rules apply to each.
 */
#include "core/ZRKBoundedXml.h"

#include <algorithm>

#include "core/ZRKReadableFile.h"
#include "core/ZRKUtf8Text.h"
#include "core/ZRKXmlShapeCheck.h"

namespace
{
    // Two 32-bit little-endian words: the magic number, then the text length.
    constexpr size_t boundedXmlBinaryHeaderBytes = 8;
}

std::unique_ptr<juce::XmlElement> ZRKBoundedXml::parse (const juce::String& text, const ZRKXmlLimits& limits, juce::String& problem)
{
    // Checked before the framework's parser runs, so a text that breaks the limits never gets an
    // element tree built.
    problem = ZRKXmlShapeCheck::findProblem (text, limits);

    if (problem.isNotEmpty())
        return nullptr;

    // The framework's reader gives back what it read before a text ends early; a cut-off
    // document is damaged, so only one read without an error counts.
    juce::XmlDocument document (text);
    auto element = document.getDocumentElement();

    if (const auto parseError = document.getLastParseError(); parseError.isNotEmpty())
        problem = "could not be read as XML: " + parseError;

    // Covers a null element without a parse error, so null comes with a reason here too.
    if (element == nullptr && problem.isEmpty())
        problem = "holds no XML document element";

    return problem.isEmpty() ? std::move (element) : nullptr;
}

std::unique_ptr<juce::XmlElement> ZRKBoundedXml::parseBinary (const void* data, size_t numBytes, const ZRKXmlLimits& limits, juce::String& problem)
{
    // The size test stands before the magic number is read, so a short block is not read past its
    // end. A block of exactly 8 bytes has no text and is refused.
    if (data == nullptr || numBytes <= boundedXmlBinaryHeaderBytes || juce::ByteOrder::littleEndianInt (data) != binaryMagic)
    {
        problem = "is no binary XML";
        return nullptr;
    }

    const auto* text = static_cast<const char*> (data) + boundedXmlBinaryHeaderBytes;
    // Read as signed, so a length with its top bit set turns negative and is refused below.
    const auto statedLength = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (text - sizeof (juce::uint32)));

    if (statedLength <= 0)
    {
        problem = "states no text";
        return nullptr;
    }

    // The stated length is capped at the bytes present: 100 stated in a 58-byte block gives 50.
    // The text then ends at the first zero byte, if one comes sooner.
    const auto available = juce::jmin (static_cast<size_t> (statedLength), numBytes - boundedXmlBinaryHeaderBytes);
    const auto length = static_cast<size_t> (std::find (text, text + available, '\0') - text);

    return parseBytes (text, length, limits, problem);
}

std::unique_ptr<juce::XmlElement> ZRKBoundedXml::parseBytes (const void* bytes, size_t numBytes, const ZRKXmlLimits& limits, juce::String& problem)
{
    // Tested before decoding, so an oversized input is never converted; exactly maxBytes still
    // passes.
    if (static_cast<juce::int64> (numBytes) > limits.maxBytes)
    {
        problem = "is larger than " + juce::String (limits.maxBytes) + " bytes";
        return nullptr;
    }

    const auto text = ZRKUtf8Text::decode (bytes, numBytes, problem);
    return text.has_value() ? parse (*text, limits, problem) : nullptr;
}

std::unique_ptr<juce::XmlElement> ZRKBoundedXml::parseFile (const juce::File& file, const ZRKXmlLimits& limits, juce::String& problem)
{
    const auto text = ZRKReadableFile::readText (file, limits.maxBytes, problem);
    return text.has_value() ? parse (*text, limits, problem) : nullptr;
}
