#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Turns one oscilloscope frame into the trace the single-cycle displays draw: the frame is cut
    into equal chunks, pointsPerPixel per pixel column, and each chunk's mean becomes one point,
    +1 at the top edge and -1 at the bottom; the points are joined by 1-pixel line segments.
*/
struct ZRKScopeTrace
{
    /**
        Rebuilds the trace into path (emptied first) from length samples for an area width by
        height; nothing is added when width, pointsPerPixel or the chunk length comes out below 1.
    */
    static void build (juce::Path& path, const float* samples, int length, int width, int height,
                       int pointsPerPixel, float gain);

    /** The samples per chunk: length / (pointsPerPixel x width), in whole samples; 0 for no chunks. */
    static int chunkLength (int length, int width, int pointsPerPixel) noexcept;
};
