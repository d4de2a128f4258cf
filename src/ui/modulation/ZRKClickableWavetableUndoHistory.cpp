/*
 * Keeps curve snapshots newest first, so undoing only moves an index towards the back and
 * recording inserts at the front.
 */
#include "ui/modulation/ZRKClickableWavetableUndoHistory.h"

#include <algorithm>

void ZRKClickableWavetableUndoHistory::push (const Curve& curve)
{
    if (position > 0)
    {
        // With position 2, snapshots 0 and 1 are the undone ones; dropping them brings the shown
        // curve to the front.
        snapshots.erase (snapshots.begin(), snapshots.begin() + std::min (position, size()));
        position = 0;
    }

    snapshots.insert (snapshots.begin(), curve);

    if (size() > maxSnapshots)
        snapshots.pop_back();
}

bool ZRKClickableWavetableUndoHistory::undo (Curve& result)
{
    if (! canUndo())
        return false;

    ++position;
    result = snapshots[static_cast<size_t> (position)];
    return true;
}

bool ZRKClickableWavetableUndoHistory::canUndo() const noexcept
{
    return position >= -1 && position + 1 < size();
}

void ZRKClickableWavetableUndoHistory::clear() noexcept
{
    snapshots.clear();
    position = 0;
}
