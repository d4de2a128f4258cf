/*
 * Runs pack names through the display-text conversion and compares each result with the expected
 * wording, an empty name included.
 */
#include <gtest/gtest.h>

#include "presets/ZRKPresetDisplayText.h"

TEST (ZRKPresetDisplayText, CapitalisesWordsKeepsTheRestAndRestoresTheSeriesPrefix)
{
    struct Case
    {
        const char* name;
        const char* shown;
    };

    const Case cases[] {
        { "hp - deep bass", "HP - Deep Bass" },
        { "HP - already", "HP - Already" },
        { "mIxEd case stays", "MIxEd Case Stays" },
        { "lfo fx and eq", "LFO FX And EQ" },
        { "punk-rock_2 909kit", "Punk-Rock_2 909kit" },
        { "", "" },
    };

    for (const auto& c : cases)
    {
        // Starts out non-empty so that the empty-name case shows the old text is replaced.
        juce::String shown ("previous");
        ZRKPresetDisplayText::fromPackName (shown, c.name);
        EXPECT_EQ (shown, juce::String::fromUTF8 (c.shown)) << c.name;
    }
}
