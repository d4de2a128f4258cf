#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's shared drawing routines on the framework's graphics context. Message thread only. */
namespace ZRKGraphics
{
    /** The standard panel: a grey5-to-grey7 rounded rectangle with a grey4-to-grey6 one-pixel outline. */
    void fillGradientPanel (juce::Graphics& g, juce::Rectangle<int> area, float cornerSize);

    /** A blurred shadow that falls inward from the path's edge, moved by offset. */
    void drawInnerShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius, juce::Point<int> offset);

    /**
        An angular gradient around the centre of area: the gradient's first colour lies to the
        left of the centre at turns 0 and the colours run clockwise; turns moves the phase by
        0.8 of a turn per unit.
    */
    void fillConicGradient (juce::Graphics& g, const juce::ColourGradient& gradient, juce::Rectangle<int> area, float turns);

    /** A one-pixel horizontal line in grey4 that fades to the edge colour at both ends. */
    void drawFadedLine (juce::Graphics& g, float y, float x1, float x2, juce::Colour edge);

    /** The text in font and colour, with sharp and flat signs in the accidental typeface at two thirds of the font's height. */
    juce::AttributedString makeTextWithAccidentals (const juce::String& text, const juce::Font& font, juce::Colour colour);

    /** A closed crescent between a half-ellipse (radii rx and r) and a half-circle (radius r), rotated by angle and centred on (cx, cy). */
    juce::Path makeHalfRingPath (float cx, float cy, float rx, float r, float angle);
}
