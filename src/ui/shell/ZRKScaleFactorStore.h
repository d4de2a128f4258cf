#pragma once

#include <juce_events/juce_events.h>

class ZRKGlobalInfoInterface;

/**
    Keeps the window scale in the machine-wide settings. Every size change goes into the settings
    tree at once (so the next editor and every reader see it), but "global.settings" is written
    only once the size has settled: a corner drag passes through hundreds of sizes, and writing
    the file for each would stall the drag and wear the disk. A pending write is made when the
    store is destroyed.
*/
class ZRKScaleFactorStore : private juce::Timer
{
public:
    /** How long the size must stay unchanged before the file is written, in milliseconds. */
    static constexpr int settleIntervalMs = 400;

    static inline const juce::Identifier scaleFactorId { "EDITOR_SCALE_FACTOR" };

    explicit ZRKScaleFactorStore (ZRKGlobalInfoInterface& settings);
    ~ZRKScaleFactorStore() override;

    /** Stores the scale in the tree; the file follows once no further change came for the settle interval. */
    void store (double scale);

    /** Writes a pending change to the file now. */
    void flush();

    /** True while a change waits to be written. */
    bool hasPendingWrite() const noexcept { return isTimerRunning(); }

private:
    void timerCallback() override;

    ZRKGlobalInfoInterface& settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKScaleFactorStore)
};
