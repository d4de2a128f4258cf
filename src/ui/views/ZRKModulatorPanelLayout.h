#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The shared layout of the LFO and follower panels: a knob at each side under its switch, a
    display between them and a small slider under the display; and the look of their displays.
*/
namespace ZRKModulatorPanelLayout
{
    inline constexpr int knobInset = 10, knobY = 40;
    inline constexpr int switchWidth = 82, switchHeight = 22, switchCentreY = 23;
    inline constexpr int displayX = 130, displayY = 12, displayHeight = 80;
    inline constexpr int sliderY = 99;

    inline constexpr float displayCornerRadius = 17.0f, displayOutlineThickness = 2.0f;

    /** Places a side knob, its switch above it, the display and the slider. */
    inline void layOut (int width, juce::Component& leftKnob, juce::Component& leftSwitch, juce::Component& display,
                        juce::Component& slider, juce::Component& rightKnob, juce::Component& rightSwitch)
    {
        leftKnob.setTopLeftPosition (knobInset, knobY);
        leftSwitch.setBounds (juce::Rectangle<int> (switchWidth, switchHeight).withCentre ({ leftKnob.getBounds().getCentreX(), switchCentreY }));
        display.setBounds (displayX, displayY, width - 2 * displayX, displayHeight);
        slider.setTopLeftPosition (width / 2 - slider.getWidth() / 2, sliderY);
        rightKnob.setTopLeftPosition (width - rightKnob.getWidth() - knobInset, knobY);
        rightSwitch.setBounds (juce::Rectangle<int> (switchWidth, switchHeight).withCentre ({ rightKnob.getBounds().getCentreX(), switchCentreY }));
    }

    /** The display's rounded outline over its whole area. */
    inline juce::Path makeOutline (juce::Rectangle<int> bounds)
    {
        juce::Path outline;
        outline.addRoundedRectangle (bounds.toFloat(), displayCornerRadius);
        return outline;
    }
}
