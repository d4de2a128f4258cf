#pragma once

#include "core/ZRKMessage.h"

class ZRKMessageListener;

/**
    The string-keyed message bus of one instance. Handlers always run on the message thread, and a
    listener that has been destroyed is never called.
*/
class ZRKMessageManagerInterface
{
public:
    virtual ~ZRKMessageManagerInterface() = default;

    /** Delivers the message to every listener of the name: at once on the message thread, queued from others. */
    virtual void postMessage (juce::String name,
                              juce::var value1 = {}, juce::var value2 = {},
                              juce::var value3 = {}, juce::var value4 = {}) = 0;

    /** As postMessage, leaving out one listener (may be null): a subscribed sender does not hear itself. */
    virtual void postMessageIgnoringListener (ZRKMessageListener* listenerToIgnore, juce::String name,
                                              juce::var value1 = {}, juce::var value2 = {},
                                              juce::var value3 = {}, juce::var value4 = {}) = 0;

    /** Subscribes the listener to the name; a listener already subscribed to it is not added twice. */
    virtual void addListener (juce::String name, ZRKMessageListener* listener) = 0;

    /** Unsubscribes the listener from the name. */
    virtual void removeListener (juce::String name, ZRKMessageListener* listener) = 0;
};
