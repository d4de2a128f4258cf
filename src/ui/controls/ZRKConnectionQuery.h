#pragma once

#include <juce_core/juce_core.h>

class ZRKProcessorInterface;
struct ZRKParameterDefinition;

/**
    What the knob's controls ask about one modulation connection (parameter index p, modulator
    slot n) beyond the modulation manager's own answers: whether the graph edge exists, whether a
    second modulator drives its depth, and the live depth the audio thread last recorded (an
    atomic, read without a lock). Slots outside 0..5 are never connected. Message thread.
*/
struct ZRKConnectionQuery
{
    /** Graph node id of modulator slot 0; slot n is node n + this. */
    static constexpr int firstModulatorNodeId = 3;

    /** Number of modulator slots. */
    static constexpr int numSlots = 6;

    /** The depth input of slot n is this many channels after the slot's own input. */
    static constexpr int depthChannelOffset = 6;

    static bool isConnected (ZRKProcessorInterface* processor, int parameterIndex, int slot);
    static bool hasDepthModulation (ZRKProcessorInterface* processor, int parameterIndex, int slot);

    /** The modulator slot feeding the connection's depth input, -1 when none. */
    static int getDepthSourceSlot (ZRKProcessorInterface* processor, int parameterIndex, int slot);

    /** The connection's live effective depth (amount plus depth share, doubled when bipolar). */
    static float getLiveDepth (ZRKProcessorInterface* processor, int parameterIndex, int slot);

    /** The display name of a modulator slot's node ("LFO", "Curve 1", ..., or a macro's own name). */
    static juce::String getModulatorName (ZRKProcessorInterface* processor, int slot);

    static bool isValidSlot (int slot) noexcept { return slot >= 0 && slot < numSlots; }
};
