#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"

/** The per-instance session tree "SessionInfo", saved with the host session. */
class ZRKSessionState : private ZRKProcessorAccess
{
public:
    explicit ZRKSessionState (ZRKProcessorInterface* owner);

    juce::ValueTree getTree() const { return tree; }

    /** Adds the tempo scalar, sort type, new-session flag and session id where they are missing. */
    void fillDefaults();

private:
    ZRKLifecycleMark lifecycle { "ZRKSessionState" };
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSessionState)
};
