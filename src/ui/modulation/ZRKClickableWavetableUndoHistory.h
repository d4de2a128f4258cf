#pragma once

#include <vector>

#include <juce_core/juce_core.h>

#include "modulation/ZRKClickableWavetableCurve.h"

/**
    The undo history of a curve editor: whole curves, newest first, at most maxSnapshots. The
    position counts the steps gone back; the curve shown is the snapshot at the position, and a
    new snapshot drops the ones that had been undone.
*/
class ZRKClickableWavetableUndoHistory
{
public:
    using Curve = juce::Array<ZRKClickableWavetableCurve>;

    /** The most curves kept; the oldest is dropped beyond it. */
    static constexpr int maxSnapshots = 100;

    /** Records a curve as the newest, after dropping the undone ones. */
    void push (const Curve& curve);

    /** Steps back one snapshot and gives it; false (and nothing changes) when there is none. */
    bool undo (Curve& result);

    /** Whether a step back is possible. */
    bool canUndo() const noexcept;

    /** Forgets every snapshot. */
    void clear() noexcept;

    bool isEmpty() const noexcept { return snapshots.empty(); }
    int size() const noexcept { return static_cast<int> (snapshots.size()); }
    int getPosition() const noexcept { return position; }

private:
    std::vector<Curve> snapshots;
    int position = 0;
};
