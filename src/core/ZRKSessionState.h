#pragma once

#include <atomic>

#include <juce_data_structures/juce_data_structures.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"

/**
    The per-instance session tree "SessionInfo", saved and restored with the host session: tempo
    scalar, browser sort order, new-session flag, session id and the property locks of each node.
    The tree is written on the message thread; the tempo scalar, which the audio path reads every
    block, is mirrored into an atomic whenever the tree changes.
*/
class ZRKSessionState : private ZRKProcessorAccess,
                        private juce::ValueTree::Listener
{
public:
    static inline const juce::Identifier tempoScalarId { "GLOBAL_BPM_SCALAR" };
    static inline const juce::Identifier browserSortTypeId { "BROWSER_SORT_TYPE" };
    static inline const juce::Identifier isNewSessionId { "IS_NEW_SESSION" };
    static inline const juce::Identifier sessionIdId { "SESSION_ID" };

    /** Prefix of the child that holds one node's property locks; the node id follows in decimal. */
    static constexpr const char* lockedPropsPrefix = "LOCKED_PROPS_";

    /** Prefix of the bool property that locks one host parameter; the parameter id follows. */
    static constexpr const char* parameterLockPrefix = "PARAM_LOCK_";

    /** Makes an empty "SessionInfo" tree; the managers object then applies the defaults. */
    explicit ZRKSessionState (ZRKProcessorInterface* processorInterface);
    ~ZRKSessionState() override;

    juce::ValueTree& getTree() noexcept { return tree; }

    /** Stores each default (tempo scalar 1, sort type 2, new session, a fresh id) that is missing. */
    void applySessionDefaults();

    /** Makes a restored tree the session tree (listeners hear the replacement), then completes it. */
    void restore (const juce::ValueTree& restoredTree);

    /** True when the node's lock child marks the property locked; creates the empty child when missing. */
    bool isPropertyLocked (int nodeId, const juce::Identifier& property);

    /** True when the parameter's lock property reads as true; absent means unlocked. */
    bool isParameterLocked (const juce::String& parameterId) const;

    /** Marks the session as no longer new. */
    void clearNewSessionFlag();

    /** The tempo scalar for the audio path: lock-free, never touches the tree. */
    float getTempoScalar() const noexcept { return tempoScalar.load (std::memory_order_relaxed); }

private:
    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& redirectedTree) override;
    void _mirrorTempoScalar();

    ZRKLifecycleMark lifecycle { "ZRKSessionState" };
    juce::ValueTree tree;
    std::atomic<float> tempoScalar { 1.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSessionState)
};
