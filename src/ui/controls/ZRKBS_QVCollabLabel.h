#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the collaboration styles share: the rounded frame and the upper-case label. */
namespace ZRKBS_QVCollabLabel
{
    /** Left and right inset of a left-aligned label. */
    constexpr int labelInset = 9;

    /** The frame (0.5, 0.5, w - 1, h - 1), its radius limited to half of each side. */
    inline juce::Path frame (int width, int height, float cornerRadius)
    {
        const auto w = static_cast<float> (width);
        const auto h = static_cast<float> (height);
        juce::Path path;
        path.addRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f),
                                  juce::jmin (cornerRadius, w * 0.5f, h * 0.5f));
        return path;
    }

    /** Draws the button's text in upper case. */
    inline void draw (juce::Graphics& g, const juce::Button& button, juce::Colour colour, const juce::Font& font,
                      juce::Rectangle<int> area, juce::Justification justification)
    {
        g.setColour (colour);
        g.setFont (font);
        g.drawText (button.getButtonText().toUpperCase(), area, justification, true);
    }

    /** Draws the label left-aligned (top-aligned too), inset on both sides. */
    inline void drawInset (juce::Graphics& g, const juce::Button& button, juce::Colour colour, const juce::Font& font)
    {
        draw (g, button, colour, font, { labelInset, 0, button.getWidth() - 2 * labelInset, button.getHeight() }, juce::Justification::left);
    }
}
