/*
 * Ties a receiver's subscriptions to its lifetime: subscribe registers on the bus and records each
 * name, and the destructor walks that record to undo them.
 */
#include "core/ZRKMessageListener.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"

ZRKMessageListener::ZRKMessageListener (ZRKProcessorInterface* processorInterface) noexcept
    : processor (processorInterface)
{
}

ZRKMessageListener::~ZRKMessageListener()
{
    if (processor != nullptr)
        if (auto* bus = processor->getMessageManager())
            for (const auto& name : subscribedNames)
                bus->removeListener (name, this);

    // From here on the weak references in the bus's lists, and in the copy a delivery may be
    // walking, give null.
    masterReference.clear();
}

void ZRKMessageListener::handleMessage (const ZRKMessage& message)
{
    if (handler)
        handler (&message);
}

void ZRKMessageListener::addSubscribedName (const juce::String& name)
{
    subscribedNames.addIfNotAlreadyThere (name);
}

void ZRKMessageListener::subscribe (const juce::String& name)
{
    if (processor == nullptr)
        return;

    if (auto* bus = processor->getMessageManager())
    {
        bus->addListener (name, this);
        addSubscribedName (name);
    }
}
