#pragma once

#include <memory>

#include "core/ZRKXmlLimits.h"

/** Reading preset files without applying them: the document and its "Meta" element. */
namespace ZRKPresetXml
{
    /**
        The file's XML document; null when the path is empty, names no regular file, or the text
        is refused by the limits of a state tree (ZRKStateXml::limits) or does not parse to its
        end, and when the job reading it is asked to stop. Nothing outside the file is read.
    */
    std::unique_ptr<juce::XmlElement> parse (const juce::File& presetFile);

    /** As parse, for a file whose kind has limits of its own; the reason a file is refused goes to problem. */
    std::unique_ptr<juce::XmlElement> parse (const juce::File& presetFile, const ZRKXmlLimits& limits, juce::String& problem);

    /** The first child of the document element named "Meta" ignoring case; null when there is none. */
    juce::XmlElement* findMeta (juce::XmlElement* document);
}
