#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ZRKProcessorAccess.h"

/**
    The state the host saves with its session: the preset state tree with the session state and
    a "session_preset_meta" record of the preset in use, as XML in the framework's binary XML
    wrapping. A state written by a newer major version cannot be applied; it is kept as it came
    and handed back to the host until the user changes something, so a save of the session
    does not destroy it.
*/
class ZRKPluginState : private ZRKProcessorAccess
{
public:
    static constexpr const char* presetMetaTag = "session_preset_meta";

    explicit ZRKPluginState (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    /** Replaces the block's contents with the state bytes. */
    void write (juce::MemoryBlock& destData);

    /** Restores from state bytes; bytes that are too short, foreign or unparsable change nothing. */
    void restore (const void* data, int sizeInBytes);

    /** True while a refused state is kept for the host. */
    bool isHoldingRefusedState() const;

private:
    juce::MemoryBlock _writeCurrent();

    juce::CriticalSection lock;
    juce::MemoryBlock refusedState;

    /** What this instance would have written right after the refusal: any difference is a change by the user. */
    juce::MemoryBlock stateAtRefusal;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPluginState)
};
