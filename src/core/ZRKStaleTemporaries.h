#pragma once

#include <juce_core/juce_core.h>

/**
    Removes the temporaries that a write ended by a signal, a crash or a power cut left beside the
    files the product writes. Only what is certainly one of ZRKReplacedFile's goes: a regular file
    with exactly such a name (ZRKReplacedFile::isTemporaryName), of this process's user, with no
    other name, and not written to for staleAfterMs, so a write of another instance that is still
    under way keeps its temporary. Links are neither followed nor removed, and nothing else is
    touched.
*/
namespace ZRKStaleTemporaries
{
    /**
        A write under way touches its temporary far more often than this: a save writes it in one
        go, a download at least once a minute.
    */
    inline constexpr juce::int64 staleAfterMs = 5 * 60 * 1000;

    /** Removes the stale temporaries in the folder and, when recursive, in its sub-folders; logs and returns those removed. */
    juce::Array<juce::File> removeFrom (const juce::File& folder, bool recursive);

    /**
        As removeFrom, the first time this process asks for the folder; nothing afterwards. The
        first instance of a process cleans up after the runs before it.
    */
    juce::Array<juce::File> removeOnceFrom (const juce::File& folder, bool recursive);
}
