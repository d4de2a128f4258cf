/*
 * Finds host parameters by kind or id, adds modulation to their values, and writes and reads those
 * values as state trees. A saved child carries both a normalised and a plain value; on the way
 * back _normalisedValueToApply settles the two against one mapping before the parameter is set.
 * The plain value means something only under the right mapping, so applyParametersState and
 * applyNodeParametersState rely on the intended mapping being selected beforehand, while
 * restoreHostValues takes it from the saved node properties. Both lookup tables hold bare
 * pointers, so the parameters must outlive their use here.
 */
#include "parameters/ZRKParameterManager.h"

#include "core/ZRKApproximatelyEqual.h"
#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "parameters/ZRKParameter.h"
#include "tables/ZRKParameterIds.h"
#include "tables/ZRKVrexNodeNames.h"

// Every slot starts as null, so a kind that has not been added yet is looked up as null.
ZRKParameterManager::ZRKParameterManager (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      parametersByKind (static_cast<size_t> (ZRKParameterIds::numParameters), nullptr)
{
}

void ZRKParameterManager::addParameter (ZRKParameter* parameter)
{
    const auto kind = parameter->getKind();
    jassert (juce::isPositiveAndBelow (kind, ZRKParameterIds::numParameters));
    jassert (ZRKParameterIds::get()[kind] == parameter->getParameterID());

    // The indexing is unchecked, so the kind must be in range. Adding a second parameter of the
    // same kind replaces the first in both tables.
    parametersByKind[static_cast<size_t> (kind)] = parameter;
    parametersById[ZRKParameterIds::get()[kind]] = parameter;
}

ZRKParameter* ZRKParameterManager::getParameter (int kind)
{
    return juce::isPositiveAndBelow (kind, ZRKParameterIds::numParameters) ? parametersByKind[static_cast<size_t> (kind)]
                                                                          : nullptr;
}

ZRKParameter* ZRKParameterManager::getParameter (const juce::String& parameterId)
{
    const auto found = parametersById.find (parameterId);
    return found != parametersById.end() ? found->second : nullptr;
}

float ZRKParameterManager::getModulatedNormalisedValue (int kind)
{
    auto* parameter = getParameter (kind);
    auto* graph = owner != nullptr ? owner->getGraphManager() : nullptr;
    jassert (graph != nullptr && parameter != nullptr && graph->getNodeForId (parameter->getDefinition().nodeId) != nullptr); // callers ask only for parameters of nodes in the graph

    // Without a graph the unmodulated value is returned, and without a parameter 0.
    if (graph == nullptr || parameter == nullptr)
        return parameter != nullptr ? parameter->getValue() : 0.0f;

    const auto& definition = parameter->getDefinition();
    // The sum is addressed by node and position within the node, not by kind.
    const auto sum = graph->getParameterModulationSum (definition.nodeId, definition.indexInNode);
    // A value of 0.8 with a sum of 0.5 gives 1.0, not 1.3, so the result stays valid input for a
    // mapping.
    return juce::jlimit (0.0f, 1.0f, parameter->getValue() + sum);
}

float ZRKParameterManager::getModulatedPlainValue (int kind)
{
    auto* parameter = getParameter (kind);
    // Modulation is added before the mapping, so on a skewed range the same sum moves the plain
    // value by different amounts along the way.
    return parameter != nullptr ? parameter->getSelectedMapping().toPlain (getModulatedNormalisedValue (kind)) : 0.0f;
}

juce::ValueTree& ZRKParameterManager::getNodeState (int nodeId)
{
    // Needs the owner and its graph manager in place. The result is a reference, so assigning to
    // it replaces the tree it refers to.
    return owner->getGraphManager()->getNodeState (nodeId);
}

bool ZRKParameterManager::isParameterLocked (const juce::String& parameterId)
{
    auto* sessionState = owner != nullptr ? owner->getSessionState() : nullptr;
    // Without a session state nothing counts as locked.
    return sessionState != nullptr && sessionState->isParameterLocked (parameterId);
}

//==============================================================================
juce::ValueTree ZRKParameterManager::_makeChild (const juce::Identifier& type, const ZRKParameter& parameter)
{
    juce::ValueTree child (type);
    // The null undo manager keeps these writes out of any undo history.
    child.setProperty (unmappedValueId, static_cast<double> (parameter.getValue()), nullptr);
    child.setProperty (mappedValueId, static_cast<double> (parameter.getPlainValue()), nullptr);
    return child;
}

juce::ValueTree ZRKParameterManager::createParametersState()
{
    juce::ValueTree state (stateType);

    for (auto* parameter : parametersByKind)
        if (parameter != nullptr)
            state.appendChild (_makeChild (parameter->getParameterID(), *parameter), nullptr);

    return state;
}

juce::ValueTree ZRKParameterManager::createNodeParametersState (int nodeId)
{
    juce::ValueTree state (stateType);

    for (const auto kind : ZRKParameterDefinition::parameterKindsOfNode (nodeId))
        if (auto* parameter = getParameter (kind))
            state.appendChild (_makeChild (parameter->getDefinition().nodeParameterName, *parameter), nullptr);

    return state;
}

float ZRKParameterManager::_normalisedValueToApply (const ZRKParameterMapping& mapping, const juce::ValueTree& child)
{
    const auto stored = static_cast<double> (child.getProperty (mappedValueId, 0.0));
    // A missing plain value counts as 0 and is then limited, so a mapping from 20 to 20000 would
    // yield 20.
    const auto plain = juce::jlimit (static_cast<double> (mapping.start), static_cast<double> (mapping.end), stored);

    // The saved normalised value is what the host last set, a stepped parameter's value between
    // two steps included; when it still gives the saved plain value it comes back as it was, so
    // that the host reads back what it set.
    if (child.hasProperty (unmappedValueId))
    {
        const auto unmapped = static_cast<double> (child[unmappedValueId]);

        // On a linear mapping 0..10 with interval 1, a saved 0.52 maps to 5.2 and snaps to 5. With
        // a saved plain 5 the result stays 0.52; with a saved plain 7 the two disagree, the plain
        // value wins and the result is 0.7.
        if (unmapped >= 0.0 && unmapped <= 1.0 && zrkApproximatelyEqual (mapping.toPlain (unmapped), static_cast<float> (plain)))
            return static_cast<float> (unmapped);
    }

    return mapping.toNormalised (plain);
}

void ZRKParameterManager::_applyValue (ZRKParameter& parameter, const juce::ValueTree& child, bool informHost)
{
    const auto normalised = _normalisedValueToApply (parameter.getSelectedMapping(), child);
    // Read before setValue, otherwise the comparison below would never see a change.
    const auto previous = parameter.getValue();

    parameter.setValue (normalised);

    if (informHost && ! zrkApproximatelyEqual (previous, normalised))
        parameter.sendValueChangedMessageToListeners (normalised);
}

void ZRKParameterManager::applyParametersState (juce::ValueTree state, bool restoringHostState)
{
    for (const auto& child : state)
    {
        const auto parameterId = child.getType().toString();

        if (! restoringHostState && isParameterLocked (parameterId))
            continue;

        // Children with an unknown id are ignored, and parameters without a child keep their
        // current value.
        if (auto* parameter = getParameter (parameterId))
            _applyValue (*parameter, child, ! restoringHostState);
    }
}

int ZRKParameterManager::_mappingIndexIn (const ZRKParameter& parameter, const juce::ValueTree& nodeProperties)
{
    // As the node's state selects it once applied: the saved index, or the default for a node the
    // state leaves out, limited to the mappings.
    const auto& definition = parameter.getDefinition();

    if (definition.mappings.size() < 2)
        return definition.defaultMappingIndex;

    // A missing node gives an invalid tree, whose getProperty returns the default passed to it, so
    // no separate check is needed.
    const auto node = nodeProperties.getChildWithName (juce::Identifier (ZRKVrexNodeNames::identifierFor (definition.nodeId)));
    const auto stored = node.getProperty (juce::Identifier (definition.selectedMappingPropertyName), definition.defaultMappingIndex);
    // With eight mappings a saved 9 becomes 7 and a saved -1 becomes 0, which keeps the index
    // usable for getReference.
    return juce::jlimit (0, definition.mappings.size() - 1, static_cast<int> (stored));
}

void ZRKParameterManager::restoreHostValues (const juce::ValueTree& parametersState, const juce::ValueTree& nodeProperties)
{
    for (const auto& child : parametersState)
    {
        if (auto* parameter = getParameter (child.getType().toString()))
        {
            const auto mappingIndex = _mappingIndexIn (*parameter, nodeProperties);
            const auto& mapping = parameter->getDefinition().mappings.getReference (mappingIndex);
            // Index and value are handed over together, because the normalised value was worked
            // out for exactly this mapping and may mean another plain value under a different one.
            parameter->restoreHostValue (mappingIndex, _normalisedValueToApply (mapping, child));
        }
    }
}

void ZRKParameterManager::applyNodeParametersState (juce::ValueTree state, int nodeId)
{
    const auto kinds = ZRKParameterDefinition::parameterKindsOfNode (nodeId);

    for (const auto& child : state)
    {
        for (const auto kind : kinds)
        {
            auto* parameter = getParameter (kind);

            if (parameter == nullptr || parameter->getDefinition().nodeParameterName != child.getType().toString())
                continue;

            // Children match by node-local name, but locks are held by parameter id.
            if (! isParameterLocked (parameter->getParameterID()))
                _applyValue (*parameter, child, true);
        }
    }
}

void ZRKParameterManager::keepLockedMappings (juce::ValueTree savedNodeState, int nodeId, bool restoringHostState)
{
    if (restoringHostState)
        return;

    for (const auto kind : ZRKParameterDefinition::parameterKindsOfNode (nodeId))
    {
        auto* parameter = getParameter (kind);

        // A parameter without several mappings has no selection to keep, and an unlocked one takes
        // the preset's.
        if (parameter == nullptr || ! parameter->getDefinition().hasMultipleMappings
            || ! isParameterLocked (parameter->getParameterID()))
            continue;

        // A ValueTree copy shares its data, so this changes the caller's tree although it came by
        // value. If a locked parameter uses mapping 3 and the preset holds 1, the tree now says 3.
        savedNodeState.setProperty (juce::Identifier (parameter->getDefinition().selectedMappingPropertyName),
                                    parameter->getSelectedMappingIndex(), nullptr);
    }
}
