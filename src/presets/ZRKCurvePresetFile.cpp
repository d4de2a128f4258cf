#include "presets/ZRKCurvePresetFile.h"

#include "presets/ZRKPresetXml.h"

juce::ValueTree ZRKCurvePresetFile::read (const juce::File& file, juce::String& problem)
{
    const auto document = ZRKPresetXml::parse (file, xmlLimits, problem);

    if (document == nullptr)
        return {};

    if (! document->hasTagName (ZRKCurveState::curvePresetType.toString()))
    {
        problem = "its root is " + document->getTagName().quoted() + ", not " + ZRKCurveState::curvePresetType.toString().quoted();
        return {};
    }

    // Read in one pass over the values: XmlElement reaches its attributes by index through a
    // list, which for the largest curve took a second. Only the curve's own keys are kept: a
    // file cannot write other settings into the node.
    auto tree = juce::ValueTree::fromXml (*document);
    tree.removeAllChildren (nullptr);

    for (int i = tree.getNumProperties(); --i >= 0;)
        if (const auto key = tree.getPropertyName (i); ! ZRKCurveState::isCurveKey (key))
            tree.removeProperty (key, nullptr);

    return ZRKCurveState::parse (tree, &problem).has_value() ? tree : juce::ValueTree();
}
