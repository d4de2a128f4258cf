/*
 * Writes a new scale into the settings tree at once and restarts a timer; its expiry or the
 * destructor saves the file through flush().
 */
#include "ui/shell/ZRKScaleFactorStore.h"

#include "core/ZRKGlobalInfoInterface.h"

ZRKScaleFactorStore::ZRKScaleFactorStore (ZRKGlobalInfoInterface& settingsToUse)
    : settings (settingsToUse)
{
}

ZRKScaleFactorStore::~ZRKScaleFactorStore()
{
    flush();
}

void ZRKScaleFactorStore::store (double scale)
{
    auto& tree = settings.getTree();

    // An equal value stored under another type is still rewritten as a double.
    if (tree.hasProperty (scaleFactorId) && tree[scaleFactorId].equalsWithSameType (scale))
        return;

    tree.setProperty (scaleFactorId, scale, nullptr);
    startTimer (settleIntervalMs);
}

void ZRKScaleFactorStore::flush()
{
    if (! isTimerRunning())
        return;

    stopTimer();
    settings.saveToFile();
}

void ZRKScaleFactorStore::timerCallback()
{
    flush();
}
