#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZRKProcessorAccess.h"
#include "dsp/ZRKAlignedAllocator.h"
#include "engine/analysis/ZRKFFT.h"
#include "engine/analysis/ZRKSpectrumTilt.h"

/**
    Spectrum analyser of the final output: the audio thread hands it blocks through a lock-free
    ring, and a thread of its own ("Analyzer") turns overlapping Hann-windowed frames into a
    decaying peak spectrum and that into the outline a display fills, on a logarithmic axis from
    20 Hz to 22 kHz and a level axis from -80 dB to +12 dB. The thread runs only while a
    registered view is showing.

    Every buffer is allocated once at its largest size (for rates up to maximumSampleRate), so a
    new sample rate only changes the lengths in use. Locks, always taken in this order:
    spectrumLock (the analysis state; the thread holds it for a whole frame) and pathLock (the
    point mapping, the bounds and the outline; a view paints under it alone).
*/
class ZRKFrequencyAnalyzer : public ZRKProcessorAccess,
                             private juce::Thread
{
public:
    /** The highest rate analysed at full resolution; above it the window keeps this rate's length. */
    static constexpr double maximumSampleRate = 384000.0;

    /** Sized for 48 kHz; the thread is not started. */
    explicit ZRKFrequencyAnalyzer (ZRKProcessorInterface* owner);
    ~ZRKFrequencyAnalyzer() override;

    /** For the output node's prepare: re-sizes for a new rate and empties the ring. Allocates nothing new. */
    void prepare (double newSampleRate);

    /**
        Audio thread: stores what fits of the block (the rest is dropped) and wakes the thread once a
        window is ready. Takes no lock and allocates nothing; does nothing while not running.
    */
    void pushBlock (const float* left, const float* right, int numSamples) noexcept;

    /**
        Message thread, whenever a view's showing state may have changed: registers the view with
        its local bounds, and starts the thread when some view shows or stops it when none does.
    */
    void spectrumSetDisplayBounds (juce::Component* view, juce::Rectangle<int> bounds, bool showing);

    /** True while the thread runs for a showing view; the output node pushes only then. */
    bool isRunning() const noexcept { return running.load (std::memory_order_acquire); }

    /** For the view's paint: copies the outline and clears the flag when a new one is ready. */
    bool copyPathIfNew (juce::Path& destination);

    /** The y coordinate of every display point of the last frame (under pathLock). */
    std::vector<float> copyPointY() const;
    juce::Rectangle<float> getDisplayBounds() const;

    double getSampleRate() const;
    int getWindowLength() const;
    int getFftSize() const;
    int getHopSize() const;
    int getNumBins() const;

    /** Level axis of the display, in dB. */
    static constexpr float minDecibels = -80.0f, maxDecibels = 12.0f;

private:
    /** The ring between the audio thread and the analyser thread, and the frame the thread works on. */
    struct InputFifo
    {
        InputFifo (int maximumWindowLength, int maximumFftSize, int overlap);

        /** Takes the sizes of a new rate within the largest ones, and empties everything. */
        void configure (int windowLength, int fftSize);
        void clear() noexcept;

        int overlap;
        std::atomic<int> windowLength { 0 };  // also read by the thread before it takes the lock
        int fftSize = 0, hopSize = 0, workLength = 0, capacity = 0;
        juce::AbstractFifo indices { 1 };
        juce::AudioBuffer<float> ring, work;
        std::vector<float, ZRKAlignedAllocator<float, 64>> workStorage;
    };

    void run() override;
    void spectrumPrepareFFT();
    void rebuildPointMapping();
    bool _isFrameReady() const noexcept;
    bool _analyseFrame();
    void _updatePeaks (const float* left, const float* right) noexcept;
    void _updatePoints();
    void _buildOutline();
    void _stop();

    double sampleRate = 48000.0;
    const double windowSeconds = 4096.0 / 48000.0;
    int windowLength = 4096;
    int fftOrder = 12;
    int fftSize = 4096;
    const int overlap = 3;
    int numBins = 2048;
    int numPoints = 0;
    std::vector<float> pointX;
    std::vector<int> pointBinCount;
    std::vector<float, ZRKAlignedAllocator<float, 16>> pointY;
    std::unique_ptr<ZRKFFT> fft;
    std::vector<float, ZRKAlignedAllocator<float, 16>> peakSpectrum;
    std::vector<float> window;
    std::unique_ptr<InputFifo> inputFifo;
    juce::Path spectrumPath;
    std::atomic<bool> running { false };
    std::atomic<bool> clearPending { false };  // the audio side empties the ring at its next push
    std::atomic<bool> windowWaiting { false };  // a block completed a window: the thread looks at the ring
    juce::HashMap<juce::Component*, bool> consumers { 101 };
    juce::Rectangle<float> displayBounds;
    bool newPathAvailable = false;
    const float minFrequency = 20.0f, maxFrequency = 22000.0f, magnitudeGain = 1.0f, frequencySkew = 3.0f;
    ZRKSpectrumTilt tilt { 44100.0, 0.0f, 0.0f };
    juce::CriticalSection pathLock, spectrumLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKFrequencyAnalyzer)
};
