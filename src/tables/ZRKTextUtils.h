#pragma once

#include <juce_core/juce_core.h>

/** Text helpers shared by views and the host-facing texts. */
namespace ZRKTextUtils
{
    /** The text with the sharp, flat, double-sharp and double-flat glyphs written as "#", "b", "##" and "bb". */
    juce::String replaceAccidentalSymbols (const juce::String& text);

    /**
        The text lower-cased (unless lowerCaseFirst is false) with each word's first character
        upper-cased (a word starts after white space or punctuation). With applyWordList, words
        equal to a preserved-case term (ignoring case) take the term's spelling; with
        trimWhitespace, both ends are trimmed.
    */
    juce::String toTitleCase (const juce::String& text, bool applyWordList, bool trimWhitespace, bool lowerCaseFirst = true);
}
