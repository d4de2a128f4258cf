#pragma once

#include <atomic>
#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "core/ZRKSafeListenerList.h"
#include "dsp/ZRKDSPBase.h"
#include "modulation/ZRKClickableWavetableCurve.h"

/**
    A drawn curve (end points joined by quadratic Bézier segments) rendered into a one-cycle
    table and played as a slow modulation signal, one interpolated read per block.

    Renders run where the points change (the message thread, or the thread that prepares) into a
    spare table, which is then swapped in under the lock. Renders from different threads take
    turns, so two never write the one spare table at once. The audio thread reads the table under
    a try-lock only: while a swap holds the lock it repeats its last value, so it never waits.
*/
class ZRKClickableWavetable : public ZRKDSPBase<0>
{
public:
    enum PlayMode { loop = 0, oneShot = 1 };

    static constexpr size_t defaultTableSize = 2048;
    static constexpr int defaultHorizontalGridDivisions = 16;
    static constexpr int defaultVerticalGridDivisions = 8;

    /** The largest phase a loop keeps: the double just below 1. */
    static constexpr double maxLoopPhase = 0.9999999999999998;

    /** Told after every render and after a grid count is set; called on the message thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void liveWavetableGenerated() = 0;
        virtual void gridDivisionsChanged() = 0;
    };

    ZRKClickableWavetable();
    ~ZRKClickableWavetable() override;

    /** Stores the rate, resets the phase and renders the table. */
    void prepare (float newSampleRate, float newBlockSize) override;

    /** Renders the table from the points and tells the listeners. Not for the audio thread. */
    void generateLiveWavetable();

    /** Moves the phase on by numSamples and returns the table value there, scaled by the gain, in 0..1. */
    float advance (int numSamples) noexcept;

    /** Replaces the points and renders them. Not for the audio thread. */
    void setPoints (juce::Array<ZRKClickableWavetableCurve> newPoints);

    /** A copy of the live points, taken under the lock. */
    juce::Array<ZRKClickableWavetableCurve> getPoints() const;

    /** Editor grid counts, stored as given and announced; they do not change the sound. */
    void setHorizontalGridDivisions (int count);
    void setVerticalGridDivisions (int count);
    int getHorizontalGridDivisions() const noexcept { return horizontalGridDivisions.load(); }
    int getVerticalGridDivisions() const noexcept { return verticalGridDivisions.load(); }

    /** The rendered cycle (the message thread's view; the audio thread reads through advance). */
    std::vector<float> getTableCopy() const;

    bool isDirty() const noexcept { return dirty.load(); }

    /** The default curve: a triangle from 0 up to 1 at mid-cycle and back. */
    static juce::Array<ZRKClickableWavetableCurve> makeDefaultPoints();

    /**
        The play position in the cycle, 0..1. The owner moves it on the audio thread; the editor
        reads it for the playhead while audio runs, so it is an atomic of relaxed order: a reader
        sees one whole recent position, and nothing else is ordered by it.
    */
    double getPhase() const noexcept { return phase.load (std::memory_order_relaxed); }
    void setPhase (double newPhase) noexcept { phase.store (newPhase, std::memory_order_relaxed); }

    /** Written by the owner on the audio thread. */
    double rateHz = 1.0;
    int playMode = loop;
    float gain = 1.0f;

    ZRKSafeListenerList<Listener> listeners;

private:
    static void _render (const juce::Array<ZRKClickableWavetableCurve>& curve, std::vector<float>& target);

    std::atomic<double> phase { 0.0 };

    juce::CriticalSection lock;

    /** Held for a whole render: the spare table has one writer at a time. Never taken by the audio thread. */
    juce::CriticalSection renderLock;
    juce::Array<ZRKClickableWavetableCurve> points;
    std::vector<float> table, spareTable;
    const size_t tableSize = defaultTableSize;
    std::atomic<int> horizontalGridDivisions { 0 }, verticalGridDivisions { 0 };
    std::atomic<bool> dirty { true };
    float lastValue = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKClickableWavetable)
};
