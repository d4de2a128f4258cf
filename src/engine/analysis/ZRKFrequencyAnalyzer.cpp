/*
 * Turns stereo audio blocks into the outline of a decaying peak spectrum. pushBlock copies samples
 * into a ring and raises windowWaiting; run calls _analyseFrame, which windows, transforms and
 * tilts each channel, merges both into peakSpectrum, averages bins into display points and builds
 * the path that copyPathIfNew hands out. prepare (new rate) and spectrumSetDisplayBounds (new
 * size) both lead to rebuildPointMapping. The ring may be emptied only under spectrumLock, so a
 * start merely sets clearPending and leaves the emptying to the next push.
 */
#include "engine/analysis/ZRKFrequencyAnalyzer.h"

#include <cmath>

#include <juce_dsp/juce_dsp.h>

namespace
{
    constexpr int stopTimeoutMilliseconds = 10000; // generous: a thread killed by force can bring the host down
    constexpr float peakDecay = 0.7f;          // per analysed frame, about -3.1 dB
    constexpr float levelMargin = 6.0f;        // dB a level may reach beyond either edge
    constexpr float outlineStepsPerWidth = 50.0f;
    constexpr int channelAlignment = 64;       // floats between the starts of the work channels

    int roundUpToAlignment (int n) noexcept { return (n + channelAlignment - 1) / channelAlignment * channelAlignment; }

    // Smallest order whose power of two holds n: 3763 and 4096 both give 12, as 2048 is too short.
    int nextPowerOfTwoOrder (int n) noexcept
    {
        int order = 0;
        while ((1 << order) < n)
            ++order;
        return order;
    }
}

//==============================================================================
ZRKFrequencyAnalyzer::InputFifo::InputFifo (int maximumWindowLength, int maximumFftSize, int windowsPerLength)
    : overlap (windowsPerLength),
      ring (2, 2 * maximumFftSize + windowsPerLength * (maximumWindowLength / windowsPerLength)),
      workStorage (static_cast<size_t> (2 * roundUpToAlignment (2 * maximumFftSize)), 0.0f)
{
}

void ZRKFrequencyAnalyzer::InputFifo::configure (int newWindowLength, int newFftSize)
{
    windowLength = newWindowLength;
    fftSize = newFftSize;
    hopSize = newWindowLength / overlap;
    workLength = 2 * fftSize;
    // At 48 kHz this is 8192 + 3 * 1365 = 12287 samples per channel, of which juce::AbstractFifo
    // can fill all but one.
    capacity = 2 * fftSize + overlap * hopSize;
    jassert (capacity <= ring.getNumSamples());

    indices.setTotalSize (capacity);
    float* channels[] { workStorage.data(), workStorage.data() + roundUpToAlignment (workLength) };
    work.setDataToReferTo (channels, 2, workLength);
    clear();
}

void ZRKFrequencyAnalyzer::InputFifo::clear() noexcept
{
    // Only the lengths in use: this may run on the audio thread.
    ring.clear (0, capacity);
    work.clear();
    indices.reset();
}

