/*
 * Asks JUCE's message manager, without ever creating one; the null test comes first because the
 * other two checks use the pointer.
 */
#include "core/ZRKMessageThreadAccess.h"

#include <juce_events/juce_events.h>

bool ZRKMessageThreadAccess::callerMayTouchMessageThreadState()
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    return messageManager == nullptr
        || messageManager->currentThreadHasLockedMessageManager()
        || messageManager->hasStopMessageBeenSent();
}
