#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The Engine view's static artwork in its 1100 x 720 design: the dark ground under the top bar,
    the "Drive", "Distortion" and "Output" panels with their header strips, the meter bays, the
    polarity areas and the display well, the "Feedback" and "Filter" panels with their header
    tabs and the filter's response well, the modulation and macro areas with the matrix notch.
*/
namespace ZRKVrexEngineViewArtwork
{
    inline constexpr float designWidth = 1100.0f, designHeight = 720.0f;

    /** Paints the artwork in design coordinates. */
    void paint (juce::Graphics& g);
}
