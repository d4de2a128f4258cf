#pragma once

class ZRKParameterKnob;

/** Builds the layer group of a knob look with its layers and their geometry, and installs it on a knob. */
struct ZRKKnobLookFactory
{
    /** Replaces the knob's group by the look's; numbers without a look of their own build the small macro knob. */
    static void createLayerGroup (ZRKParameterKnob& knob, int look);
};
