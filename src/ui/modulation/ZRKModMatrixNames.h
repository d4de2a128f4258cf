#pragma once

#include <juce_core/juce_core.h>

/** The fixed texts of the matrix: modulator names by slot, the none text and target names. */
struct ZRKModMatrixNames
{
    /** Shown for no modulator or no target. */
    static juce::String noneText() { return "---"; }

    /** Shown by a filter button whose filter is not set. */
    static juce::String allText() { return "All"; }

    /** The fixed name of a slot ("LFO" .. "Macro 2", never a macro's own name); "ERROR" outside 0..5. */
    static juce::String modulatorName (int slot);

    /** The display name of a parameter kind; the fallback for a negative kind. */
    static juce::String targetDisplayNameOr (int parameterIndex, const juce::String& fallback);
};
