#pragma once

#include "modulation/ZRKModulatorSlot.h"

/** The depth modulation of one connection: which modulator, over what range; a fresh record is invalid. */
struct ZRKDepthModulationInfo
{
    int depthModulatorSlot = ZRKModulatorSlot::none;
    float depthModRange = 0.0f;
    bool depthModValid = false;
};

/** One modulation connection as the views and the undo of a removal see it; a fresh record is invalid. */
struct ZRKModulationConnectionInfo
{
    bool valid = false;
    int modulatorSlot = ZRKModulatorSlot::none;
    int parameterIndex = -1;
    float amount = 0.0f;
    bool bypassed = false;
    bool bipolar = false;
    float remapSkew = 0.0f;
    int depthModulatorSlot = ZRKModulatorSlot::none;
    float depthModRange = 0.0f;
    bool depthModValid = false;

    /** Copies a depth record into the last three fields. */
    void setDepth (const ZRKDepthModulationInfo& depth) noexcept
    {
        depthModulatorSlot = depth.depthModulatorSlot;
        depthModRange = depth.depthModRange;
        depthModValid = depth.depthModValid;
    }
};
