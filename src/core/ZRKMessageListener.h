#pragma once

#include <functional>

#include "core/ZRKMessage.h"

class ZRKProcessorInterface;

/**
    The base of every receiver of the message bus. A derived class sets the handler and subscribes
    to the names it wants; its subscriptions end by themselves when it is destroyed.
*/
class ZRKMessageListener
{
public:
    explicit ZRKMessageListener (ZRKProcessorInterface* processorInterface) noexcept;

    /** Unsubscribes from every name and makes every reference still held anywhere read as dead. */
    virtual ~ZRKMessageListener();

    /** Calls the handler with the message; does nothing while no handler is set. */
    virtual void handleMessage (const ZRKMessage& message);

    /** Records a name this listener subscribed to, so that its destructor unsubscribes it. */
    void addSubscribedName (const juce::String& name);

protected:
    /** Subscribes to the name on the instance's bus and records it (addListener, then addSubscribedName). */
    void subscribe (const juce::String& name);

    /** Set by the derived class's constructor; compares the message name with its names and acts. */
    std::function<void (const ZRKMessage*)> handler;

private:
    juce::StringArray subscribedNames;
    ZRKProcessorInterface* processor;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ZRKMessageListener)
    JUCE_DECLARE_NON_COPYABLE (ZRKMessageListener)
};
