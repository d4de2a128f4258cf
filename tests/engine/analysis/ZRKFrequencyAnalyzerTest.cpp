#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/ZRKFrequencyAnalyzer.h"

namespace
{
    const juce::Rectangle<int> displayArea { 0, 0, 800, 200 };

    /** Waits for the analyser thread to publish a new outline (it works on its own thread). */
    bool waitForFrame (ZRKFrequencyAnalyzer& analyser)
    {
        juce::Path path;
        for (int i = 0; i < 10000; ++i)
        {
            if (analyser.copyPathIfNew (path))
                return true;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return false;
    }

    /** The level in dB that a display point's y coordinate stands for, by the display's linear dB axis. */
    std::vector<float> pointLevels (const ZRKFrequencyAnalyzer& analyser)
    {
        const auto bounds = analyser.getDisplayBounds();
        std::vector<float> levels;
        for (const auto y : analyser.copyPointY())
            levels.push_back (ZRKFrequencyAnalyzer::minDecibels
                              + (y - bounds.getBottom()) / (bounds.getY() - bounds.getBottom())
                                    * (ZRKFrequencyAnalyzer::maxDecibels - ZRKFrequencyAnalyzer::minDecibels));
        return levels;
    }

    float maxLevel (const ZRKFrequencyAnalyzer& analyser)
    {
        const auto levels = pointLevels (analyser);
        return *std::max_element (levels.begin(), levels.end());
    }

    void push (ZRKFrequencyAnalyzer& analyser, const std::vector<float>& samples)
    {
        analyser.pushBlock (samples.data(), samples.data(), static_cast<int> (samples.size()));
    }
}

TEST (ZRKFrequencyAnalyzer, SizesWindowFftHopAndBinsForTheSampleRate)
{
    struct Case { double rate; int window, fft, hop, bins; };
    const Case cases[] { { 44100.0, 3763, 4096, 1254, 2044 }, { 48000.0, 4096, 4096, 1365, 1878 },
                         { 96000.0, 8192, 8192, 2730, 1878 }, { 192000.0, 16384, 16384, 5461, 1878 } };

    ZRKFrequencyAnalyzer analyser (nullptr);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        analyser.prepare (c.rate);
        EXPECT_EQ (analyser.getWindowLength(), c.window);
        EXPECT_EQ (analyser.getFftSize(), c.fft);
        EXPECT_EQ (analyser.getHopSize(), c.hop);
        EXPECT_EQ (analyser.getNumBins(), c.bins);
    }
}

TEST (ZRKFrequencyAnalyzer, ShowsABinCentredSineAtHalfItsAmplitudeThenLetsThePeakFall)
{
    constexpr double rate = 48000.0;
    constexpr int bin = 20;
    ZRKFrequencyAnalyzer analyser (nullptr);
    analyser.prepare (rate);
    juce::Component view;
    analyser.spectrumSetDisplayBounds (&view, displayArea, true);

    std::vector<float> sine (4096);
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * bin * static_cast<double> (i) / 4096.0));

    push (analyser, sine);
    ASSERT_TRUE (waitForFrame (analyser));

    // The Hann window sums to the FFT size, so a full-scale sine on a bin gives 0.5: -6.02 dB.
    EXPECT_NEAR (maxLevel (analyser), 20.0f * std::log10 (0.5f), 0.01f);

    // Silence follows, a hop at a time (one frame each); once the window holds silence only,
    // every frame lowers the peak by the factor 0.7.
    const std::vector<float> hop (static_cast<size_t> (analyser.getHopSize()), 0.0f);
    std::vector<float> levels;

    for (int frame = 1; frame <= 8; ++frame)
    {
        push (analyser, hop);
        ASSERT_TRUE (waitForFrame (analyser));
        levels.push_back (maxLevel (analyser));
    }

    for (size_t i = 4; i < levels.size(); ++i)
        EXPECT_NEAR (levels[i] - levels[i - 1], 20.0f * std::log10 (0.7f), 1.0e-3f) << "frame " << i + 1;
}

