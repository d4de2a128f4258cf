#include "PluginSettings.h"

#include "HeavyState.h"
#include "HostedPlugin.h"
#include "ParameterText.h"
#include "Vst3HostState.h"

namespace vrex::render::PluginSettings
{
    namespace
    {
        /** The tag of the XML a VST3 host keeps for a plug-in. */
        constexpr const char* hostStateTag = "VST3PluginState";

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
        if (! stateFile.existsAsFile())
        {
            error = "no state file at " + stateFile.getFullPathName();
            return false;
        }

        if (stateFile.getSize() > largestStateBytes)
        {
            error = "the state file " + stateFile.getFullPathName() + " is larger than "
                  + juce::File::descriptionOfSizeInBytes (largestStateBytes) + "; it is no plug-in state";
            return false;
        }

        juce::MemoryBlock bytes;

        if (! stateFile.loadFileAsData (bytes))
        {
            error = "cannot read the state file " + stateFile.getFullPathName();
            return false;
        }

        // The plug-in gives no answer to a restore, so the file is checked against the state the
        // plug-in itself writes: the host's envelope, and inside it the plug-in's own document.
        const vrex::hosting::HostState saved (bytes);
        const vrex::hosting::HostState own (vrex::hosting::stateOf (plugin));
        const auto savedXml = saved.pluginXml();
        const auto ownXml = own.pluginXml();

        if (saved.document == nullptr || ! saved.document->hasTagName (hostStateTag) || savedXml == nullptr
            || ownXml == nullptr || ! savedXml->hasTagName (ownXml->getTagName()))
        {
            error = "the plug-in refuses " + stateFile.getFullPathName() + ": it is not a state saved for "
                  + plugin.getName() + " (write one with --save-state)";
            return false;
        }

        vrex::hosting::restore (plugin, bytes);
        return true;
    }

    bool applyParameters (juce::AudioPluginInstance& plugin, const juce::StringPairArray& parameters, juce::String& error)
    {
        for (const auto& key : parameters.getAllKeys())
        {
            auto* parameter = vrex::hosting::findParameter (plugin, key);

            if (parameter == nullptr)
            {
                error = "the plug-in has no parameter \"" + key + "\"; valid names (or ids, see --list-params): " + validNames (plugin);
                return false;
            }

            const auto value = ParameterText::valueFor (*parameter, parameters[key], error);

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
        auto* appState = xml != nullptr ? xml->getChildByName ("App_State") : nullptr;
        auto* nodes = appState != nullptr ? appState->getChildByName ("Node_Properties") : nullptr;
        auto* distortion = nodes != nullptr ? nodes->getChildByName ("ZRKVrexProcessorNode_Main") : nullptr;
        auto* filter = nodes != nullptr ? nodes->getChildByName ("ZRKVrexFilterNode_Main") : nullptr;
        auto* global = appState != nullptr ? appState->getChildByName ("Global_Properties") : nullptr;

        if (distortion == nullptr || filter == nullptr || global == nullptr)
        {
            error = "the plug-in's state holds no distortion node, filter node or global properties";
            return false;
        }

        if (switches.delayOn)
            distortion->setAttribute ("DelayBypassed", 0);

        if (switches.threeBands)
        {
            distortion->setAttribute ("MultibandActive", 1);
            distortion->setAttribute ("MultibandRefilter", 1);
        }

        if (switches.filterOn)
            filter->setAttribute ("Bypassed", 0);

        if (switches.oversamplingExponent >= 0)
            global->setAttribute ("OversamplingFactor", switches.oversamplingExponent);

        vrex::hosting::restore (plugin, own.withPluginXml (*xml));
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
