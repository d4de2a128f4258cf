/*
 * Checks the text case functions and their list of words with a fixed spelling. applyTextCase
 * picks a conversion by mode number, while toTitleCase and toSentenceCase are also called directly
 * with their options. The last test runs the words of the list through the title and sentence
 * modes.
 */
#include <gtest/gtest.h>

#include "tables/ZRKTextUtils.h"

TEST (ZRKTextUtils, TextCaseModesGiveTheirCases)
{
    struct Case
    {
        const char* text;
        int mode;
        const char* expected;
    };

    // Modes 1 to 6 are lower, upper, title, title with word list, sentence and sentence with word
    // list; the other numbers tried return the text as it is. In title case a hyphen or an
    // apostrophe starts a new word, giving "Don'T", and a leading digit uses up the word's start,
    // giving "3rd". Sentence case instead passes over digits to the first letter, giving "123
    // Abc". Modes 3 to 6 trim the ends, but spaces between words stay.
    const Case cases[] {
        { "Hello World", 1, "hello world" },
        { "Hello World", 2, "HELLO WORLD" },
        { "Hello World", 0, "Hello World" },
        { "Hello World", 7, "Hello World" },
        { "Hello World", -3, "Hello World" },
        { "  lfo RATE  ", 3, "Lfo Rate" },
        { "  lfo RATE  ", 4, "LFO Rate" },
        { "cutoff khz", 4, "Cutoff kHz" },
        { "mp3 file", 4, "MP3 File" },
        { "rock-n-roll", 3, "Rock-N-Roll" },
        { "3rd band", 3, "3rd Band" },
        { "don't stop", 3, "Don'T Stop" },
        { "THE EQ IS ON", 5, "The eq is on" },
        { "THE EQ IS ON", 6, "The EQ is on" },
        { "   123 abc", 5, "123 Abc" },
        { "", 5, "" },
        { "    ", 6, "" },
        { "  midi  bpm  ", 6, "MIDI  BPM" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRKTextUtils::applyTextCase (c.text, c.mode), juce::String (c.expected)) << "\"" << c.text << "\" mode " << c.mode;
}

TEST (ZRKTextUtils, TitleCaseWithTheWordListAndWithoutTrimmingKeepsTheSpacing)
{
    // The first flag turns the word list on, the second the trimming. With trimming off, both the
    // outer and the doubled inner spaces remain.
    EXPECT_EQ (ZRKTextUtils::toTitleCase ("  lfo  rate ", true, false), "  LFO  Rate ");
    EXPECT_EQ (ZRKTextUtils::toTitleCase ("eq", false, false), "Eq");
    EXPECT_EQ (ZRKTextUtils::toSentenceCase ("  dc offset hz  ", true), "DC offset Hz");
}

TEST (ZRKTextUtils, FixedCaseWordsAreTheThirtyAbbreviationsInTheirOrder)
{
    const juce::StringArray expected { "dB", "Hz", "kHz", "ADSR", "LFO", "SFX", "FX", "FM", "EQ", "AM",
                                       "EFX", "HP", "BP", "LP", "HPF", "BPF", "LPF", "WT", "MP3", "OTT",
                                       "MIDI", "BPM", "KBD", "PB", "MW", "PWM", "LR", "MS", "UI", "DC" };

    EXPECT_EQ (ZRKTextUtils::fixedCaseWords, expected);

    // Every entry is reachable (no earlier entry equal to it ignoring case) and is what both case
    // functions write for the word in any case, with the list and only with it.
    for (const auto& word : ZRKTextUtils::fixedCaseWords)
    {
        // A search ignoring case stops at the first hit; an earlier entry equal but for case would
        // give a smaller index than the exact search.
        EXPECT_EQ (ZRKTextUtils::fixedCaseWords.indexOf (word, true), ZRKTextUtils::fixedCaseWords.indexOf (word)) << word;
        // The "x" in front keeps the word away from the start of the text, where sentence case
        // would put a capital of its own. For "dB" the input "x DB" must become "X dB".
        EXPECT_EQ (ZRKTextUtils::applyTextCase ("x " + word.toUpperCase(), ZRKTextUtils::titleCaseWithWordList), "X " + word);
        EXPECT_EQ (ZRKTextUtils::applyTextCase ("x " + word.toLowerCase(), ZRKTextUtils::sentenceCaseWithWordList), "X " + word);
        // Without the list the word is treated like any other, so "x DB" becomes "X db".
        EXPECT_EQ (ZRKTextUtils::applyTextCase ("x " + word.toUpperCase(), ZRKTextUtils::sentenceCase), "X " + word.toLowerCase());
    }
}
