/*
 * Routes named messages to their listeners: both post calls end in _deliver, run directly on the
 * message thread or through a queued call that first checks that the bus still exists. The lock
 * that guards the table of lists stays held while handlers run, so a subscription change from
 * another thread waits until the delivery has ended.
 */
#include "core/ZRKMessageManager.h"

#include <juce_events/juce_events.h>

namespace
{
    constexpr int initialNumBuckets = 101;
}

ZRKMessageManager::ZRKMessageManager (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      listenersByName (initialNumBuckets)
{
    // The anchor that queued deliveries check is made now, before any other thread can post,
    // so that two threads never race to create it.
    masterReference.getSharedPointer (this);
}

ZRKMessageManager::~ZRKMessageManager()
{
    masterReference.clear(); // deliveries still queued become no-ops

    const juce::ScopedLock sl (lock);
    listenersByName.clear();
}

void ZRKMessageManager::postMessage (juce::String name,
                                     juce::var value1, juce::var value2, juce::var value3, juce::var value4)
{
    postMessageIgnoringListener (nullptr, std::move (name),
                                 std::move (value1), std::move (value2), std::move (value3), std::move (value4));
}

void ZRKMessageManager::postMessageIgnoringListener (ZRKMessageListener* listenerToIgnore, juce::String name,
                                                     juce::var value1, juce::var value2, juce::var value3, juce::var value4)
{
    ZRKMessage message { std::move (name), std::move (value1), std::move (value2), std::move (value3), std::move (value4) };

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // Handlers have finished when the post returns; a handler that posts again nests that
        // delivery inside its own.
        _deliver (message, listenerToIgnore);
        return;
    }

    // The queued call owns the message, because the caller's values are gone by the time it runs.
    // The ignored listener travels as a plain pointer that is only compared, never dereferenced.
    juce::MessageManager::callAsync ([bus = juce::WeakReference<ZRKMessageManager> (this),
                                      queued = std::move (message),
                                      listenerToIgnore]
                                     {
                                         if (auto* liveBus = bus.get())
                                             liveBus->_deliver (queued, listenerToIgnore);
                                     });
}

void ZRKMessageManager::_deliver (const ZRKMessage& message, const ZRKMessageListener* listenerToIgnore)
{
    const juce::ScopedLock sl (lock);

    if (! listenersByName.contains (message.name))
        return;

    // A copy, so that handlers may change the subscriptions of this very name meanwhile.
    const auto listeners = listenersByName[message.name];

    // Each reference is resolved just before its call, so a listener destroyed by an earlier
    // handler is skipped. One that only unsubscribed meanwhile is still in the copy and is called;
    // one added meanwhile first hears the next message.
    for (const auto& reference : listeners)
        if (auto* listener = reference.get(); listener != nullptr && listener != listenerToIgnore)
            listener->handleMessage (message);
}

void ZRKMessageManager::addListener (juce::String name, ZRKMessageListener* listener)
{
    const juce::ScopedLock sl (lock);
    // Creates an empty list the first time a name is used.
    auto& listeners = listenersByName.getReference (name);

    if (listener == nullptr)
        return;

    for (const auto& reference : listeners)
        if (reference.get() == listener)
            return;

    listeners.add (juce::WeakReference<ZRKMessageListener> (listener));
}

void ZRKMessageManager::removeListener (juce::String name, ZRKMessageListener* listener)
{
    const juce::ScopedLock sl (lock);
    auto& listeners = listenersByName.getReference (name);

    // Runs backwards so that a removal does not shift entries still to be visited.
    for (int i = listeners.size(); --i >= 0;)
        if (listeners.getReference (i).get() == listener)
            listeners.remove (i);
}
