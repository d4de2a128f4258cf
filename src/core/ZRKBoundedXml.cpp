#include "core/ZRKBoundedXml.h"

#include <algorithm>

#include "core/ZRKReadableFile.h"
#include "core/ZRKXmlShapeCheck.h"

namespace
{
    constexpr size_t boundedXmlBinaryHeaderBytes = 8;
}

std::unique_ptr<juce::XmlElement> ZRKBoundedXml::parse (const juce::String& text, const ZRKXmlLimits& limits, juce::String& problem)
{
    problem = ZRKXmlShapeCheck::findProblem (text, limits);

    if (problem.isNotEmpty())
        return nullptr;

    // The framework's reader gives back what it read before a text ends early; a cut-off
    // document is damaged, so only one read without an error counts.
    juce::XmlDocument document (text);
    auto element = document.getDocumentElement();
    problem = document.getLastParseError();

    if (element == nullptr && problem.isEmpty())
        problem = "holds no XML document element";

    return problem.isEmpty() ? std::move (element) : nullptr;
}

std::unique_ptr<juce::XmlElement> ZRKBoundedXml::parseBinary (const void* data, size_t numBytes, const ZRKXmlLimits& limits, juce::String& problem)
{
    if (data == nullptr || numBytes <= boundedXmlBinaryHeaderBytes || juce::ByteOrder::littleEndianInt (data) != binaryMagic)
    {
        problem = "is no binary XML";
        return nullptr;
    }

    const auto* text = static_cast<const char*> (data) + boundedXmlBinaryHeaderBytes;
    const auto statedLength = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (text - sizeof (juce::uint32)));

    if (statedLength <= 0)
    {
        problem = "states no text";
        return nullptr;
    }

    const auto available = juce::jmin (static_cast<size_t> (statedLength), numBytes - boundedXmlBinaryHeaderBytes);
    const auto length = static_cast<size_t> (std::find (text, text + available, '\0') - text);

    if (static_cast<juce::int64> (length) > limits.maxBytes)
    {
        problem = "is larger than " + juce::String (limits.maxBytes) + " bytes";
        return nullptr;
    }

    return parse (juce::String::fromUTF8 (text, static_cast<int> (length)), limits, problem);
}

std::unique_ptr<juce::XmlElement> ZRKBoundedXml::parseFile (const juce::File& file, const ZRKXmlLimits& limits, juce::String& problem)
{
    const auto text = ZRKReadableFile::readText (file, limits.maxBytes, problem);
    return text.has_value() ? parse (*text, limits, problem) : nullptr;
}
