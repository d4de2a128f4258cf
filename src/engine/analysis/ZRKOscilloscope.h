#pragma once

#include <atomic>
#include <memory>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

/**
    The waveform feed of the single-cycle display. The audio thread pushes every output sample; the
    FIFO stores them in frames of a fixed length, each starting at a rising zero crossing of the mid
    signal, so consecutive frames line up like a triggered oscilloscope. The display takes one
    frame at a time on the message thread.

    The FIFO is allocated once for the longest frame (at maximumSampleRate); a prepare at another
    rate only changes the frame length in use, under the lock the reader holds while it reads, so
    the display never reads memory that a prepare freed.
*/
class ZRKOscilloscope
{
public:
    /** The highest rate whose frames keep their full duration; above it frames keep this rate's length. */
    static constexpr double maximumSampleRate = 384000.0;

    class ZRKOscilloscopeFIFO : public juce::ChangeBroadcaster
    {
    public:
        explicit ZRKOscilloscopeFIFO (int maximumFrameLength);
        ~ZRKOscilloscopeFIFO() override;

        /**
            Message thread: copies the oldest complete frame, as mono, into the display buffer and
            returns true; returns false (keeping the previous frame) while none is complete.
        */
        bool readFrame();

        /** The last frame read, as mono: one channel, as long as that frame. */
        const juce::AudioBuffer<float>& getDisplayBuffer() const noexcept { return displayBuffer; }
        int getFrameLength() const noexcept { return frameLength.load (std::memory_order_relaxed); }

    private:
        friend class ZRKOscilloscope;

        void _setFrameLength (int newFrameLength);
        void _clear() noexcept;
        void _clearDisplay() noexcept;
        void _push (float left, float right) noexcept;

        static constexpr int decimationLength = 1;

        int capacity = 0;
        std::atomic<int> frameLength { 0 };
        juce::AbstractFifo indices { 1 };
        juce::AudioBuffer<float> ring, displayBuffer;
        int accumulatedCount = 0;
        juce::AudioBuffer<float> accumulator { 2, decimationLength };
        float triggerWindow[2] {};
        juce::CriticalSection readLock;  // held by the reader and by whoever re-sizes or empties

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKOscilloscopeFIFO)
    };

    ZRKOscilloscope();

    /** For the output node's prepare: frame length 2048 x rate / 44100, and an empty FIFO. */
    void prepare (double newSampleRate);

    /** Audio thread, per output sample: feeds the FIFO while a view shows. No lock, no allocation. */
    void pushSample (float left, float right) noexcept;

    /** Message thread: registers the view and activates the feed while some view shows. */
    void setDisplayComponentActive (juce::Component* view, bool showing);

    bool isActive() const noexcept { return active.load (std::memory_order_acquire); }
    ZRKOscilloscopeFIFO& getFifo() noexcept { return *fifo; }
    int getSampleRate() const noexcept { return sampleRate; }
    int getFrameLength() const noexcept { return fifo->getFrameLength(); }

    /** The trace the display builds from a frame, and how it scales it. */
    juce::Path tracePath;
    float amplitudeScale = 1.0f;
    int pointsPerPixel = 1;

private:
    int sampleRate = 0;
    std::unique_ptr<ZRKOscilloscopeFIFO> fifo;
    const int baseFrameLength = 2048;   // at 44100 Hz
    std::atomic<bool> active { false };
    std::atomic<bool> clearPending { false };  // the audio side empties the FIFO at its next push
    juce::HashMap<juce::Component*, bool> consumers { 101 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKOscilloscope)
};
