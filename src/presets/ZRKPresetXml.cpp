#include "presets/ZRKPresetXml.h"

#include "presets/ZRKPresetFormat.h"

std::unique_ptr<juce::XmlElement> ZRKPresetXml::parse (const juce::File& presetFile)
{
    if (presetFile == juce::File() || ! presetFile.existsAsFile())
        return nullptr;

    return juce::parseXML (presetFile);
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
