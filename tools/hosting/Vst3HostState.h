#pragma once

// The plug-in's state as a VST3 host keeps it, for the host tests and the render tool that read or change it.

#include "HostedPlugin.h"

namespace vrex::hosting
{
    /**
        The plug-in's own state inside a VST3 host's state: the host keeps the component's bytes
        (the plug-in's state, then JUCE's private data) in base64 under "IComponent".
    */
    struct HostState
    {
        explicit HostState (const juce::MemoryBlock& hostBytes)
            : document (juce::AudioProcessor::getXmlFromBinary (hostBytes.getData(), static_cast<int> (hostBytes.getSize())))
        {
            if (document != nullptr)
                if (auto* component = document->getChildByName ("IComponent"))
                    componentBytes.fromBase64Encoding (component->getAllSubText());
        }

        /** The plug-in's XML: the 32-bit magic, the length, the text and its zero byte come first. */
        std::unique_ptr<juce::XmlElement> pluginXml() const
        {
            return juce::AudioProcessor::getXmlFromBinary (componentBytes.getData(), static_cast<int> (componentBytes.getSize()));
        }

        /** Host bytes with the plug-in's XML replaced and JUCE's private data kept. */
        juce::MemoryBlock withPluginXml (const juce::XmlElement& xml) const
        {
            constexpr size_t headerBytes = 8;
            const auto oldLength = juce::ByteOrder::littleEndianInt (componentBytes.getData()) == 0x21324356
                                       ? juce::ByteOrder::littleEndianInt (static_cast<const char*> (componentBytes.getData()) + 4) : 0u;
            const auto privateStart = headerBytes + oldLength + 1;

            juce::MemoryBlock component;
            juce::AudioProcessor::copyXmlToBinary (xml, component);
            component.append (static_cast<const char*> (componentBytes.getData()) + privateStart, componentBytes.getSize() - privateStart);
            return withComponentBytes (component);
        }

        /** Host bytes whose component holds these bytes in place of its own. */
        juce::MemoryBlock withComponentBytes (const juce::MemoryBlock& component) const
        {
            auto copy = std::make_unique<juce::XmlElement> (*document);
            copy->getChildByName ("IComponent")->deleteAllTextElements();
            copy->getChildByName ("IComponent")->addTextElement (component.toBase64Encoding());

            juce::MemoryBlock bytes;
            juce::AudioProcessor::copyXmlToBinary (*copy, bytes);
            return bytes;
        }

        std::unique_ptr<juce::XmlElement> document;
        juce::MemoryBlock componentBytes;
    };

    inline juce::MemoryBlock stateOf (juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock state;
        plugin.getStateInformation (state);
        return state;
    }

    inline void restore (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state)
    {
        plugin.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    }

}
