/*
 * Collects stereo samples into frames that start at a rising zero crossing, so a repeating
 * waveform keeps its place on a display. pushSample feeds _push, which averages decimationLength
 * samples into one point and stores it in a ring of four frames; readFrame takes out one frame and
 * mixes it to mono in displayBuffer. The pushing side takes readLock only to empty the ring.
 * prepare must not overlap with pushSample, as it changes sizes that _push reads without that
 * lock.
 */
#include "engine/analysis/ZRKOscilloscope.h"

namespace
{
    constexpr double baseSampleRate = 44100.0;
    constexpr int framesPerFifo = 4;
    constexpr int defaultFrameLength = 2048;   // the frame at 44100 Hz, until the first prepare
}

//==============================================================================
ZRKOscilloscope::ZRKOscilloscopeFIFO::ZRKOscilloscopeFIFO (int maximumFrameLength)
    : ring (2, framesPerFifo * maximumFrameLength), displayBuffer (1, maximumFrameLength)
{
    ring.clear();
    // Only shortens the buffer allocated above, so readFrame can later resize within that storage
    // without allocating.
    displayBuffer.setSize (1, std::min (maximumFrameLength, defaultFrameLength), false, true, true);
    displayBuffer.clear();
    accumulator.clear();
    _setFrameLength (std::min (maximumFrameLength, defaultFrameLength));
}

ZRKOscilloscope::ZRKOscilloscopeFIFO::~ZRKOscilloscopeFIFO()
{
    _clear();
}

void ZRKOscilloscope::ZRKOscilloscopeFIFO::_setFrameLength (int newFrameLength)
{
    jassert (framesPerFifo * newFrameLength <= ring.getNumSamples());
    const juce::ScopedLock lock (readLock);
    frameLength.store (newFrameLength, std::memory_order_relaxed);
    capacity = framesPerFifo * newFrameLength;
    indices.setTotalSize (capacity);
    _clear();
    triggerWindow[0] = triggerWindow[1] = 0.0f;
}

void ZRKOscilloscope::ZRKOscilloscopeFIFO::_clear() noexcept
{
    // Caller holds readLock, or is the only user left. The display buffer is the reader's alone.
    ring.clear (0, capacity);
    accumulatedCount = 0;
    indices.reset();
}

void ZRKOscilloscope::ZRKOscilloscopeFIFO::_push (float left, float right) noexcept
{
    accumulator.setSample (0, accumulatedCount, left);
    accumulator.setSample (1, accumulatedCount, right);

    if (++accumulatedCount < decimationLength)
        return;

    accumulatedCount = 0;
    float sumL = 0.0f, sumR = 0.0f;
    for (int i = 0; i < decimationLength; ++i)
    {
        sumL += accumulator.getSample (0, i);
        sumR += accumulator.getSample (1, i);
    }

    const auto meanL = sumL / decimationLength;
    const auto meanR = sumR / decimationLength;
    const auto mid = (meanL + meanR) * 0.5f;

    int start1, size1, start2, size2;
    indices.prepareToWrite (1, start1, size1, start2, size2);

    if (size1 > 0)
    {
        // A frame starts only at a rising zero crossing of the mid signal; inside a frame every point is kept.
        const auto frameStarts = start1 % frameLength.load (std::memory_order_relaxed) == 0;
        // Mids of -0.2, -0.1 and 0.3 trigger; -0.1, 0.2 and 0.3 do not. Zero passes all three
        // tests, so silence fills frames too.
        const auto crossing = triggerWindow[0] <= 0.0f && triggerWindow[1] <= 0.0f && mid >= 0.0f;

        // With frames of 2048 points, positions 0, 2048, 4096 and 6144 wait for a crossing: until
        // one comes, points are dropped and the write position stays put.
        if (! frameStarts || crossing)
        {
            ring.setSample (0, start1, meanL);
            ring.setSample (1, start1, meanR);
            indices.finishedWrite (1);
        }
    }

    // The history moves on even when the point was dropped or the ring was full, so the test looks
    // at the latest mids.
    triggerWindow[0] = triggerWindow[1];
    triggerWindow[1] = mid;
}

bool ZRKOscilloscope::ZRKOscilloscopeFIFO::readFrame()
{
    const juce::ScopedLock lock (readLock);
    const auto length = frameLength.load (std::memory_order_relaxed);

    if (indices.getNumReady() < length)
        return false;

    int start1, size1, start2, size2;
    indices.prepareToRead (length, start1, size1, start2, size2);

    // Raw pointers only: the ring's own bookkeeping belongs to the audio side.
    displayBuffer.setSize (1, length, false, false, true);
    auto* mono = displayBuffer.getWritePointer (0);
    const auto* left = ring.getReadPointer (0);
    const auto* right = ring.getReadPointer (1);

    juce::FloatVectorOperations::add (mono, left + start1, right + start1, size1);
    juce::FloatVectorOperations::add (mono + size1, left + start2, right + start2, size2);
    juce::FloatVectorOperations::multiply (mono, 0.5f, length);

    // Only whole frames are consumed, so the read position stays at a frame start and the next
    // frame read begins at its trigger.
    indices.finishedRead (length);
    return true;
}

void ZRKOscilloscope::ZRKOscilloscopeFIFO::_clearDisplay() noexcept
{
    displayBuffer.clear();
}

//==============================================================================
ZRKOscilloscope::ZRKOscilloscope()
{
    // Sized for the highest rate, so that prepare only has to change the length in use.
    const auto longestFrame = static_cast<int> (baseFrameLength * maximumSampleRate / baseSampleRate);
    fifo = std::make_unique<ZRKOscilloscopeFIFO> (longestFrame);
}

void ZRKOscilloscope::prepare (double newSampleRate)
{
    sampleRate = static_cast<int> (newSampleRate);
    const auto longestFrame = fifo->ring.getNumSamples() / framesPerFifo;
    const auto frameLength = static_cast<int> (baseFrameLength * newSampleRate / baseSampleRate);
    // At least 1, because _push takes a remainder by the frame length, and at most a quarter of
    // the ring, so that four frames fit.
    fifo->_setFrameLength (juce::jlimit (1, longestFrame, frameLength));
    clearPending.store (false, std::memory_order_release);
}

void ZRKOscilloscope::pushSample (float left, float right) noexcept
{
    if (! active.load (std::memory_order_acquire))
        return;

    if (clearPending.load (std::memory_order_acquire))
    {
        // Emptying touches what the reader reads: only while it is not reading.
        const juce::ScopedTryLock lock (fifo->readLock);
        // Samples are dropped while the reader holds the lock; the request stays set and the next
        // sample tries again.
        if (! lock.isLocked())
            return;

        fifo->_clear();
        clearPending.store (false, std::memory_order_release);
    }

    fifo->_push (left, right);
}

void ZRKOscilloscope::setDisplayComponentActive (juce::Component* view, bool showing)
{
    consumers.set (view, showing);
    bool anyShowing = false;

    for (juce::HashMap<juce::Component*, bool>::Iterator it (consumers); it.next();)
        anyShowing = anyShowing || it.getValue();

    if (anyShowing && ! active.load())
    {
        // Runs only when the first view starts showing. _clearDisplay takes no lock, so this call
        // must not overlap with readFrame. clearPending is set before active, so the first push
        // let through discards points left from an earlier showing.
        fifo->_clearDisplay();
        clearPending.store (true, std::memory_order_release);
    }

    active.store (anyShowing, std::memory_order_release);
}
