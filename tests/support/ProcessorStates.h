#pragma once

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessingSettings.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "parameters/ZRKParameter.h"
#include "plugin/VrexAudioProcessor.h"
#include "tables/ZRKSettingsIds.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

// Shared with vrex-render, which reaches the plug-in only as a host does.
#include "../../tools/hosting/HeavyState.h"

namespace vrex::test
{
    /** The host parameter with this id; null when the processor has none. */
    inline ZRKParameter* findParameter (juce::AudioProcessor& processor, const juce::String& id)
    {
        for (auto* parameter : processor.getParameters())
            if (auto* ours = dynamic_cast<ZRKParameter*> (parameter); ours != nullptr && ours->getParameterID() == id)
                return ours;

        return nullptr;
    }

    /** Sets the oversampling exponent (factor 2^exponent); the next prepareToPlay applies it. */
    inline void setOversamplingExponent (VrexAudioProcessor& processor, int exponent)
    {
        processor.getProcessingSettings()->getTree().setProperty (ZRKSettingsIds::get().OversamplingFactor, exponent, nullptr);
    }

    /**
        The heavy state (see makeHeavyStateParameters) with both polarities on the costly algorithm
        of one family, plus the switches that are plug-in state: the filter node in the path, the
        feedback delay on and three bands with the refilter. The switches only apply to nodes the
        graph holds.
    */
    inline void applyHeavyState (VrexAudioProcessor& processor, int family)
    {
        for (const auto& setting : vrex::hosting::makeHeavyStateParameters (family))
        {
            auto* parameter = findParameter (processor, setting.id);
            jassert (parameter != nullptr);

            if (parameter != nullptr)
                parameter->setValueNotifyingHost (setting.normalisedValue);
        }

        auto* graph = processor.getGraphManager();

        if (graph->getNodeForId (ZRKVrexNodeId::filter) != nullptr)
            graph->setNodeBypassed (ZRKVrexNodeId::filter, false);

        if (auto* node = graph->getNodeForId (ZRKVrexNodeId::processor))
        {
            const auto& names = ZRKVrexProcessorNodeNames::get();
            auto& state = node->getNodeState();
            state.setProperty (names.delayBypassed, 0, nullptr);
            state.setProperty (names.multibandActive, true, nullptr);
            state.setProperty (names.multibandRefilter, true, nullptr);
        }
    }
}
