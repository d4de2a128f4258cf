#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The four typefaces embedded in the plug-in: Inter SemiBold for text, Inter Black for display
    titles, DejaVu Sans for the musical sharp and flat signs, DejaVu Sans Mono for fixed-width
    labels. Each reports the family and style of its font file's name table (Debian's Inter
    SemiBold reads "Inter", "Semi Bold"). One instance for the whole plug-in, created from the
    embedded data on first use and kept until unload. Read on the message thread.
*/
struct ZRKTypefaces
{
    juce::Typeface::Ptr uiTypeface;
    juce::Typeface::Ptr displayTypeface;
    juce::Typeface::Ptr symbolTypeface;
    juce::Typeface::Ptr monoTypeface;

    /** The shared typefaces. */
    static const ZRKTypefaces& get();

private:
    ZRKTypefaces();
};