TEST (ZRKFrequencyAnalyzer, DrawsSilenceSixDecibelsBelowTheBottomEdge)
{
    ZRKFrequencyAnalyzer analyser (nullptr);
    analyser.prepare (44100.0);
    juce::Component view;
    analyser.spectrumSetDisplayBounds (&view, displayArea, true);

    push (analyser, std::vector<float> (static_cast<size_t> (analyser.getWindowLength()), 0.0f));
    ASSERT_TRUE (waitForFrame (analyser));

    const auto levels = pointLevels (analyser);
    ASSERT_GT (levels.size(), 100u);
    for (const auto level : levels)
        ASSERT_NEAR (level, ZRKFrequencyAnalyzer::minDecibels - 6.0f, 1.0e-3f);
}

TEST (ZRKFrequencyAnalyzer, RunsWhileAnyViewShowsAndStopsPromptlyWhenNoneDoes)
{
    ZRKFrequencyAnalyzer analyser (nullptr);
    analyser.prepare (48000.0);
    juce::Component first, second;

    analyser.spectrumSetDisplayBounds (&first, displayArea, true);
    analyser.spectrumSetDisplayBounds (&second, displayArea, true);
    EXPECT_TRUE (analyser.isRunning());

    analyser.spectrumSetDisplayBounds (&first, displayArea, false);
    EXPECT_TRUE (analyser.isRunning());

    // The thread waits for audio; stopping wakes it and it sees the exit flag at once.
    const auto start = std::chrono::steady_clock::now();
    analyser.spectrumSetDisplayBounds (&second, displayArea, false);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_FALSE (analyser.isRunning());
    EXPECT_LT (elapsed, std::chrono::milliseconds (1000));

    // A stopped analyser ignores audio and publishes nothing.
    push (analyser, std::vector<float> (8192, 0.5f));
    juce::Path path;
    EXPECT_FALSE (analyser.copyPathIfNew (path));

    // It starts again for the next showing view.
    analyser.spectrumSetDisplayBounds (&first, displayArea, true);
    push (analyser, std::vector<float> (4096, 0.0f));
    EXPECT_TRUE (waitForFrame (analyser));
}

TEST (ZRKFrequencyAnalyzer, ConcurrentDisplayReadsWhileTheAudioSideRePreparesStayClean)
{
    ZRKFrequencyAnalyzer analyser (nullptr);
    analyser.prepare (48000.0);
    juce::Component view;
    analyser.spectrumSetDisplayBounds (&view, displayArea, true);

    std::atomic<bool> audioDone { false };
    std::thread audio ([&]
    {
        const double rates[] { 44100.0, 96000.0, 48000.0 };
        std::vector<float> block (512);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = std::sin (0.1f * static_cast<float> (i));

        for (int round = 0; round < 60; ++round)
        {
            analyser.prepare (rates[round % 3]);
            for (int b = 0; b < 100; ++b)
            {
                analyser.pushBlock (block.data(), block.data(), static_cast<int> (block.size()));
                std::this_thread::yield();
            }
        }
        audioDone = true;
    });

    // The display: paints new outlines, resizes, and hides and shows itself now and then.
    juce::Path path;
    int outlines = 0;
    for (int i = 0; ! audioDone; ++i)
    {
        if (analyser.copyPathIfNew (path))
            ++outlines;

        const auto points = analyser.copyPointY();
        ASSERT_FALSE (points.empty());

        if (i % 200 == 0)
            analyser.spectrumSetDisplayBounds (&view, displayArea.withWidth (400 + i % 400), i % 400 != 0);

        std::this_thread::yield();
    }

    audio.join();

    // On a loaded machine the analyser thread may draw nothing during the storm; it must still draw after it.
    if (outlines == 0)
    {
        analyser.spectrumSetDisplayBounds (&view, displayArea, true);
        push (analyser, std::vector<float> (8192, 0.5f));
        outlines += waitForFrame (analyser) ? 1 : 0;
    }

    analyser.spectrumSetDisplayBounds (&view, displayArea, false);
    EXPECT_GT (outlines, 0);
}
