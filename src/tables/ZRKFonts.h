#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

/**
    The ready-made fonts on the embedded typefaces. Every text font carries extra kerning of
    0.2 / point height; the monospace font none. One instance for the whole plug-in, built on
    first use and released with the framework's other shared objects when it shuts down, so
    that no glyph outlines outlive it. Read on the message thread only.
*/
struct ZRKFonts : private juce::DeletedAtShutdown
{
    juce::Font ui8;
    juce::Font ui10;
    juce::Font ui12;
    juce::Font ui14;
    juce::Font ui40;
    juce::Font display16;
    juce::Font display20;
    juce::Font mono12;

    /** The shared fonts; made again after the framework's shutdown released them. */
    static const ZRKFonts& get();

    ~ZRKFonts() override;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED (ZRKFonts, false)

private:
    ZRKFonts();

    JUCE_DECLARE_NON_COPYABLE (ZRKFonts)
};
