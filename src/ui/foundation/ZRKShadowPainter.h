#pragma once

#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "ui/foundation/ZRKShadowLayer.h"
#include "ui/foundation/ZRKShadowPresets.h"

/**
    Renders the soft shadow of an outline from a preset (or from layers an owner appends) into an
    image and draws that image. The rendering is kept and reused while the preset, the outline and
    the size drawn into stay the same; owners clear cacheValid when their outline changes.
    Message thread only.
*/
class ZRKShadowPainter
{
public:
    /** Loads the layers of a preset (none outside 0..31); keeps the cache when the preset is already loaded. */
    void setPreset (int index);

    /** Renders when the cache is not valid or the size or outline differs from the cached one, then draws the image into area. */
    void drawForPath (juce::Graphics& g, juce::Rectangle<int> area, juce::Path path);

    /**
        Stack Blur (Mario Klingemann's algorithm) of a single-channel image in place: a horizontal
        then a vertical pass, each output the (r + 1)^2-normalised triangle-weighted sum of 2r + 1
        samples, with the edges repeated. Radii below 2 act as 2, above 254 as 254.
    */
    static void stackBlur (juce::Image& image, int radius);

    /** The rendered shadow, reused while cacheValid. */
    juce::Image cachedImage;

    /** False forces a new rendering at the next draw. */
    bool cacheValid = false;

    /** The preset whose layers are loaded; numPresets (no layers) until one is set. */
    int presetIndex = ZRKShadowPresets::numPresets;

    /** The layers drawn, in order; owners with looks of their own append to it directly. */
    std::vector<ZRKShadowLayer> layers;

    /** The outline is moved by these before rendering, so a shadow larger than its owner fits the image. */
    int marginX = 0, marginY = 0;

private:
    juce::Path cachedPath;

    void _render (juce::Rectangle<int> area, const juce::Path& path);
    static void _drawLayer (juce::Graphics& g, const ZRKShadowLayer& layer, const juce::Path& path);
};
