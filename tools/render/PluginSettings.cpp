#include "PluginSettings.h"

#include "HeavyState.h"
#include "HostedPlugin.h"
#include "ParameterText.h"
#include "Vst3HostState.h"
#include "core/ZRKReadableFile.h"

namespace vrex::render::PluginSettings
{
    namespace
    {
        /** The tag of the XML a VST3 host keeps for a plug-in. */
        constexpr const char* hostStateTag = "VST3PluginState";

        /** The property of the plug-in's global properties that holds the oversampling factor as a power of two. */
        constexpr const char* oversamplingProperty = "OversamplingFactor";

        /** The largest power of two asked of the plug-in when listing its oversampling factors. */
        constexpr int largestExponentAsked = 16;

        /** The parts of the plug-in's own state the switches change; null where the state has none. */
        struct SwitchedNodes
        {
            explicit SwitchedNodes (juce::XmlElement* pluginXml)
            {
                auto* appState = pluginXml != nullptr ? pluginXml->getChildByName ("App_State") : nullptr;
                auto* nodes = appState != nullptr ? appState->getChildByName ("Node_Properties") : nullptr;
                distortion = nodes != nullptr ? nodes->getChildByName ("ZRKVrexProcessorNode_Main") : nullptr;
                filter = nodes != nullptr ? nodes->getChildByName ("ZRKVrexFilterNode_Main") : nullptr;
                global = appState != nullptr ? appState->getChildByName ("Global_Properties") : nullptr;
            }

            bool complete() const noexcept { return distortion != nullptr && filter != nullptr && global != nullptr; }

            juce::XmlElement* distortion = nullptr;
            juce::XmlElement* filter = nullptr;
            juce::XmlElement* global = nullptr;
        };

        /** The oversampling exponent the plug-in's state holds; -1 when it holds none. */
        int heldOversamplingExponent (juce::AudioPluginInstance& plugin)
        {
            const auto xml = vrex::hosting::HostState (vrex::hosting::stateOf (plugin)).pluginXml();
            const SwitchedNodes nodes (xml.get());
            return nodes.global != nullptr ? nodes.global->getIntAttribute (oversamplingProperty, -1) : -1;
        }

        /**
            The oversampling factors the plug-in takes, asked of it: each power of two from 1 up is
            restored in a copy of its present state until it keeps one other than asked. The
            present state is restored afterwards.
        */
        juce::StringArray offeredOversamplingFactors (juce::AudioPluginInstance& plugin)
        {
            const auto present = vrex::hosting::stateOf (plugin);
            const vrex::hosting::HostState own (present);
            auto xml = own.pluginXml();
            const SwitchedNodes nodes (xml.get());
            juce::StringArray factors;

            for (int exponent = 0; nodes.global != nullptr && exponent <= largestExponentAsked; ++exponent)
            {
                nodes.global->setAttribute (oversamplingProperty, exponent);
                vrex::hosting::restore (plugin, own.withPluginXml (*xml));

                if (heldOversamplingExponent (plugin) != exponent)
                    break;

                factors.add (juce::String (1 << exponent));
            }

            vrex::hosting::restore (plugin, present);
            return factors;
        }

        /** The state file's bytes, read to at most the largest state whatever size the file states. */
        bool readStateBytes (const juce::File& stateFile, juce::MemoryBlock& bytes, juce::String& error)
        {
            ZRKReadableFile readable (stateFile);
            error = readable.describeRefusal ("state file");

            if (error.isNotEmpty())
                return false;

            if (juce::String problem; ! readable.readAll (bytes, largestStateBytes, problem))
            {
                error = "the state file " + stateFile.getFullPathName() + " " + problem
                      + (readable.getSize() > largestStateBytes ? "; it is no plug-in state" : "");
                return false;
            }

            return true;
        }

        juce::String idOf (juce::AudioProcessorParameter& parameter)
        {
            const auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter);
            return hosted != nullptr ? hosted->getParameterID() : juce::String (parameter.getParameterIndex());
        }

