#include "HostedPlugin.h"

namespace vrex::hosting
{
    LoadResult loadVst3 (const juce::File& bundlePath, double sampleRate, int blockSize)
    {
        LoadResult result;

        if (! bundlePath.exists())
        {
            result.error = "No plug-in at " + bundlePath.getFullPathName();
            return result;
        }

        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> descriptions;
        format.findAllTypesForFile (descriptions, bundlePath.getFullPathName());

        if (descriptions.isEmpty())
        {
            result.error = "No VST3 plug-in found in " + bundlePath.getFullPathName();
            return result;
        }

        juce::AudioPluginFormatManager formatManager;
        formatManager.addFormat (new juce::VST3PluginFormat());
        result.instance = formatManager.createPluginInstance (*descriptions[0], sampleRate, blockSize, result.error);

        if (result.instance == nullptr)
            return result;

        auto layout = result.instance->getBusesLayout();

        for (auto* buses : { &layout.inputBuses, &layout.outputBuses })
            if (! buses->isEmpty())
                buses->getReference (0) = juce::AudioChannelSet::stereo();

        result.instance->setBusesLayout (layout);
        result.instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
        result.instance->prepareToPlay (sampleRate, blockSize);

        // The plug-in knows its latency only once activated, and JUCE's hosting hears of it through
        // a restart request on the message loop, which a tool that does not run one never sees (and
        // which, in JUCE 7.0.5, can reach an instance already deleted). A second activation reads it.
        result.instance->releaseResources();
        result.instance->prepareToPlay (sampleRate, blockSize);
        return result;
    }

    juce::String toVst3ParameterId (const juce::String& parameterId)
    {
        // JUCE's VST3 client publishes a parameter as the hash of its identifier, top bit cleared.
        constexpr juce::uint32 topBitCleared = 0x7fffffff;
        return juce::String (static_cast<juce::uint32> (parameterId.hashCode()) & topBitCleared);
    }

    juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& processor, const juce::String& idOrName)
    {
        const auto vst3Id = toVst3ParameterId (idOrName);

        for (auto* parameter : processor.getParameters())
        {
            const auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
            const auto hostedId = hosted != nullptr ? hosted->getParameterID() : juce::String();

            if ((hostedId.isNotEmpty() && (hostedId == idOrName || hostedId == vst3Id)) || parameter->getName (1024) == idOrName)
                return parameter;
        }

        return nullptr;
    }
}
