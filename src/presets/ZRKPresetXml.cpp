/*
 * Turns preset files into XML under size limits and finds the metadata element in the result. A
 * null document may go straight on to findMeta.
 */
#include "presets/ZRKPresetXml.h"

#include "core/ZRKBoundedXml.h"
#include "presets/ZRKPresetFormat.h"
#include "presets/ZRKStateXml.h"

std::unique_ptr<juce::XmlElement> ZRKPresetXml::parse (const juce::File& presetFile)
{
    // This overload drops the reason for a refusal.
    juce::String problem;
    return parse (presetFile, ZRKStateXml::limits, problem);
}

std::unique_ptr<juce::XmlElement> ZRKPresetXml::parse (const juce::File& presetFile, const ZRKXmlLimits& limits, juce::String& problem)
{
    if (presetFile == juce::File())
    {
        problem = "no file";
        return nullptr;
    }

    return ZRKBoundedXml::parseFile (presetFile, limits, problem);
}

juce::XmlElement* ZRKPresetXml::findMeta (juce::XmlElement* document)
{
    if (document == nullptr)
        return nullptr;

    // Only direct children are searched; a deeper element of that name is not found.
    for (auto* child : document->getChildIterator())
        if (child->getTagName().equalsIgnoreCase (ZRKPresetFormat::metaType.toString()))
            return child;

    return nullptr;
}
