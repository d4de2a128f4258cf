#pragma once

#include <juce_data_structures/juce_data_structures.h>

class ZRKParameter;

/** The host parameters of one instance, by kind and by id, and their "Parameters" state trees. */
class ZRKParameterManagerInterface
{
public:
    virtual ~ZRKParameterManagerInterface() = default;

    /** The parameter of a kind; null outside 0..40. */
    virtual ZRKParameter* getParameter (int kind) = 0;

    /** The parameter's normalised value plus its row's last modulation sum, limited to 0..1; the kind's node must exist. */
    virtual float getModulatedNormalisedValue (int kind) = 0;

    /** The modulated normalised value as a legal plain value of the selected mapping. */
    virtual float getModulatedPlainValue (int kind) = 0;

    /** The parameter with an id; null when there is none. */
    virtual ZRKParameter* getParameter (const juce::String& parameterId) = 0;

    /** A new "Parameters" tree of every host parameter, in kind order, children typed by parameter id. */
    virtual juce::ValueTree createParametersState() = 0;

    /** A new "Parameters" tree of one node's parameters, in node order, children typed by node-local name. */
    virtual juce::ValueTree createNodeParametersState (int nodeId) = 0;

    /**
        Applies a whole-set tree. A host restore sets every value without informing the host; a
        preset leaves locked parameters alone and informs the host of each changed value.
    */
    virtual void applyParametersState (juce::ValueTree state, bool restoringHostState) = 0;

    /**
        From any thread: sets every value a host state's "Parameters" tree holds, with the mapping
        the state's node properties select for it, without informing the host; touches no tree of
        the instance. The host reads the restored values, and their texts, at once, before the
        message thread applies the rest of the state.
    */
    virtual void restoreHostValues (const juce::ValueTree& parametersState, const juce::ValueTree& nodeProperties) = 0;

    /** Applies a node-form tree to that node's parameters: locks honoured, the host informed of changes. */
    virtual void applyNodeParametersState (juce::ValueTree state, int nodeId) = 0;

    /** The state tree of a node of the graph; the node must exist. */
    virtual juce::ValueTree& getNodeState (int nodeId) = 0;

    /**
        Before a preset's node state is applied: writes the selected mapping of every locked
        parameter of the node into the saved tree, so a locked parameter keeps its mapping along
        with its value. A host restore keeps nothing.
    */
    virtual void keepLockedMappings (juce::ValueTree savedNodeState, int nodeId, bool restoringHostState) = 0;
};
