#pragma once

#include <juce_core/juce_core.h>

/** Text helpers shared by views and the host-facing texts. */
namespace ZRKTextUtils
{
    /**
        Abbreviations that keep their letter case when a text is put in title or sentence case with
        the word list: a word equal to an entry when case is ignored is written as the entry, the
        first match winning. Built once at start-up, before any file-scope object of a file that
        includes this header.
    */
    inline const juce::StringArray fixedCaseWords { "dB",   "Hz",  "kHz", "ADSR", "LFO", "SFX", "FX",  "FM",  "EQ", "AM",
                                                    "EFX",  "HP",  "BP",  "LP",   "HPF", "BPF", "LPF", "WT",  "MP3", "OTT",
                                                    "MIDI", "BPM", "KBD", "PB",   "MW",  "PWM", "LR",  "MS",  "UI", "DC" };

    /** The text with the sharp, flat, double-sharp and double-flat glyphs written as "#", "b", "##" and "bb". */
    juce::String replaceAccidentalSymbols (const juce::String& text);

    /**
        The text lower-cased (unless lowerCaseFirst is false) with each word's first character
        upper-cased (a word starts after white space or punctuation). With applyWordList, words
        equal to an entry of fixedCaseWords (ignoring case) take the entry's spelling; with
        trimWhitespace, both ends are trimmed.
    */
    juce::String toTitleCase (const juce::String& text, bool applyWordList, bool trimWhitespace, bool lowerCaseFirst = true);

    /**
        The text lower-cased and trimmed, with its first letter upper-cased (digits, spaces and
        punctuation before it are skipped); with applyWordList, words equal to an entry of
        fixedCaseWords (ignoring case) take the entry's spelling.
    */
    juce::String toSentenceCase (const juce::String& text, bool applyWordList);

    /** The text-case modes that labels offer. */
    enum TextCaseMode
    {
        lowerCase = 1,
        upperCase = 2,
        titleCase = 3,
        titleCaseWithWordList = 4,
        sentenceCase = 5,
        sentenceCaseWithWordList = 6
    };

    /** The text in a text-case mode (title case trimmed); any other mode returns the text unchanged. */
    juce::String applyTextCase (const juce::String& text, int mode);
}
