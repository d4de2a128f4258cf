/*
 * Checks how an audio frame becomes a scope path: equal chunks of samples are averaged, and each
 * mean, times the gain, gives one point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/views/ZRKScopeTrace.h"

TEST (ZRKScopeTrace, ChunksTheFrameEvenlyAndAveragesEveryChunkWhole)
{
    // Samples divided by columns times points, rounded down: 2048 / 380 = 5.39 gives 5, and 2229 /
    // 760 = 2.93 gives 2. No columns or no points gives 0 instead of a division by zero.
    EXPECT_EQ (ZRKScopeTrace::chunkLength (2048, 380, 1), 5);
    EXPECT_EQ (ZRKScopeTrace::chunkLength (2229, 380, 2), 2);
    EXPECT_EQ (ZRKScopeTrace::chunkLength (100, 0, 1), 0);
    EXPECT_EQ (ZRKScopeTrace::chunkLength (100, 10, 0), 0);

    // 60 samples, 10 columns, 2 points a column: chunks of exactly 3, the last one included.
    std::vector<float> ramp (60);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = -1.0f + static_cast<float> (i) / 30.0f;

    constexpr int height = 300;
    juce::Path path;
    ZRKScopeTrace::build (path, ramp.data(), 60, 10, height, 2, 1.0f);

    // Maps 1 to y = 0 and -1 to 300. The ramp's last mean, 28 / 30, lands at y = 10 and the first
    // at 295.
    const auto yOf = [] (double mean) { return (mean + 1.0) * -height * 0.5 + height; };
    const auto bounds = path.getBounds();
    // Steep one-pixel segments reach half a pixel left and right of their points.
    EXPECT_NEAR (bounds.getX(), -0.5f, 0.01f);
    EXPECT_NEAR (bounds.getRight(), 10.0f, 0.01f) << "the last point of column 9 sits half a pixel in";
    EXPECT_NEAR (bounds.getY(), yOf (-1.0 + 58.0 / 30.0), 0.5) << "the last chunk averages samples 57 to 59";
    EXPECT_NEAR (bounds.getBottom(), yOf (-1.0 + 1.0 / 30.0), 0.5) << "the first chunk averages samples 0 to 2";

    // The same path is used again, so build must replace its content: if it only added, the top
    // would stay at 10 instead of 80.
    ZRKScopeTrace::build (path, ramp.data(), 60, 10, height, 2, 0.5f);
    EXPECT_NEAR (path.getBounds().getY(), yOf (0.5 * (-1.0 + 58.0 / 30.0)), 0.5) << "the gain scales the means";

    ZRKScopeTrace::build (path, ramp.data(), 5, 10, height, 1, 1.0f);
    EXPECT_TRUE (path.isEmpty()) << "fewer samples than columns: no chunks, an empty trace";
}
