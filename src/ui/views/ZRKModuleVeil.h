#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The dark veil over a switched-off module's panel: grey 10 at alpha 0x40, with the panel's rounded corners. */
namespace ZRKModuleVeil
{
    inline constexpr juce::uint32 colour = 0x401c1f24;
    inline constexpr float cornerSize = 9.0f;

    inline void paint (juce::Graphics& g, juce::Rectangle<int> panelBounds)
    {
        g.setColour (juce::Colour (colour));
        g.fillRoundedRectangle (panelBounds.toFloat(), cornerSize);
    }
}
