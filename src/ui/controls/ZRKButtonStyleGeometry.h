#pragma once

#include <juce_graphics/juce_graphics.h>

/** Shapes and shades that several button styles draw alike. */
namespace ZRKButtonStyleGeometry
{
    /** The button's bounds inset by half a pixel, so a one-pixel outline falls inside it. */
    inline juce::Rectangle<float> halfPixelInset (int width, int height)
    {
        return { 0.5f, 0.5f, juce::jmax (static_cast<float> (width) - 1.0f, 0.0f), juce::jmax (static_cast<float> (height) - 1.0f, 0.0f) };
    }

    /** A rectangle whose chosen corners are rounded and the others square. */
    inline juce::Path roundedCorners (juce::Rectangle<float> area, float radius, bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
    {
        juce::Path path;
        path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), radius, radius,
                                  topLeft, topRight, bottomLeft, bottomRight);
        return path;
    }

    /** The colour with its red, green and blue bytes scaled by 5/7 and truncated, alpha kept: the hover shade. */
    inline juce::Colour hoverDarkened (juce::Colour colour)
    {
        constexpr float hoverShade = 0.71428573f;
        const auto scale = [] (juce::uint8 channel) { return static_cast<juce::uint8> (static_cast<float> (channel) * hoverShade); };
        return juce::Colour (scale (colour.getRed()), scale (colour.getGreen()), scale (colour.getBlue()), colour.getAlpha());
    }

    /** The width of the bounding box of a text's glyphs laid out on one line. */
    inline float glyphWidth (const juce::Font& font, const juce::String& text)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        return glyphs.getBoundingBox (0, -1, true).getWidth();
    }
}
