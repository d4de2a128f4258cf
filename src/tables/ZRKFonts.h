#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The ready-made fonts on the embedded typefaces. Every text font carries extra kerning of
    0.2 / point height; the monospace font none. One instance for the whole plug-in, built on
    first use. Read on the message thread.
*/
struct ZRKFonts
{
    juce::Font ui8;
    juce::Font ui10;
    juce::Font ui12;
    juce::Font ui14;
    juce::Font ui40;
    juce::Font display16;
    juce::Font display20;
    juce::Font mono12;

    /** The shared fonts. */
    static const ZRKFonts& get();

private:
    ZRKFonts();
};
