/*
 * Feeds names to the preset name check and compares the message it returns, where an empty message
 * means the name is accepted.
 */
#include <gtest/gtest.h>

#include "presets/ZRKPresetNameRules.h"

TEST (ZRKPresetNameRules, RefusesBlankNamesFileNameCharactersNamesOfDotsOnlyAndNamesLongerThanAFileNameAllows)
{
    // Refused characters are listed once each in a fixed order, not in the order of the name:
    // "*Why?: "x" | y" reports :"|?*. Spaces around a name don't hide that it is dots only, and
    // length counts characters, not bytes.
    const struct
    {
        juce::String name;
        juce::String problem;
    } cases[] {
        { "Bumpy", "" },
        { "", ZRKPresetNameRules::emptyNameMessage },
        { "   ", ZRKPresetNameRules::emptyNameMessage },
        { "a/b", "Preset names cannot contain \"/\"" },
        { "a\\b", "Preset names cannot contain \"\\\"" },
        { "Ramp<2>", "Preset names cannot contain \"<>\"" },
        { "*Why?: \"x\" | y", "Preset names cannot contain \":\"|?*\"" },
        { ".", "Preset names cannot consist of dots only." },
        { "..", "Preset names cannot consist of dots only." },
        { " ... ", "Preset names cannot consist of dots only." },
        { ".hidden", "" },
        { "v1.2", "" },
        { juce::String::repeatedString ("x", ZRKPresetNameRules::maxNameLength), "" },
        { juce::String::repeatedString ("x", ZRKPresetNameRules::maxNameLength + 1), "Preset names can have at most 60 characters." },
        { juce::String::repeatedString (juce::String::charToString (0x1F600), ZRKPresetNameRules::maxNameLength), "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRKPresetNameRules::findProblem (c.name), c.problem) << c.name;

    // The longest name in four-byte characters still fits a 255-byte file name with its extension.
    const auto longest = juce::String::repeatedString (juce::String::charToString (0x1F600), ZRKPresetNameRules::maxNameLength) + ".xml";
    // 60 characters of 4 bytes make 240, and ".xml" brings the name to 244 bytes.
    EXPECT_LE (longest.getNumBytesAsUTF8(), 255u);
}
