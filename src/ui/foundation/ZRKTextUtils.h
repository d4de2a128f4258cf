#pragma once

#include <juce_core/juce_core.h>

/** Text helpers shared by views and the host-facing texts. */
namespace ZRKTextUtils
{
    /** The text with the sharp, flat, double-sharp and double-flat glyphs written as "#", "b", "##" and "bb". */
    juce::String replaceAccidentalSymbols (const juce::String& text);
}
