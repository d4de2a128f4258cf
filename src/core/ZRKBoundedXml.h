#pragma once

#include <memory>

#include "core/ZRKXmlLimits.h"

/**
    The one way to read XML that comes from outside the running instance: host states, presets,
    curve presets and other sub-presets, the settings file. The text is checked against the
    limits of its kind first (ZRKXmlShapeCheck: size, depth, counts, no declarations or entities),
    and only a text that passes is handed to the framework's parser; a document counts only when
    the parser read it to its end without an error. Each function gives back null and the reason
    for a refused text.
*/
namespace ZRKBoundedXml
{
    /** "VC2!" read as a little-endian 32-bit number: the framework's mark of binary XML, at offset 0 of a plug-in state. */
    inline constexpr juce::uint32 binaryMagic = 0x21324356;

    std::unique_ptr<juce::XmlElement> parse (const juce::String& text, const ZRKXmlLimits& limits, juce::String& problem);

    /**
        The document in the framework's binary XML wrapping that plug-in states use: the magic
        "VC2!", a 32-bit little-endian length, the UTF-8 text ending at its length, the data's end
        or a zero byte. The length is checked against the limits before any text is made of it,
        and the bytes are read as parseBytes reads them.
    */
    std::unique_ptr<juce::XmlElement> parseBinary (const void* data, size_t numBytes, const ZRKXmlLimits& limits, juce::String& problem);

    /** The document of bytes read from outside, taken as text only when they are UTF-8 (ZRKUtf8Text::decode) and no larger than the limits allow. */
    std::unique_ptr<juce::XmlElement> parseBytes (const void* bytes, size_t numBytes, const ZRKXmlLimits& limits, juce::String& problem);

    /** The document of a regular file (ZRKReadableFile), read only when it is no larger than the limits allow. */
    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file, const ZRKXmlLimits& limits, juce::String& problem);
}
