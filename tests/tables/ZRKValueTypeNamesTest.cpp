/*
 * Checks the names of the value types, which are juce::Identifier objects and compare by their
 * pooled text. One test shows that a name built elsewhere is equal to the table's, the other that
 * the names are distinct and match no foreign text.
 */
#include <gtest/gtest.h>

#include <set>

#include "tables/ZRKValueTypeNames.h"

namespace
{
    // The names are listed by hand, so a new type has to be added here and to the count of 14
    // below.
    std::vector<juce::Identifier> allTypeNames()
    {
        const auto& names = ZRKValueTypeNames::get();
        return { names.NoteToMS, names.Hz, names.Time, names.TimeInverted, names.NoteNameToMidiNote,
                 names.SyncRate, names.SyncRateZeroStart, names.SyncRateWhole, names.SyncRateTriplet,
                 names.SyncRateDotted, names.SyncRateInverted, names.SyncRateWholeInverted,
                 names.SyncRateTripletInverted, names.SyncRateDottedInverted };
    }
}

TEST (ZRKValueTypeNames, ATypeBuiltFromTheSameTextElsewhereIsTheSamePooledName)
{
    const juce::String text ("SyncRate");
    // Joining the text at run time gives a separate string, so equality can't come from a shared
    // literal.
    const juce::Identifier builtElsewhere (text + "Dotted");

    EXPECT_EQ (builtElsewhere, ZRKValueTypeNames::get().SyncRateDotted);
    // Equal identifiers share one pooled copy of the characters, hence the same address.
    EXPECT_EQ (builtElsewhere.getCharPointer().getAddress(), ZRKValueTypeNames::get().SyncRateDotted.getCharPointer().getAddress());
    EXPECT_EQ (ZRKValueTypeNames::get().NoteToMS.toString(), "NoteToMS");
}

TEST (ZRKValueTypeNames, FourteenDistinctTypesAndNoneForOtherTexts)
{
    const auto names = allTypeNames();
    std::set<juce::String> texts;

    for (const auto& name : names)
        texts.insert (name.toString());

    EXPECT_EQ (texts.size(), 14u);

    // "syncrate" differs from SyncRate only in case and must still count as another name.
    for (const char* other : { "Percent", "Generic", "Decibel", "syncrate" })
        EXPECT_EQ (std::count (names.begin(), names.end(), juce::Identifier (other)), 0) << other;
}
