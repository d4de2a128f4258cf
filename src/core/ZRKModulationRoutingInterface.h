#pragma once

/**
    The instance's modulation manager as the layers below the modulators see it: the node base
    takes a parameter's modulators off when the parameter returns to its default, and cannot know
    the modulation manager itself.
*/
class ZRKModulationRoutingInterface
{
public:
    virtual ~ZRKModulationRoutingInterface() = default;

    /** Removes the connection of a modulator slot to a parameter (by kind), with its depth modulation and settings. */
    virtual void disconnectModulator (int parameterIndex, int slot) = 0;
};
