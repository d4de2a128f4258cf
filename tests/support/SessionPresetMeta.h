#pragma once

#include <memory>

#include <juce_core/juce_core.h>

namespace vrex::test
{
    /** The plug-in state's XML with the record of the preset in use naming another preset. */
    inline std::unique_ptr<juce::XmlElement> namingPreset (std::unique_ptr<juce::XmlElement> stateXml, const juce::String& presetName)
    {
        if (stateXml != nullptr)
            if (auto* meta = stateXml->getChildByName ("session_preset_meta"))
                meta->setAttribute ("preset_file_name", presetName);

        return stateXml;
    }

    /** The preset a plug-in state's XML names as the one in use; empty when it names none. */
    inline juce::String presetNamedIn (const juce::XmlElement* stateXml)
    {
        const auto* meta = stateXml != nullptr ? stateXml->getChildByName ("session_preset_meta") : nullptr;
        return meta != nullptr ? meta->getStringAttribute ("preset_file_name") : juce::String();
    }
}
