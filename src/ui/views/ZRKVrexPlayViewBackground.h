#pragma once

#include "ui/foundation/ZRKCachedImage.h"

/**
    The Play view's artwork: the dark ground, the top and main panels, the wells behind the middle
    display and the side controls, the plates behind the macro names, the captions "Stages",
    "Mode", "Input" and "Output" and the ring of the product mark. Drawn in the 1100 x 720
    design and kept as an image rendered for the physical pixel scale of the last paint, so a
    paint at an unchanged size and scale only copies pixels. Message thread only.
*/
class ZRKVrexPlayViewBackground
{
public:
    ZRKVrexPlayViewBackground();

    /** The area the artwork is drawn into; a change re-renders it. */
    void setBounds (juce::Rectangle<float> newBounds);

    /** Draws the artwork into its bounds, rendering it first when the pixel scale or the bounds changed. */
    void draw (juce::Graphics& g);

    /** Draws the artwork itself, in design coordinates. */
    static void paintArtwork (juce::Graphics& g);

private:
    ZRKCachedImage image;
};
