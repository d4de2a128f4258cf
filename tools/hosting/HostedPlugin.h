#pragma once

#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

namespace vrex::hosting
{
    /** The result of loading a plug-in: the instance, or the reason there is none. */
    struct LoadResult
    {
        std::unique_ptr<juce::AudioPluginInstance> instance;
        juce::String error;
    };

    /**
        Loads the VST3 bundle at bundlePath through JUCE's VST3 hosting, as a host would, and
        prepares it for a stereo in, stereo out stream. Call on the message thread.
    */
    LoadResult loadVst3 (const juce::File& bundlePath, double sampleRate, int blockSize);

    /** The identifier under which JUCE's VST3 client publishes the parameter with this id. */
    juce::String toVst3ParameterId (const juce::String& parameterId);

    /** Finds a parameter by its id (as the plug-in names it) or its name; null when there is none. */
    juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const juce::String& idOrName);
}
