#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

/**
    The four typefaces embedded in the plug-in: Inter SemiBold for text, Inter Black for display
    titles, DejaVu Sans for the musical sharp and flat signs, DejaVu Sans Mono for fixed-width
    labels. Each reports the family and style of its font file's name table (Debian's Inter
    SemiBold reads "Inter", "Semi Bold"). One instance for the whole plug-in, created from the
    embedded data on first use and released with the framework's other shared objects when it
    shuts down. Read on the message thread only.
*/
struct ZRKTypefaces : private juce::DeletedAtShutdown
{
    juce::Typeface::Ptr uiTypeface;
    juce::Typeface::Ptr displayTypeface;
    juce::Typeface::Ptr symbolTypeface;
    juce::Typeface::Ptr monoTypeface;

    /** The shared typefaces; made again after the framework's shutdown released them. */
    static const ZRKTypefaces& get();

    ~ZRKTypefaces() override;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED (ZRKTypefaces, false)

private:
    ZRKTypefaces();

    JUCE_DECLARE_NON_COPYABLE (ZRKTypefaces)
};
