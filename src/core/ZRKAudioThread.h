#pragma once

#include <atomic>

#include <juce_core/juce_core.h>

/**
    Marks the thread that runs a real-time block, so the work that must never happen there can
    check for it: edits of the graph under its edit lock, prepares of nodes and of the graph,
    allocations of delay lines and writes of state trees call assertNotAudioThread.

    The processor sets the mark for the duration of a block that has a real-time deadline; a block
    run on the message thread or offline may still prepare in place and is not marked.
*/
class ZRKAudioThread
{
public:
    /** Whether the calling thread is inside a marked block. */
    static bool isAudioThread() noexcept { return depth() > 0; }

    /**
        In debug builds, asserts that the calling thread is not inside a marked block and counts
        every time it is, so that a test run can fail on it; nothing in release builds.
    */
    static void assertNotAudioThread() noexcept
    {
       #if JUCE_DEBUG
        if (isAudioThread())
        {
            ++breachCount();
            jassertfalse;
        }
       #endif
    }

    /** How often assertNotAudioThread found itself inside a marked block (always 0 in release builds). */
    static int getNumBreaches() noexcept { return breachCount().load(); }

    /** Marks the calling thread while it lives (when asked to); marks nest. */
    class ScopedMarker
    {
    public:
        explicit ScopedMarker (bool shouldMark) noexcept : marked (shouldMark)
        {
            if (marked)
                ++depth();
        }

        ~ScopedMarker()
        {
            if (marked)
                --depth();
        }

        ScopedMarker (const ScopedMarker&) = delete;
        ScopedMarker& operator= (const ScopedMarker&) = delete;

    private:
        const bool marked;
    };

private:
    static int& depth() noexcept
    {
        static thread_local int markedBlocks = 0;
        return markedBlocks;
    }

    static std::atomic<int>& breachCount() noexcept
    {
        static std::atomic<int> breaches { 0 };
        return breaches;
    }
};
