/*
 * Keeps a node's latest output values in a circular buffer that prepare must size before write
 * stores anything.
 */
#include "graph/ZRKOutputHistoryRing.h"

void ZRKOutputHistoryRing::prepare (double sampleRate)
{
    capacity = static_cast<int> (sampleRate);
    channels = 1;
    count.store (0);
    writeIndex = 0;
    readIndex = 0;
    writtenCount = 0;
    buffer.setSize (1, capacity, false, false, false);

    if (! buffer.hasBeenCleared())
        buffer.clear();
}

void ZRKOutputHistoryRing::write (float value) noexcept
{
    if (capacity <= 0)
        return;

    buffer.setSample (0, writeIndex, value);
    writeIndex = (writeIndex + 1) % capacity;

    // With capacity 4, the fourth write wraps writeIndex to 0, where it meets readIndex and pushes
    // it to 1.
    if (writeIndex == readIndex)
        readIndex = (readIndex + 1) % capacity;

    count.store (juce::jmin (capacity, count.load (std::memory_order_relaxed) + 1));
    writtenCount = juce::jmin (capacity, writtenCount + 1);
}
