#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Artwork drawn once into an image at the physical pixel size of its area, and drawn again only
    when the area or the display's pixel scale changes; every other paint copies pixels. The
    artwork paints itself in its own design size, which the image scales to the area.
    Message thread only.
*/
class ZRKCachedImage
{
public:
    /** Paints the artwork in design coordinates. */
    using Painter = std::function<void (juce::Graphics&)>;

    ZRKCachedImage (juce::Point<float> designSize, Painter painter);

    /** The area the artwork covers; a change re-renders an image already rendered. */
    void setArea (juce::Rectangle<float> newArea);

    /** Draws the artwork into its area, rendering it first for a new pixel scale; nothing for an empty area. */
    void draw (juce::Graphics& g);

    /** The pixel scale of the last render; 0 before it. */
    float getRenderedScale() const noexcept { return renderedScale; }

private:
    void _update();

    const juce::Point<float> designSize;
    const Painter painter;
    juce::Rectangle<float> area;
    juce::Image image;
    float renderedScale = 0.0f;
};
