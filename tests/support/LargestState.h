#pragma once

#include <algorithm>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKSessionState.h"
#include "modulation/ZRKClickableEnvelopeNode.h"
#include "modulation/ZRKCurveState.h"
#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulatorSlot.h"
#include "plugin/VrexAudioProcessor.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "tables/ZRKParameterKind.h"

namespace vrex::test
{
    /** The longest name a file system here takes for a file, and the longest path. */
    inline constexpr int longestFileNameCharacters = 255;
    inline constexpr int longestPathCharacters = 4096;

    /** Both curves of the processor at the most points, every value one whose text is as long as a float's text gets. */
    inline void fillCurvesToTheMost (VrexAudioProcessor& processor)
    {
        juce::Array<ZRKClickableWavetableCurve> most;

        for (int i = 0; i < ZRKCurveState::maxPoints; ++i)
        {
            const auto x = static_cast<float> (i) / static_cast<float> (ZRKCurveState::maxPoints - 1);
            most.add ({ x, 0.123456789f + 1.0e-9f * static_cast<float> (i), std::max (0.0f, x - 1.1e-7f), 0.3333333f, 0 });
        }

        for (const auto nodeId : { ZRKVrexNodeId::curve1, ZRKVrexNodeId::curve2 })
            if (auto* curve = dynamic_cast<ZRKClickableEnvelopeNode*> (processor.getGraphManager()->getNodeForId (nodeId)))
                curve->getTable().setPoints (most);
    }

    /**
        The largest state the product writes: both curves at the most points, every modulation
        connection the modulation manager allows, each with every depth modulation it allows, and
        a record of the preset in use with the longest path and names. The limits on what a host
        state may hold are taken from this state.
    */
    inline void makeLargestState (VrexAudioProcessor& processor)
    {
        fillCurvesToTheMost (processor);
        auto& modulation = *processor.getModulationManager();

        for (int kind = 0; kind < ZRKParameterKind::numKinds; ++kind)
            for (int slot = 0; slot < ZRKModulatorSlot::numSlots; ++slot)
                if (modulation.canAddModulatorConnection (kind, slot))
                    modulation.addModulatorConnection (kind, slot, false);

        for (int kind = 0; kind < ZRKParameterKind::numKinds; ++kind)
            for (const auto slot : modulation.getConnectedModulatorSlots (kind))
                for (int depthSlot = 0; depthSlot < ZRKModulatorSlot::numSlots; ++depthSlot)
                    modulation.addDepthModulation (kind, depthSlot, slot, false, false);

        // Every property of every node and every host parameter locked in the session.
        auto session = processor.getSessionState()->getTree();
        auto* graph = processor.getGraphManager();

        for (int nodeId = ZRKVrexNodeId::lfo; nodeId <= ZRKVrexNodeId::output; ++nodeId)
        {
            const auto nodeState = graph->getNodeState (nodeId);
            auto locks = session.getOrCreateChildWithName (ZRKSessionState::lockedPropsPrefix + juce::String (nodeId), nullptr);

            for (int i = 0; i < nodeState.getNumProperties(); ++i)
                locks.setProperty (nodeState.getPropertyName (i), true, nullptr);
        }

        for (auto* parameter : processor.getParameters())
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
                session.setProperty (ZRKSessionState::parameterLockPrefix + withId->paramID, true, nullptr);

        auto& record = processor.getPresetManager()->getCurrentPresetInfo();
        record.filePath = "/" + juce::String::repeatedString ("p", longestPathCharacters - 1);
        record.name = juce::String::repeatedString ("n", longestFileNameCharacters);
        record.packName = juce::String::repeatedString ("k", longestFileNameCharacters);
        record.uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    }
}
