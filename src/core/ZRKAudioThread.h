#pragma once

/**
    Marks the thread that runs a real-time block, so the work that must never happen there can
    check for it: edits of the graph under its edit lock, prepares of nodes, allocations of delay
    lines and writes of state trees assert `! isAudioThread()` in debug builds.

    The processor sets the mark for the duration of a block that has a real-time deadline; a block
    run on the message thread or offline may still prepare in place and is not marked.
*/
class ZRKAudioThread
{
public:
    /** Whether the calling thread is inside a marked block. */
    static bool isAudioThread() noexcept { return depth() > 0; }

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
};
