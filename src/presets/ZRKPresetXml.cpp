#include "presets/ZRKPresetXml.h"

#include "presets/ZRKPresetFormat.h"

std::unique_ptr<juce::XmlElement> ZRKPresetXml::parse (const juce::File& presetFile)
{
    if (presetFile == juce::File() || ! presetFile.existsAsFile())
        return nullptr;

    // The framework's reader gives back what it read before a file ends early; a cut-off file
    // is damaged, so only a document read without an error counts.
    juce::XmlDocument document (presetFile);
    auto element = document.getDocumentElement();
    return document.getLastParseError().isEmpty() ? std::move (element) : nullptr;
}

juce::XmlElement* ZRKPresetXml::findMeta (juce::XmlElement* document)
{
    if (document == nullptr)
        return nullptr;

    for (auto* child : document->getChildIterator())
        if (child->getTagName().equalsIgnoreCase (ZRKPresetFormat::metaType.toString()))
            return child;

    return nullptr;
}
