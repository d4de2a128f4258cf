/*
 * Loads saved settings into the graph's nodes one at a time, matching each to its saved child by
 * the type of its state tree.
 */
#include "graph/ZRKNodeStateLoader.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKAudioThread.h"
#include "graph/ZRKProcessorNodeBase.h"

void ZRKNodeStateLoader::applyToNodes (ZRKAudioGraphManagerInterface& graph, const juce::ValueTree& nodeProperties, bool restoringHostState)
{
    ZRKAudioThread::assertNotAudioThread();

    for (auto* node : graph.getNodes())
    {
        const auto saved = nodeProperties.getChildWithName (node->getNodeState().getType());

        // Stays suspended until readNodeState has finished, so processing does not resume on
        // half-loaded settings.
        node->suspendProcessing (true);
        node->beforeStateLoad();

        if (saved.isValid())
            node->applyPresetState (saved, restoringHostState);
        else
            node->initialiseNodeState();

        node->readNodeState (restoringHostState);
        node->suspendProcessing (false);
    }
}
