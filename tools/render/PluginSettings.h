#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace vrex::render
{
    /**
        What the tool sets on the hosted plug-in before it renders, each refused with a message
        when it cannot be applied: a saved state, parameter texts, the benchmark's heavy state.
        Call on the message thread.
    */
    namespace PluginSettings
    {
        /** The largest state file read. */
        constexpr juce::int64 largestStateBytes = 64 * 1024 * 1024;

        /** Restores a state file a host (or --save-state) wrote for the plug-in. */
        bool restoreState (juce::AudioPluginInstance& plugin, const juce::File& stateFile, juce::String& error);

        /**
            Sets each NAME=VALUE by the parameter's own text parser. Refuses an unknown name (listing
            the valid ones) and a value the parser does not read or that gives no finite value.
        */
        bool applyParameters (juce::AudioPluginInstance& plugin, const juce::StringPairArray& parameters, juce::String& error);

        /** Sets the benchmark's heavy state; false when the plug-in's state holds no such nodes. */
        bool applyHeavyState (juce::AudioPluginInstance& plugin, int family, juce::String& error);

        /** One line per parameter: name, id, default and range as the plug-in shows them. */
        juce::String describeParameters (juce::AudioPluginInstance& plugin);
    }
}
