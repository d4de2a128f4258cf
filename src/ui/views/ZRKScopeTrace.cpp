/*
 * Reduces a frame of samples to a path by averaging equal runs of samples and joining the means
 * from left to right. chunkLength decides how many samples go into each mean, and build walks the
 * frame in those steps.
 */
#include "ui/views/ZRKScopeTrace.h"

namespace
{
    constexpr float scopeTraceSegmentThickness = 1.0f;
}

int ZRKScopeTrace::chunkLength (int length, int width, int pointsPerPixel) noexcept
{
    // Whole-number division leaves a remainder unused: 1000 samples over 100 pixels at 4 points
    // each give 2 per chunk, so the last 200 are not drawn.
    return width > 0 && pointsPerPixel > 0 ? length / (pointsPerPixel * width) : 0;
}

void ZRKScopeTrace::build (juce::Path& path, const float* samples, int length, int width, int height,
                           int pointsPerPixel, float gain)
{
    path.clear();
    const auto step = chunkLength (length, width, pointsPerPixel);

    if (step <= 0)
        return;

    // A line segment is a closed outline of five points; one per chunk.
    constexpr int elementsPerSegment = 5 * 3;
    path.preallocateSpace (elementsPerSegment * width * pointsPerPixel);

    const auto h = static_cast<float> (height);
    juce::Point<float> previous;

    for (int i = 0; i < width; ++i)
    {
        for (int j = 0; j < pointsPerPixel; ++j)
        {
            const auto* chunk = samples + (i * pointsPerPixel + j) * step;
            float sum = 0.0f;

            for (int k = 0; k < step; ++k)
                sum += chunk[k];

            const auto mean = sum / static_cast<float> (step);
            // Points within a column are spread evenly, so at 2 per pixel the second point of
            // column 3 has x 3.5. With height 100 a scaled mean of 1 gives y 0, 0 gives 50 and -1
            // gives 100.
            const juce::Point<float> point (static_cast<float> (i) + static_cast<float> (j) / static_cast<float> (pointsPerPixel),
                                            (mean * gain + 1.0f) * -h * 0.5f + h);

            // The very first point, at x 0, has no predecessor and is only remembered.
            if (point.x != 0.0f)
                path.addLineSegment ({ previous, point }, scopeTraceSegmentThickness);

            previous = point;
        }
    }
}
