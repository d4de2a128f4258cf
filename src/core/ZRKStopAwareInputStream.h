#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKThreadPoolJobBase.h"

/**
    Reads through to another stream until the thread's job is asked to stop, then reads nothing
    more: work that consumes a whole stream in one call (hashing a large file) ends within one
    read of the request.
*/
class ZRKStopAwareInputStream : public juce::InputStream
{
public:
    explicit ZRKStopAwareInputStream (juce::InputStream& sourceStream) : source (sourceStream) {}

    juce::int64 getTotalLength() override { return source.getTotalLength(); }
    bool isExhausted() override { return stopped || source.isExhausted(); }
    juce::int64 getPosition() override { return source.getPosition(); }
    bool setPosition (juce::int64 newPosition) override { return source.setPosition (newPosition); }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        stopped = stopped || ZRKThreadPoolJobBase::isStopRequestedOnThisThread();
        return stopped ? 0 : source.read (destBuffer, maxBytesToRead);
    }

    /** Whether the stream ended because of a stop request. */
    bool wasStopped() const noexcept { return stopped; }

private:
    juce::InputStream& source;
    bool stopped = false;

    JUCE_DECLARE_NON_COPYABLE (ZRKStopAwareInputStream)
};