        juce::String validNames (juce::AudioPluginInstance& plugin)
        {
            juce::StringArray names;

            for (auto* parameter : plugin.getParameters())
                names.add ("\"" + parameter->getName (1024) + "\"");

            return names.joinIntoString (", ");
        }
    }

    bool restoreState (juce::AudioPluginInstance& plugin, const juce::File& stateFile, juce::String& error)
    {
        juce::MemoryBlock bytes;

        if (! readStateBytes (stateFile, bytes, error))
            return false;

        // The plug-in gives no answer to a restore, so the file is checked against the state the
        // plug-in itself writes: the host's envelope, and inside it the plug-in's own document.
        const vrex::hosting::HostState saved (bytes);
        const vrex::hosting::HostState own (vrex::hosting::stateOf (plugin));
        // Both are read within the limits of a state before any of it reaches a parser without them.
        juce::String problem = saved.problem;
        const auto savedXml = saved.document != nullptr ? saved.pluginXml (problem) : nullptr;
        const auto ownXml = own.pluginXml();

        if (problem.isEmpty() && (! saved.document->hasTagName (hostStateTag) || ownXml == nullptr || ! savedXml->hasTagName (ownXml->getTagName())))
            problem = "is not a state saved for " + plugin.getName();

        if (problem.isNotEmpty())
        {
            error = "the plug-in refuses " + stateFile.getFullPathName() + ": it " + problem + " (write one with --save-state)";
            return false;
        }

        vrex::hosting::restore (plugin, bytes);
        return true;
    }

    bool applyParameters (juce::AudioPluginInstance& plugin, const std::vector<ParameterSetting>& parameters, juce::String& error)
    {
        for (const auto& setting : parameters)
        {
            auto* parameter = vrex::hosting::findParameter (plugin, setting.name);

            if (parameter == nullptr)
            {
                error = "the plug-in has no parameter \"" + setting.name + "\"; valid names (or ids, see --list-params): " + validNames (plugin);
                return false;
            }

            const auto value = ParameterText::valueFor (*parameter, setting.value, error);

            if (! value.has_value())
                return false;

            parameter->setValueNotifyingHost (*value);
        }

        return true;
    }

    bool applySwitches (juce::AudioPluginInstance& plugin, const StateSwitches& switches, juce::String& error)
    {
        // The switches are plug-in state, not host parameters: they go through a restore of the
        // plug-in's own state with them changed.
        const vrex::hosting::HostState own (vrex::hosting::stateOf (plugin));
        auto xml = own.pluginXml();
        const SwitchedNodes nodes (xml.get());

        if (! nodes.complete())
        {
            error = "the plug-in's state holds no distortion node, filter node or global properties";
            return false;
        }

        if (switches.delayOn)
            nodes.distortion->setAttribute ("DelayBypassed", 0);

        if (switches.threeBands)
        {
            nodes.distortion->setAttribute ("MultibandActive", 1);
            nodes.distortion->setAttribute ("MultibandRefilter", 1);
        }

        if (switches.filterOn)
            nodes.filter->setAttribute ("Bypassed", 0);

        const auto asked = switches.oversampling.isNotEmpty();
        const auto factor = wholeNumberIn (switches.oversampling, 1, largestOversamplingFactor).value_or (0);
        const auto exponent = factor > 0 && juce::isPowerOfTwo (factor) ? juce::findHighestSetBit (static_cast<juce::uint32> (factor)) : -1;

        if (exponent >= 0)
            nodes.global->setAttribute (oversamplingProperty, exponent);

        vrex::hosting::restore (plugin, own.withPluginXml (*xml));

        // The plug-in keeps the factors it offers and changes any other: asked, it lists them.
        if (asked && (exponent < 0 || heldOversamplingExponent (plugin) != exponent))
        {
            error = "--oversampling " + switches.oversampling + " is no factor the plug-in offers: it offers "
                  + offeredOversamplingFactors (plugin).joinIntoString (", ");
            return false;
        }

        return true;
    }

    bool applyHeavyState (juce::AudioPluginInstance& plugin, int family, juce::String& error)
    {
        StateSwitches heavy;
        heavy.filterOn = heavy.delayOn = heavy.threeBands = true;

        if (! applySwitches (plugin, heavy, error))
            return false;

        for (const auto& setting : vrex::hosting::makeHeavyStateParameters (family))
            if (auto* parameter = vrex::hosting::findParameter (plugin, setting.id))
                parameter->setValueNotifyingHost (setting.normalisedValue);

        return true;
    }

    juce::String describeParameters (juce::AudioPluginInstance& plugin)
    {
        juce::String lines;

        for (auto* parameter : plugin.getParameters())
            lines << parameter->getName (1024) << "\tid " << idOf (*parameter)
                  << "\tvalue " << parameter->getCurrentValueAsText()
                  << "\tdefault " << parameter->getText (parameter->getDefaultValue(), 1024)
                  << "\trange " << parameter->getText (0.0f, 1024) << " to " << parameter->getText (1.0f, 1024) << "\n";

        return lines;
    }
}
