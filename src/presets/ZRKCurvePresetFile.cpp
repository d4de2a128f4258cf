#include "presets/ZRKCurvePresetFile.h"

#include "presets/ZRKPresetXml.h"

juce::ValueTree ZRKCurvePresetFile::read (const juce::File& file, juce::String& problem)
{
    const auto document = ZRKPresetXml::parseBounded (file, maxFileBytes, maxAttributes);

    if (document == nullptr)
    {
        problem = "not a readable, well-formed file of at most " + juce::String (maxFileBytes) + " bytes and "
                  + juce::String (maxAttributes) + " values";
        return {};
    }

    if (! document->hasTagName (ZRKCurveState::curvePresetType.toString()))
    {
        problem = "its root is " + document->getTagName().quoted() + ", not " + ZRKCurveState::curvePresetType.toString().quoted();
        return {};
    }

    // Only the curve's own keys are taken: a file cannot write other settings into the node.
    juce::ValueTree tree (ZRKCurveState::curvePresetType);

    for (int i = 0; i < document->getNumAttributes(); ++i)
        if (const juce::Identifier key (document->getAttributeName (i)); ZRKCurveState::isCurveKey (key))
            tree.setProperty (key, document->getAttributeValue (i), nullptr);

    return ZRKCurveState::parse (tree, &problem).has_value() ? tree : juce::ValueTree();
}
