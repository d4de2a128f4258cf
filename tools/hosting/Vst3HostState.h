#pragma once

// The plug-in's state as a VST3 host keeps it, for the host tests and the render tool that read or change it.

#include "HostedPlugin.h"
#include "core/ZRKBoundedXml.h"
#include "presets/ZRKStateXml.h"

namespace vrex::hosting
{
    /**
        What a VST3 host's state may hold before it is parsed: "VST3PluginState" with the
        component's and the controller's bytes in base64 (depth 2, three elements, no attributes).
        The plug-in's state is at most ZRKStateXml::limits.maxBytes (4 MiB), 5.4 MiB in base64;
        the size leaves room for both parts at that size, and a little more.
    */
    inline constexpr ZRKXmlLimits hostStateLimits { 16 * 1024 * 1024, 8, 16, 64, 64 };

    /**
        The plug-in's own state inside a VST3 host's state: the host keeps the component's bytes
        (the plug-in's state, then JUCE's private data) in base64 under "IComponent".
    */
    struct HostState
    {
        explicit HostState (const juce::MemoryBlock& hostBytes)
            : document (ZRKBoundedXml::parseBinary (hostBytes.getData(), hostBytes.getSize(), hostStateLimits, problem))
        {
            if (document != nullptr)
                if (auto* component = document->getChildByName ("IComponent"))
                    componentBytes.fromBase64Encoding (component->getAllSubText());
        }

        /**
            The plug-in's XML: the 32-bit magic, the length, the text and its zero byte come first.
            Read within the limits the plug-in reads its state with; null, with the reason, when
            they refuse it.
        */
        std::unique_ptr<juce::XmlElement> pluginXml (juce::String& pluginProblem) const
        {
            return ZRKBoundedXml::parseBinary (componentBytes.getData(), componentBytes.getSize(), ZRKStateXml::limits, pluginProblem);
        }

        std::unique_ptr<juce::XmlElement> pluginXml() const
        {
            juce::String ignored;
            return pluginXml (ignored);
        }

        /** Host bytes with the plug-in's XML replaced and JUCE's private data kept. */
        juce::MemoryBlock withPluginXml (const juce::XmlElement& xml) const
        {
            juce::MemoryBlock pluginState;
            juce::AudioProcessor::copyXmlToBinary (xml, pluginState);
            return withPluginState (pluginState);
        }

        /** Host bytes with the plug-in's own state bytes replaced and JUCE's private data kept. */
        juce::MemoryBlock withPluginState (const juce::MemoryBlock& pluginState) const
        {
            constexpr size_t headerBytes = 8;
            const auto oldLength = juce::ByteOrder::littleEndianInt (componentBytes.getData()) == ZRKBoundedXml::binaryMagic
                                       ? juce::ByteOrder::littleEndianInt (static_cast<const char*> (componentBytes.getData()) + 4) : 0u;
            const auto privateStart = headerBytes + oldLength + 1;

            auto component = pluginState;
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

        /** Why the host's state was refused; empty when it was read. Declared first: the document is read into it. */
        juce::String problem;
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
