#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/ZRKOscilloscope.h"

namespace
{
    /** A sine whose amplitude grows slowly, so that no two stretches of it are equal. */
    std::vector<float> makeSweepingSine (int numSamples, double cyclesPerSample, float offset = 0.0f)
    {
        std::vector<float> signal (static_cast<size_t> (numSamples));
        for (int i = 0; i < numSamples; ++i)
            signal[static_cast<size_t> (i)] = offset + (0.3f + 0.5f * static_cast<float> (i) / static_cast<float> (numSamples))
                                                           * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * cyclesPerSample * i + 1.0));
        return signal;
    }

    /** Pushes signal in blocks and collects every frame that becomes complete. */
    std::vector<std::vector<float>> pushAndRead (ZRKOscilloscope& scope, const std::vector<float>& signal, int blockSize = 256)
    {
        std::vector<std::vector<float>> frames;
        auto& fifo = scope.getFifo();

        for (size_t start = 0; start < signal.size(); start += static_cast<size_t> (blockSize))
        {
            const auto end = std::min (signal.size(), start + static_cast<size_t> (blockSize));
            for (auto i = start; i < end; ++i)
                scope.pushSample (signal[i], signal[i]);

            while (fifo.readFrame())
            {
                const auto& buffer = fifo.getDisplayBuffer();
                frames.emplace_back (buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
            }
        }

        return frames;
    }
}

TEST (ZRKOscilloscope, FrameLengthFollowsTheSampleRate)
{
    ZRKOscilloscope scope;

    for (const auto& [rate, length] : { std::pair { 44100.0, 2048 }, { 48000.0, 2229 }, { 96000.0, 4458 } })
    {
        SCOPED_TRACE (rate);
        scope.prepare (rate);
        EXPECT_EQ (scope.getSampleRate(), static_cast<int> (rate));
        EXPECT_EQ (scope.getFrameLength(), length);
    }
}

TEST (ZRKOscilloscope, EveryFrameIsAStretchOfTheSignalStartingAtTheNextRisingZeroCrossing)
{
    ZRKOscilloscope scope;
    scope.prepare (48000.0);
    juce::Component view;
    scope.setDisplayComponentActive (&view, true);

    const auto frameLength = scope.getFrameLength();
    const auto signal = makeSweepingSine (20 * frameLength, 0.0123);
    const auto frames = pushAndRead (scope, signal);
    ASSERT_GE (frames.size(), 15u);

    // The trigger sees the two previous values; before the first sample it sees zeros.
    const auto at = [&signal] (long i) { return i < 0 ? 0.0f : signal[static_cast<size_t> (i)]; };
    long searchFrom = 0;

    for (size_t f = 0; f < frames.size(); ++f)
    {
        SCOPED_TRACE (f);
        ASSERT_EQ (static_cast<int> (frames[f].size()), frameLength);

        auto start = searchFrom;
        while (! (at (start - 2) <= 0.0f && at (start - 1) <= 0.0f && at (start) >= 0.0f))
            ++start;

        for (int i = 0; i < frameLength; ++i)
            ASSERT_EQ (frames[f][static_cast<size_t> (i)], signal[static_cast<size_t> (start + i)]) << "sample " << i;

        searchFrom = start + frameLength;
    }
}

TEST (ZRKOscilloscope, ASignalThatStaysAboveZeroNeverStartsAFrame)
{
    ZRKOscilloscope scope;
    scope.prepare (44100.0);
    juce::Component view;
    scope.setDisplayComponentActive (&view, true);

    // Once the offset signal plays (its first sample follows the silence before it, a rising edge),
    // the display is shown afresh: no further frame may start.
    const auto signal = makeSweepingSine (12 * scope.getFrameLength(), 0.01, 1.0f);
    pushAndRead (scope, { signal.begin(), signal.begin() + 100 });
    scope.setDisplayComponentActive (&view, false);
    scope.setDisplayComponentActive (&view, true);

    EXPECT_TRUE (pushAndRead (scope, signal).empty());
}

