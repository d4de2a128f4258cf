#pragma once

#include <memory>

#include <juce_core/juce_core.h>

/** Reading preset files without applying them: the document and its "Meta" element. */
namespace ZRKPresetXml
{
    /**
        The file's XML document; null when the path is empty, names no regular file of at most
        16 MiB, or does not parse to its end, and when the job reading it is asked to stop.
        Nothing outside the file is read (no external entities).
    */
    std::unique_ptr<juce::XmlElement> parse (const juce::File& presetFile);

    /** The largest file parse reads. */
    inline constexpr juce::int64 maxPresetFileBytes = 16 * 1024 * 1024;

    /**
        As parse, for a file whose kind has a smaller bound: a file over maxBytes is not read, and
        a text with more than maxAttributes '=' signs (every attribute has one) is not parsed, so
        neither the size nor the number of values a file can make the parser build is unbounded.
    */
    std::unique_ptr<juce::XmlElement> parseBounded (const juce::File& presetFile, juce::int64 maxBytes, int maxAttributes);

    /** The first child of the document element named "Meta" ignoring case; null when there is none. */
    juce::XmlElement* findMeta (juce::XmlElement* document);
}
