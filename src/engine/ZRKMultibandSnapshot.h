#pragma once

#include "core/ZRKProcessorInterface.h"
#include "graph/ZRKAudioGraphManagerInterface.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

/**
    The distortion node's multiband settings as the nodes around it read them once per block
    from its state tree. A missing node or property reads as false or 0, so nothing is split
    or aligned until the distortion node has written its state.
*/
struct ZRKMultibandSnapshot
{
    bool active = false, solo = false, distortion = false, feedback = false, refilter = false;
    float crossover1 = 0.0f, crossover2 = 0.0f;
    float bandGainsDb[3] { 0.0f, 0.0f, 0.0f };

    /** Reads the distortion node's state through the graph manager (audio thread, no allocation). */
    static ZRKMultibandSnapshot read (ZRKProcessorInterface* owner)
    {
        ZRKMultibandSnapshot snapshot;
        auto* graph = owner != nullptr ? owner->getGraphManager() : nullptr;
        auto* node = graph != nullptr ? graph->getNodeForId (ZRKVrexNodeId::processor) : nullptr;

        if (node == nullptr)
            return snapshot;

        const auto& state = node->getNodeState();
        const auto& names = ZRKVrexProcessorNodeNames::get();
        const auto flag = [&state] (const juce::Identifier& key) { return static_cast<bool> (state.getProperty (key)); };
        const auto number = [&state] (const juce::Identifier& key) { return static_cast<float> (static_cast<double> (state.getProperty (key))); };

        snapshot.active = flag (names.multibandActive);
        snapshot.solo = flag (names.multibandSolo);
        snapshot.distortion = flag (names.multibandDistortion);
        snapshot.feedback = flag (names.multibandFeedback);
        snapshot.refilter = flag (names.multibandRefilter);
        snapshot.crossover1 = number (names.multibandCrossover1);
        snapshot.crossover2 = number (names.multibandCrossover2);
        snapshot.bandGainsDb[0] = number (names.multibandBand1Gain);
        snapshot.bandGainsDb[1] = number (names.multibandBand2Gain);
        snapshot.bandGainsDb[2] = number (names.multibandBand3Gain);
        return snapshot;
    }
};
