#pragma once

#include <map>
#include <vector>

#include <juce_core/juce_core.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "parameters/ZRKParameterManagerInterface.h"

struct ZRKParameterMapping;

/**
    Hands out the 41 host parameters by kind and by id, writes their values into "Parameters"
    state trees and applies such trees back, leaving locked parameters alone on preset loads.
    The processor owns the parameters; the manager only points to them.
*/
class ZRKParameterManager : public ZRKParameterManagerInterface,
                            private ZRKProcessorAccess
{
public:
    static inline const juce::Identifier stateType { "Parameters" };
    static inline const juce::Identifier unmappedValueId { "unmapped_value" };
    static inline const juce::Identifier mappedValueId { "mapped_value" };

    explicit ZRKParameterManager (ZRKProcessorInterface* processorInterface);

    /** Enters a parameter at its kind and under its kind's entry of the parameter-id list. */
    void addParameter (ZRKParameter* parameter);

    ZRKParameter* getParameter (int kind) override;
    float getModulatedNormalisedValue (int kind) override;
    float getModulatedPlainValue (int kind) override;
    ZRKParameter* getParameter (const juce::String& parameterId) override;
    juce::ValueTree createParametersState() override;
    juce::ValueTree createNodeParametersState (int nodeId) override;
    void applyParametersState (juce::ValueTree state, bool restoringHostState) override;
    void restoreHostValues (const juce::ValueTree& parametersState, const juce::ValueTree& nodeProperties) override;
    void applyNodeParametersState (juce::ValueTree state, int nodeId) override;
    juce::ValueTree& getNodeState (int nodeId) override;
    void keepLockedMappings (juce::ValueTree savedNodeState, int nodeId, bool restoringHostState) override;

    /** True when the session state locks the parameter with that id. */
    bool isParameterLocked (const juce::String& parameterId);

private:
    static juce::ValueTree _makeChild (const juce::Identifier& type, const ZRKParameter& parameter);
    static float _normalisedValueToApply (const ZRKParameterMapping& mapping, const juce::ValueTree& child);
    static int _mappingIndexIn (const ZRKParameter& parameter, const juce::ValueTree& nodeProperties);
    static void _applyValue (ZRKParameter& parameter, const juce::ValueTree& child, bool informHost);

    ZRKLifecycleMark lifecycle { "ZRKParameterManager" };
    std::vector<ZRKParameter*> parametersByKind;
    std::map<juce::String, ZRKParameter*> parametersById;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKParameterManager)
};
