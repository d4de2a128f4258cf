#pragma once

#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "ui/foundation/ZRKShadowLayer.h"
#include "ui/foundation/ZRKShadowPresets.h"

/**
    Renders the soft shadow of an outline from a preset (or from layers an owner appends) into an
    image in the pixels of the context drawn into (at a window scale of 2, an area of 100 x 50 is
    rendered into 200 x 100 pixels, with every length of the layers doubled) and draws that image
    one to one. The rendering is kept and reused while the preset, the outline, the size and the
    scale drawn at stay the same; owners clear cacheValid when their outline changes.
    Message thread only.
*/
class ZRKShadowPainter
{
public:
    /** Loads the layers of a preset (none outside 0..31); keeps the cache when the preset is already loaded. */
    void setPreset (int index);

    /** Renders when the cache is not valid or the size, the scale or the outline differs from the cached one, then draws the image into area. */
    void drawForPath (juce::Graphics& g, juce::Rectangle<int> area, juce::Path path);

    /** How far the outer layers darken beyond the outline, in pixels at scale 1: what an image of the shadow must hold around it. */
    int getReach() const noexcept;

    /**
        Stack Blur (Mario Klingemann's algorithm) of a single-channel image in place: a horizontal
        then a vertical pass, each output the (r + 1)^2-normalised triangle-weighted sum of 2r + 1
        samples, with the edges repeated. Radii below 2 act as 2, above 254 as 254.
    */
    static void stackBlur (juce::Image& image, int radius);

    /** The rendered shadow in the pixels it was drawn at, reused while cacheValid. */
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
    float cachedScale = 1.0f;

    void _render (int pixelWidth, int pixelHeight, const juce::Path& path, float scale);
    static void _drawLayer (juce::Graphics& g, const ZRKShadowLayer& layer, const juce::Path& path);
};