TEST (ZRKOscilloscope, SilenceTriggersAtOnceAndAFullFifoKeepsItsFramesIntact)
{
    ZRKOscilloscope scope;
    scope.prepare (44100.0);
    juce::Component view;
    scope.setDisplayComponentActive (&view, true);
    const auto frameLength = scope.getFrameLength();

    // Ten frames of signal without reading: the ring keeps three whole frames (one slot stays free)
    // and drops the rest.
    const auto signal = makeSweepingSine (10 * frameLength, 0.0071);
    for (const auto s : signal)
        scope.pushSample (s, s);

    std::vector<std::vector<float>> frames;
    while (scope.getFifo().readFrame())
        frames.emplace_back (scope.getFifo().getDisplayBuffer().getReadPointer (0),
                             scope.getFifo().getDisplayBuffer().getReadPointer (0) + frameLength);

    ASSERT_EQ (frames.size(), 3u);
    for (const auto& frame : frames)
    {
        // Each stored frame is an unbroken stretch of the signal that begins at a rising crossing.
        const auto it = std::search (signal.begin(), signal.end(), frame.begin(), frame.end());
        ASSERT_NE (it, signal.end());
        EXPECT_TRUE (it == signal.begin() || (*(it - 1) <= 0.0f && *it >= 0.0f));
    }

    // Silence after the signal: values of 0 pass the trigger, frames of silence follow.
    const auto silentFrames = pushAndRead (scope, std::vector<float> (static_cast<size_t> (4 * frameLength), 0.0f));
    ASSERT_FALSE (silentFrames.empty());
    for (const auto v : silentFrames.back())
        ASSERT_EQ (v, 0.0f);
}

TEST (ZRKOscilloscope, AveragesLeftAndRightIntoTheDisplayedFrame)
{
    ZRKOscilloscope scope;
    scope.prepare (44100.0);
    juce::Component view;
    scope.setDisplayComponentActive (&view, true);

    for (int i = 0; i < scope.getFrameLength(); ++i)
        scope.pushSample (0.5f, -0.25f);

    ASSERT_TRUE (scope.getFifo().readFrame());
    EXPECT_EQ (scope.getFifo().getDisplayBuffer().getSample (0, 17), 0.125f);

    // Nothing is pushed while no view shows.
    scope.setDisplayComponentActive (&view, false);
    for (int i = 0; i < 2 * scope.getFrameLength(); ++i)
        scope.pushSample (0.5f, 0.5f);
    EXPECT_FALSE (scope.getFifo().readFrame());
}

TEST (ZRKOscilloscope, ConcurrentDisplayReadsWhileTheAudioSideRePreparesStayClean)
{
    ZRKOscilloscope scope;
    scope.prepare (44100.0);
    juce::Component view;
    scope.setDisplayComponentActive (&view, true);

    std::atomic<bool> audioDone { false };
    std::thread audio ([&]
    {
        const double rates[] { 44100.0, 96000.0, 48000.0 };
        for (int round = 0; round < 60; ++round)
        {
            scope.prepare (rates[round % 3]);
            for (int i = 0; i < 12000; ++i)
            {
                const auto s = std::sin (0.05f * static_cast<float> (i));
                scope.pushSample (s, s);

                if (i % 256 == 0)
                    std::this_thread::yield();
            }
        }
        audioDone = true;
    });

    // The display: reads frames, draws them, and hides and shows itself now and then.
    int framesRead = 0;
    while (! audioDone)
    {
        if (scope.getFifo().readFrame())
        {
            const auto& frame = scope.getFifo().getDisplayBuffer();
            ASSERT_LE (frame.getMagnitude (0, 0, frame.getNumSamples()), 1.0f);

            if (++framesRead % 4 == 0)
            {
                scope.setDisplayComponentActive (&view, false);
                scope.setDisplayComponentActive (&view, true);
            }
        }

        std::this_thread::yield();
    }

    audio.join();

    // On a loaded machine the display may not have run during the storm: the frames left in the FIFO still read.
    while (scope.getFifo().readFrame())
        ++framesRead;

    EXPECT_GT (framesRead, 0);
}
