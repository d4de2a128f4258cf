/*
 * Runs one randomization between a fade-out and a fade-in. Bypassed parts that the session's type
 * needs are switched on first, and the result reports those switches to the caller.
 */
#include "ui/shell/ZRKRandomizeAction.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"
#include "ui/shell/ZRKSmartRandomize.h"

ZRKRandomizeAction::Result ZRKRandomizeAction::perform (ZRKProcessorInterface* processorInterface, juce::Random& random)
{
    using namespace ZRKSmartRandomize;

    auto& session = *processorInterface->getSessionState();
    auto* parameters = processorInterface->getParameterManager();
    const auto type = getRandomizeType (session.getTree());
    Result result;

    processorInterface->startFadeOut();

    // The smart type passes through both blocks, feedback and filter through one each, and another
    // type through neither.
    if (type == typeSmart || type == typeFeedback)
    {
        auto& distortionState = parameters->getNodeState (ZRKVrexNodeId::processor);
        const auto& bypassed = ZRKVrexProcessorNodeNames::get().delayBypassed;

        // A missing property counts as not bypassed. The flag is set only if this call made the
        // change.
        if (static_cast<bool> (distortionState.getProperty (bypassed, false)))
        {
            distortionState.setProperty (bypassed, false, nullptr);
            result.feedbackSwitchedOn = true;
        }
    }

    if (type == typeSmart || type == typeFilter)
    {
        auto* graph = processorInterface->getGraphManager();

        // Without a graph manager the filter stays as it is and its flag is left alone.
        if (graph != nullptr && graph->isNodeBypassed (ZRKVrexNodeId::filter))
        {
            graph->setNodeBypassed (ZRKVrexNodeId::filter, false);
            result.filterSwitchedOn = true;
        }
    }

    randomizeByType (type, parameters, session, random);
    processorInterface->startFadeIn();
    return result;
}
