#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A picture kept as an image at the physical pixel size of the area it is drawn into, so that a
    paint at an unchanged size and pixel scale only copies pixels. The picture comes from a
    painter that draws it in its own design size, covering all of it (the image is opaque); the
    image stretches it to the area. An owner keeps it as a value member, hands it its local
    bounds when they change (setArea) and draws it from paint (draw). Message thread only.
*/
class ZRKCachedImage
{
public:
    /** Paints the picture in design coordinates. */
    using Painter = std::function<void (juce::Graphics&)>;

    ZRKCachedImage (juce::Point<float> designSize, Painter painter);

    /**
        Renders scaledImage at (area's width and height times scale, rounded). Does nothing, and
        keeps the previous image, while area or that pixel size has no width or no height.
    */
    void rebuild();

    /** Stores new bounds and rebuilds for them; nothing when they are unchanged. */
    void setArea (juce::Rectangle<float> newArea);

    /**
        Rebuilds first when the context's physical pixel scale differs from scale or there is no
        image yet, then draws scaledImage stretched into area when area has a width and a height.
    */
    void draw (juce::Graphics& g);

    /** The picture rendered for area and scale; what draw copies. */
    juce::Image scaledImage;

    /** Where the owner draws the picture: its own local bounds. */
    juce::Rectangle<float> area;

    /** The physical pixel scale of the context at the last draw; 0 before the first draw. */
    float scale = 0.0f;

private:
    const juce::Point<float> designSize;
    const Painter painter;
};
