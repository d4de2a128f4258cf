#pragma once

#include "core/ZRKProcessingSettings.h"
#include "graph/ZRKAudioGraphManagerInterface.h"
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
        of one family, plus its node-state switches: the feedback delay on and three bands with the
        refilter. The switches only apply once the distortion node is in the graph.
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

        if (auto* node = processor.getGraphManager()->getNodeForId (ZRKVrexNodeId::processor))
        {
            const auto& names = ZRKVrexProcessorNodeNames::get();
            auto& state = node->getNodeState();
            state.setProperty (names.delayBypassed, 0, nullptr);
            state.setProperty (names.multibandActive, true, nullptr);
            state.setProperty (names.multibandRefilter, true, nullptr);
        }
    }
}
