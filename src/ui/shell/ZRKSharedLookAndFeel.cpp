/*
 * Hands out one shared look-and-feel through a weak slot, so the slot itself never keeps it alive.
 */
#include "ui/shell/ZRKSharedLookAndFeel.h"

#include "ui/foundation/ZRKLookAndFeel.h"

namespace
{
    juce::SpinLock slotLock;
    std::weak_ptr<ZRKLookAndFeel> slot;

    void releaseLookAndFeel (ZRKLookAndFeel* lookAndFeel)
    {
        auto& desktop = juce::Desktop::getInstance();

        // Cleared only if it is this object; the desktop would otherwise keep a pointer to a
        // deleted one.
        if (&desktop.getDefaultLookAndFeel() == lookAndFeel)
            desktop.setDefaultLookAndFeel (nullptr);

        delete lookAndFeel;
    }
}

std::shared_ptr<ZRKLookAndFeel> ZRKSharedLookAndFeel::acquire()
{
    const juce::SpinLock::ScopedLockType lock (slotLock);

    if (auto live = slot.lock())
        return live;

    std::shared_ptr<ZRKLookAndFeel> created (new ZRKLookAndFeel(), releaseLookAndFeel);
    slot = created;
    return created;
}
