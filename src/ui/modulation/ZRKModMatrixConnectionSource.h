#pragma once

#include <juce_core/juce_core.h>

#include "modulation/ZRKModulationConnectionInfo.h"

/**
    What the matrix rows read about connections: the connections of a modulator, one connection as
    it stands now, whether a modulator takes part in the sound and a target's display name. The list
    box reads them from the modulation manager and the graph; tests give a table of their own.
*/
class ZRKModMatrixConnectionSource
{
public:
    virtual ~ZRKModMatrixConnectionSource() = default;

    /** Every connection of an active modulator, by ascending parameter kind. */
    virtual juce::Array<ZRKModulationConnectionInfo> collectConnectionsOfModulator (int slot) = 0;

    /** The connection as it stands; invalid when the graph no longer has it. */
    virtual ZRKModulationConnectionInfo getModulatorConnection (int parameterIndex, int slot) = 0;

    /** Whether the modulator's node belongs to no processor group or is its group's selected member. */
    virtual bool isModulatorActive (int slot) = 0;

    /** The display name of a target parameter kind. */
    virtual juce::String getTargetDisplayName (int parameterIndex) = 0;
};
