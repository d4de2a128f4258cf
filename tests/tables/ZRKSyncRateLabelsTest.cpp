/*
 * Checks the lists of sync rate names and how they depend on one another. The first test fixes
 * lengths and some positions, the second compares the inverted list with the straight one, and the
 * third derives the whole, triplet and dotted names. Since the lists are read by position, a name
 * added to one of them moves the entries that the others are compared with.
 */
#include <gtest/gtest.h>

#include "tables/ZRKSyncRateLabels.h"

TEST (ZRKSyncRateLabels, ListsHaveTheirLengthsAndNamedEntries)
{
    const auto& labels = ZRKSyncRateLabels::get();

    struct Entry
    {
        // A reference to the table's own list, so the rows for one list share it without copying.
        const juce::StringArray& list;
        int size;
        int index;
        const char* name;
    };

    const Entry entries[] {
        { labels.syncRateNames, 31, 0, "1/128" },
        { labels.syncRateNames, 31, 9, "1/16" },
        { labels.syncRateNames, 31, 15, "1/4" },
        { labels.syncRateNames, 31, 21, "1 Bar" },
        { labels.syncRateNames, 31, 30, "32 Bar" },
        { labels.syncRateInvertedNames, 31, 0, "32 Bar" },
        { labels.syncRateInvertedNames, 31, 9, "1 Bar" },
        { labels.syncRateInvertedNames, 31, 30, "1/128" },
        { labels.syncRateWholeNames, 16, 7, "1 Bar" },
        { labels.syncRateTripletNames, 8, 7, "1 Bar T" },
        { labels.syncRateDottedNames, 8, 0, "1/128 D" },
    };

    for (const auto& entry : entries)
    {
        SCOPED_TRACE (entry.name);
        EXPECT_EQ (entry.list.size(), entry.size);
        EXPECT_EQ (entry.list[entry.index], entry.name);
    }
}

TEST (ZRKSyncRateLabels, InvertedListIsTheStraightListReversedExceptTheBarTripletAndDottedBar)
{
    const auto& labels = ZRKSyncRateLabels::get();

    for (int i = 0; i < labels.syncRateInvertedNames.size(); ++i)
    {
        // With 31 names the mirror of i is 30 - i: index 0 reads "32 Bar" at 30, and index 9 reads
        // "1 Bar" at 21.
        const auto straight = labels.syncRateNames[30 - i];

        // Two entries are worded differently in the inverted list, so code that looks up a name
        // from one list in the other will not find them.
        if (straight == "1 Bar D")
            EXPECT_EQ (labels.syncRateInvertedNames[i], "1.5 Bar") << i;
        else if (straight == "1 Bar T")
            EXPECT_EQ (labels.syncRateInvertedNames[i], "1/1 T") << i;
        else
            EXPECT_EQ (labels.syncRateInvertedNames[i], straight) << i;
    }

    // Fixed positions prove that both special branches were reached: 8 mirrors "1 Bar D" at 22,
    // and 11 mirrors "1 Bar T" at 19.
    EXPECT_EQ (labels.syncRateInvertedNames[8], "1.5 Bar");
    EXPECT_EQ (labels.syncRateInvertedNames[11], "1/1 T");
}

TEST (ZRKSyncRateLabels, WholeTripletAndDottedListsFollowTheStraightDivisions)
{
    const auto& labels = ZRKSyncRateLabels::get();

    // The straight divisions of the ascending list, without triplets and dotted values, in order.
    juce::StringArray straight;

    // The space in the suffix is part of the test; what remains must equal the whole list in
    // content and order.
    for (const auto& name : labels.syncRateNames)
        if (! name.endsWith (" T") && ! name.endsWith (" D"))
            straight.add (name);

    EXPECT_EQ (labels.syncRateWholeNames, straight);

    // The triplet and dotted lists cover only the first eight of the sixteen whole names, ending
    // with "1 Bar" at index 7, so the same index means the same division in the three lists.
    for (int i = 0; i < labels.syncRateTripletNames.size(); ++i)
    {
        EXPECT_EQ (labels.syncRateTripletNames[i], labels.syncRateWholeNames[i] + " T") << i;
        EXPECT_EQ (labels.syncRateDottedNames[i], labels.syncRateWholeNames[i] + " D") << i;
    }
}
