#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "RenderOptions.h"
#include "Vst3HostState.h"

namespace vrex::render
{
    /**
        What the tool sets on the hosted plug-in before it renders, each refused with a message
        when it cannot be applied: a saved state, the switches that are plug-in state, parameter
        texts, the benchmark's heavy state.
        Call on the message thread.
    */
    namespace PluginSettings
    {
        /** The largest state file read: the largest host state read at all. */
        constexpr juce::int64 largestStateBytes = vrex::hosting::hostStateLimits.maxBytes;

        /** Restores a state file a host (or --save-state) wrote for the plug-in. */
        bool restoreState (juce::AudioPluginInstance& plugin, const juce::File& stateFile, juce::String& error);

        /**
            Sets each NAME=VALUE as ParameterText reads it. Refuses an unknown name (listing the valid
            ones) and a value that is no value of the parameter, with its range or choices.
        */
        bool applyParameters (juce::AudioPluginInstance& plugin, const std::vector<ParameterSetting>& parameters, juce::String& error);

        /**
            Sets the switches that are plug-in state; false when the plug-in's state holds no such
            nodes, or when it offers no such oversampling factor (the message lists the ones it offers).
        */
        bool applySwitches (juce::AudioPluginInstance& plugin, const StateSwitches& switches, juce::String& error);

        /** Sets the benchmark's heavy state; false when the plug-in's state holds no such nodes. */
        bool applyHeavyState (juce::AudioPluginInstance& plugin, int family, juce::String& error);

        /** One line per parameter: name, id, default and range as the plug-in shows them. */
        juce::String describeParameters (juce::AudioPluginInstance& plugin);
    }
}