//==============================================================================
ZRKFrequencyAnalyzer::ZRKFrequencyAnalyzer (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      juce::Thread ("Analyzer")
{
    const auto maximumWindowLength = static_cast<int> (std::lround (maximumSampleRate * windowSeconds));
    const auto maximumFftSize = 1 << nextPowerOfTwoOrder (maximumWindowLength);

    inputFifo = std::make_unique<InputFifo> (maximumWindowLength, maximumFftSize, overlap);
    window.resize (static_cast<size_t> (maximumWindowLength));
    peakSpectrum.reserve (static_cast<size_t> (maximumFftSize / 2));

    const juce::ScopedLock lock (spectrumLock);
    spectrumPrepareFFT();
}

ZRKFrequencyAnalyzer::~ZRKFrequencyAnalyzer()
{
    running.store (false);
    stopThread (stopTimeoutMilliseconds);
}

void ZRKFrequencyAnalyzer::prepare (double newSampleRate)
{
    // Waits for a frame in progress to end. pushBlock takes this lock only to empty the ring, so
    // the caller must keep it from running during prepare, which resets the ring's indices.
    const juce::ScopedLock lock (spectrumLock);

    if (newSampleRate != sampleRate)
    {
        sampleRate = newSampleRate;
        spectrumPrepareFFT();
    }

    tilt.update (tilt.getSlope(), tilt.getPivot(), sampleRate);
    inputFifo->clear();
    clearPending.store (false, std::memory_order_release);
}

void ZRKFrequencyAnalyzer::spectrumPrepareFFT()
{
    // Caller holds spectrumLock, so no frame is under way.
    const auto largestWindow = static_cast<int> (window.size());
    windowLength = std::min (static_cast<int> (std::lround (sampleRate * windowSeconds)), largestWindow);
    fftOrder = nextPowerOfTwoOrder (windowLength);
    fftSize = 1 << fftOrder;

    inputFifo->configure (windowLength, fftSize);

    juce::dsp::WindowingFunction<float>::fillWindowingTables (window.data(), static_cast<size_t> (windowLength),
                                                              juce::dsp::WindowingFunction<float>::hann, true);

    // Rates can share a transform: 44.1 kHz has a window of 3763 samples, 48 kHz one of 4096, and
    // both need order 12.
    if (fft == nullptr || fft->getOrder() != fftOrder)
        fft = std::make_unique<ZRKFFT> (fftOrder);

    tilt.setSize (fftSize / 2 + 1);
    tilt.update (tilt.getSlope(), tilt.getPivot(), sampleRate);

    const auto binWidth = static_cast<float> (sampleRate / fftSize);
    // Bins above the axis are skipped: at 48 kHz a bin is 11.72 Hz wide, so ceil(22000 / 11.72) =
    // 1878 of the 2048 are used.
    numBins = std::min (fftSize / 2, static_cast<int> (std::ceil (maxFrequency / binWidth)));

    {
        const juce::ScopedLock pointLock (pathLock);
        rebuildPointMapping();
    }

    peakSpectrum.assign (static_cast<size_t> (numBins), 0.0f);
}

// Groups neighbouring bins that round to the same pixel column into one point. pointX keeps the
// position of a group's first bin and pointBinCount its size, so the counts add up to numBins,
// which _updatePoints relies on when it walks peakSpectrum. A column without a bin gets no point.
void ZRKFrequencyAnalyzer::rebuildPointMapping()
{
    // Caller holds spectrumLock and pathLock.
    numPoints = juce::roundToInt (displayBounds.getWidth());
    pointX.clear();
    pointBinCount.clear();
    pointX.reserve (static_cast<size_t> (numPoints));
    pointBinCount.reserve (static_cast<size_t> (numPoints));

    // 999 = 10^3 - 1 makes x run from 0 at t = 0 to log10(1000) / 3 = 1 width at t = 1. Half the
    // width is 1 + 999t = 10^1.5, so t = 0.031, about 694 Hz.
    const auto k = frequencySkew == 3.0f ? 999.0f : std::pow (10.0f, frequencySkew) - 1.0f;
    int previousColumn = 0;

    for (int i = 0; i < numBins; ++i)
    {
        // Clamping puts bins below 20 Hz at x = 0, where t would be negative; at 48 kHz these are
        // bins 0 and 1.
        const auto f = juce::jlimit (minFrequency, maxFrequency, static_cast<float> ((i * sampleRate) / fftSize));
        const auto t = (f - minFrequency) / (maxFrequency - minFrequency);
        const auto x = displayBounds.getWidth() * std::log10 (1.0f + t * k) / frequencySkew;
        const auto column = juce::roundToInt (x);

        // x never decreases with i, so the bins of one column are neighbours and comparing with
        // the previous column is enough.
        if (i > 0 && column == previousColumn)
        {
            ++pointBinCount.back();
        }
        else
        {
            pointBinCount.push_back (1);
            pointX.push_back (x);
        }

        previousColumn = column;
    }

    pointY.resize (pointX.size(), 0.0f);
}

void ZRKFrequencyAnalyzer::pushBlock (const float* left, const float* right, int numSamples) noexcept
{
    // Pairs with the release store in spectrumSetDisplayBounds: a push that sees running also sees
    // the clearPending set before it.
    if (! running.load (std::memory_order_acquire))
        return;

    auto& fifo = *inputFifo;

    if (clearPending.load (std::memory_order_acquire))
    {
        // Emptying touches what the thread reads: only when the thread is between frames.
        const juce::ScopedTryLock lock (spectrumLock);
        // This block is dropped, but the request stays set, so a later push tries again.
        if (! lock.isLocked())
            return;

        fifo.clear();
        clearPending.store (false, std::memory_order_release);
    }

    int start1, size1, start2, size2;
    fifo.indices.prepareToWrite (numSamples, start1, size1, start2, size2);

    for (int ch = 0; ch < 2; ++ch)
    {
        const auto* source = ch == 0 ? left : right;
        auto* ring = fifo.ring.getWritePointer (ch);
        std::copy (source, source + size1, ring + start1);
        std::copy (source + size1, source + size1 + size2, ring + start2);
    }

    fifo.indices.finishedWrite (size1 + size2);

    if (fifo.indices.getNumReady() >= fifo.windowLength)
    {
        // The flag goes up before the wake; otherwise the thread could wake, find it down and
        // sleep again with a window ready.
        windowWaiting.store (true, std::memory_order_release);
        notify();
    }
}

// A true result leads straight to another look, so a backlog is worked off before the thread
// sleeps. A notify that comes just before wait is remembered by the event and ends that wait at
// once.
void ZRKFrequencyAnalyzer::run()
{
    // The exit flag is checked again after every wake, whatever woke the thread.
    while (! threadShouldExit())
        if (! _analyseFrame())
            wait (-1);
}

// A pending clear makes the ring count as not ready, because it may still hold audio from before
// the last stop.
bool ZRKFrequencyAnalyzer::_isFrameReady() const noexcept
{
    return ! clearPending.load (std::memory_order_acquire)
        && inputFifo->indices.getNumReady() >= inputFifo->windowLength.load (std::memory_order_relaxed);
}

bool ZRKFrequencyAnalyzer::_analyseFrame()
{
    // A first look at the audio side's flag only, so that an idle thread never holds the lock
    // when the audio side wants to empty the ring; the ring itself (whose size a prepare may
    // change) is read under the lock.
    if (! windowWaiting.exchange (false, std::memory_order_acq_rel))
        return false;

    const juce::ScopedLock lock (spectrumLock);
    auto& fifo = *inputFifo;

    if (! _isFrameReady())
        return false;

    int start1, size1, start2, size2;
    fifo.indices.prepareToRead (windowLength, start1, size1, start2, size2);

    for (int ch = 0; ch < 2; ++ch)
    {
        const auto* ring = fifo.ring.getReadPointer (ch);
        auto* work = fifo.work.getWritePointer (ch);
        std::copy (ring + start1, ring + start1 + size1, work);
        std::copy (ring + start2, ring + start2 + size2, work + size1);

        // Windowed frame, zero-padded to the FFT size.
        std::fill (work + windowLength, work + fftSize, 0.0f);
        juce::FloatVectorOperations::multiply (work, window.data(), windowLength);

        // The transform needs fftSize floats; work is longer because the unpacking below writes up
        // to index fftSize + 1.
        fft->performForwardOrdered (work);

        // Nyquist from position 1 to position fftSize: fftSize / 2 + 1 interleaved bins.
        work[fftSize] = work[1];
        work[1] = 0.0f;
        work[fftSize + 1] = 0.0f;

        // The magnitudes can overwrite their own input because k is never above 2k, so each bin is
        // read before its place is reused.
        for (int k = 0; k < numBins; ++k)
            work[k] = std::sqrt (work[2 * k] * work[2 * k] + work[2 * k + 1] * work[2 * k + 1]);

        tilt.apply (work, numBins);
    }

    // Consecutive windows overlap: only a hop is consumed; the next window may be complete already.
    fifo.indices.finishedRead (fifo.hopSize);

    // At 48 kHz a frame uses up 1365 of its 4096 samples, so 1365 new ones complete the next
    // window. Raising the flag here starts that frame without waiting for another push.
    if (_isFrameReady())
        windowWaiting.store (true, std::memory_order_release);

    _updatePeaks (fifo.work.getReadPointer (0), fifo.work.getReadPointer (1));

    const juce::ScopedLock pointLock (pathLock);
    _updatePoints();
    _buildOutline();
    newPathAvailable = true;
    return true;
}

// Takes the louder channel of each bin unless the decayed old peak is higher. At 48 kHz there are
// about 35 frames a second, so a peak falls by up to about 109 dB a second.
void ZRKFrequencyAnalyzer::_updatePeaks (const float* left, const float* right) noexcept
{
    auto* peaks = peakSpectrum.data();

    for (int k = 0; k < numBins; ++k)
        peaks[k] = std::max (std::max (left[k], right[k]), peakDecay * peaks[k]);
}

void ZRKFrequencyAnalyzer::_updatePoints()
{
    const auto top = displayBounds.getY();
    const auto bottom = displayBounds.getBottom();
    int bin = 0;

    for (size_t m = 0; m < pointBinCount.size(); ++m)
    {
        const auto count = pointBinCount[m];
        float v = 0.0f;

        if (count > 0)
        {
            float sum = 0.0f;
            for (int i = 0; i < count; ++i)
                sum += peakSpectrum[static_cast<size_t> (bin + i)];

            v = sum / static_cast<float> (count * fftSize) * magnitudeGain;
        }

        bin += count;
        // log10(0) is minus infinity, which the limit turns into -86 dB, so silence still gets a
        // finite position.
        const auto level = juce::jlimit (minDecibels - levelMargin, maxDecibels + levelMargin, 20.0f * std::log10 (v));
        // y grows downwards: 12 dB lies at the top, -80 dB at the bottom and -34 dB halfway, as 46
        // / 92 = 0.5.
        pointY[m] = bottom + (level - minDecibels) / (maxDecibels - minDecibels) * (top - bottom);
    }
}

void ZRKFrequencyAnalyzer::_buildOutline()
{
    // Cleared first, so that with too few points a view is handed an empty path and not the
    // previous outline.
    spectrumPath.clear();

    // With fewer than two points there is no curve to draw.
    if (pointY.size() < 2)
        return;

    const auto x = displayBounds.getX(), y = displayBounds.getY();
    const auto width = displayBounds.getWidth(), height = displayBounds.getHeight();
    // e is the corner radius and also sets the overhang. A width of 600 gives e = 12, so the sides
    // lie 24 beyond the bounds and the base 24 below them, which keeps the closing edges and their
    // rounded corners outside.
    const auto e = std::ceil (width / outlineStepsPerWidth);
    const auto left = x - 2.0f * e;
    const auto right = left + std::max (width + 4.0f * e, 0.0f);
    const auto base = y - 2.0f * e + std::max (height + 4.0f * e, 0.0f);

    // Point 0 holds the bins below the first pixel column and is left out.
    juce::Path outline;
    outline.startNewSubPath (left, base);
    outline.lineTo (left, pointY[1]);

    for (size_t m = 1; m < pointY.size(); ++m)
        outline.lineTo (pointX[m], pointY[m]);

    outline.lineTo (right, pointY.back());
    outline.lineTo (right, base);
    outline.lineTo (left, base);
    outline.closeSubPath();

    spectrumPath = outline.createPathWithRoundedCorners (e);
}

void ZRKFrequencyAnalyzer::spectrumSetDisplayBounds (juce::Component* view, juce::Rectangle<int> bounds, bool showing)
{
    if (showing)
    {
        const auto newBounds = bounds.toFloat();
        const juce::ScopedLock lock (spectrumLock);
        const juce::ScopedLock pointLock (pathLock);

        if (newBounds != displayBounds)
        {
            displayBounds = newBounds;
            rebuildPointMapping();
        }
    }

    consumers.set (view, showing);
    bool anyShowing = false;

    for (juce::HashMap<juce::Component*, bool>::Iterator it (consumers); it.next();)
        anyShowing = anyShowing || it.getValue();

    if (anyShowing && ! running.load())
    {
        // The audio side empties the ring before it stores anything new.
        clearPending.store (true, std::memory_order_release);
        running.store (true, std::memory_order_release);
        startThread (juce::Thread::Priority::normal);
    }
    else if (! anyShowing && running.load())
    {
        // Both locks are free again here, as they must be: _stop waits for the thread, which may
        // need them to finish its frame.
        _stop();
    }
}

// The outline is cleared last, after the thread has ended, so that a frame still being finished
// cannot put it back. The peaks are kept, and at an unchanged rate the first frame after a restart
// decays from them.
void ZRKFrequencyAnalyzer::_stop()
{
    running.store (false, std::memory_order_release);
    stopThread (stopTimeoutMilliseconds);

    const juce::ScopedLock pointLock (pathLock);
    spectrumPath.clear();
}

// Each outline is handed out once: later calls return false and leave destination alone until
// another frame is done.
bool ZRKFrequencyAnalyzer::copyPathIfNew (juce::Path& destination)
{
    const juce::ScopedLock pointLock (pathLock);

    if (! newPathAvailable)
        return false;

    destination = spectrumPath;
    newPathAvailable = false;
    return true;
}

std::vector<float> ZRKFrequencyAnalyzer::copyPointY() const
{
    const juce::ScopedLock pointLock (pathLock);
    return { pointY.begin(), pointY.end() };
}

juce::Rectangle<float> ZRKFrequencyAnalyzer::getDisplayBounds() const
{
    const juce::ScopedLock pointLock (pathLock);
    return displayBounds;
}

// These getters can wait for a whole frame, as the thread holds spectrumLock while it analyses, so
// they do not belong on the audio thread.
double ZRKFrequencyAnalyzer::getSampleRate() const { const juce::ScopedLock lock (spectrumLock); return sampleRate; }
int ZRKFrequencyAnalyzer::getWindowLength() const { const juce::ScopedLock lock (spectrumLock); return windowLength; }
int ZRKFrequencyAnalyzer::getFftSize() const { const juce::ScopedLock lock (spectrumLock); return fftSize; }
int ZRKFrequencyAnalyzer::getHopSize() const { const juce::ScopedLock lock (spectrumLock); return inputFifo->hopSize; }
int ZRKFrequencyAnalyzer::getNumBins() const { const juce::ScopedLock lock (spectrumLock); return numBins; }
