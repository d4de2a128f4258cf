#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

#include <juce_events/juce_events.h>

#include "core/ZRKProcessorAccess.h"
#include "processor/ZRKPluginStatePublisher.h"

/**
    The state the host saves with its session (ZRKPluginStateDocument), answered on whichever
    thread the host calls, without ever waiting for a thread of the plug-in: a host may call while
    holding a lock that the plug-in's message thread waits for inside one of the host's callbacks.

    A restore is read and checked on the host's thread (within ZRKStateXml::limits), the host
    parameters take its values there, so a host that reads them at once reads the new ones, and
    the document waits as a pending restore until the message thread applies the rest: handed to
    it without waiting, or applied in place where the caller may touch the message thread's state
    (ZRKMessageThreadAccess). Restores that come faster than the message thread takes them up are
    applied in turn.

    A save answers with the latest pending restore while one waits, and otherwise with the copy
    the message thread published last (ZRKPluginStatePublisher); the parameter values are read at
    the call, so automation from any thread is never lost. Where the caller may touch the message
    thread's state, the save applies what waits and builds the state afresh.

    A state written by a newer major version cannot be applied; it is kept as it came and handed
    back to the host until the user changes something, so a save of the session does not destroy
    it.
*/
class ZRKPluginState : private ZRKProcessorAccess,
                       private juce::AsyncUpdater
{
public:
    explicit ZRKPluginState (ZRKProcessorInterface* processorInterface);
    ~ZRKPluginState() override;

    /** Publishes the first copy and watches the state from now on; once, when the instance is built. */
    void start() { publisher.start(); }

    /** Replaces the block's contents with the state bytes. Any thread but the audio thread. */
    void write (juce::MemoryBlock& destData);

    /** Restores from state bytes; bytes that are too short, foreign or unparsable change nothing. Any thread but the audio thread. */
    void restore (const void* data, int sizeInBytes);

    /** True while a restore waits to be applied. Lock-free, so the audio thread may ask. */
    bool isRestorePending() const noexcept { return numPending.load() > 0; }

    /** How many restores were handed over so far; tells one that waits from the next. Lock-free. */
    juce::uint32 getNumRestores() const noexcept { return numRestores.load(); }

    /** Applies the restores that wait, in turn; only where the caller may touch the message thread's state. */
    void applyPendingRestores();

private:
    struct Restore
    {
        std::unique_ptr<const juce::XmlElement> document;

        /** The bytes of a state of a newer major version, kept as they came; empty for a state to apply. */
        juce::MemoryBlock refusedBytes;
    };

    void handleAsyncUpdate() override { applyPendingRestores(); }
    void _apply (const Restore& entry);
    juce::MemoryBlock _bytesOfThePublishedCopy() const;

    /** The bytes for the host: a refused state's own while nothing changed since the refusal, else the current ones. */
    void _answer (juce::MemoryBlock current, juce::MemoryBlock& destData);

    ZRKPluginStatePublisher publisher;

    /** Guards the restores that wait and the refused state; held only to copy or swap them. */
    std::mutex lock;
    std::deque<std::shared_ptr<const Restore>> pending;
    std::atomic<int> numPending { 0 };
    std::atomic<juce::uint32> numRestores { 0 };
    juce::MemoryBlock refusedState;

    /** What this instance would have written right after the refusal: any difference is a change by the user. */
    juce::MemoryBlock stateAtRefusal;

    /** Set while restores are applied; read and written only where the message thread's state may be touched. */
    bool applying = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPluginState)
};
