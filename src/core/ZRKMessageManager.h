#pragma once

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKMessageListener.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorAccess.h"

/**
    The message bus of one instance. Listeners are held by weak reference in registration order
    per name; delivery walks a copy of the list under a recursive lock, so handlers may post,
    subscribe and unsubscribe (also for the name being delivered) without disturbing it.
*/
class ZRKMessageManager : public ZRKMessageManagerInterface,
                          private ZRKProcessorAccess
{
public:
    explicit ZRKMessageManager (ZRKProcessorInterface* processorInterface);
    ~ZRKMessageManager() override;

    void postMessage (juce::String name,
                      juce::var value1 = {}, juce::var value2 = {},
                      juce::var value3 = {}, juce::var value4 = {}) override;
    void postMessageIgnoringListener (ZRKMessageListener* listenerToIgnore, juce::String name,
                                      juce::var value1 = {}, juce::var value2 = {},
                                      juce::var value3 = {}, juce::var value4 = {}) override;
    void addListener (juce::String name, ZRKMessageListener* listener) override;
    void removeListener (juce::String name, ZRKMessageListener* listener) override;

private:
    using ListenerList = juce::Array<juce::WeakReference<ZRKMessageListener>>;

    void _deliver (const ZRKMessage& message, const ZRKMessageListener* listenerToIgnore);

    ZRKLifecycleMark lifecycle { "ZRKMessageManager" };
    juce::CriticalSection lock;
    juce::HashMap<juce::String, ListenerList> listenersByName;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ZRKMessageManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMessageManager)
};
