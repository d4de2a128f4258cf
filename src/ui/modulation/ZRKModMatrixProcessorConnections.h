#pragma once

#include "ui/modulation/ZRKModMatrixConnectionSource.h"

class ZRKProcessorInterface;

/**
    The matrix rows' view of the sound: connections from the modulation manager, modulator
    presence and names from the graph manager, target names from the parameter definitions.
    Every answer is read afresh. This product makes no processor groups, so a modulator is
    active whenever the graph has its node.
*/
class ZRKModMatrixProcessorConnections : public ZRKModMatrixConnectionSource
{
public:
    explicit ZRKModMatrixProcessorConnections (ZRKProcessorInterface* processorInterface) noexcept;

    juce::Array<ZRKModulationConnectionInfo> collectConnectionsOfModulator (int slot) override;
    ZRKModulationConnectionInfo getModulatorConnection (int parameterIndex, int slot) override;
    bool isModulatorActive (int slot) override;
    juce::String getTargetDisplayName (int parameterIndex) override;

    /** Whether the graph has this node (the node of a modulator, or of a target's submenu); tests may narrow it. */
    virtual bool isNodeActive (int nodeId);

    /** The node's display name as the graph gives it; a macro's own name for a named macro. */
    juce::String getNodeDisplayName (int nodeId);

private:
    ZRKProcessorInterface* processor;
};
