#include <initializer_list>

#include <gtest/gtest.h>

#include "parameters/ZRKPitchSnapSet.h"

namespace
{
    ZRKPitchSnapSet setOf (std::initializer_list<int> pitchClasses)
    {
        ZRKPitchSnapSet set;

        for (const auto pitchClass : pitchClasses)
            set.noteEnabled[static_cast<size_t> (pitchClass)] = true;

        return set;
    }

    constexpr int C = 0, E = 4, B = 11;
}

TEST (ZRKPitchSnapSet, SnapsToTheNearestEnabledNote)
{
    const struct
    {
        std::initializer_list<int> enabled;
        float pitch;
        float snapped;
    } cases[] {
        { {}, 60.4f, 60.4f },      // nothing enabled: the pitch moves freely, unrounded
        { { C }, 60.4f, 60.0f },
        { { C }, 65.0f, 60.0f },   // F
        { { C }, 66.0f, 60.0f },   // F#: a tie, the C below wins
        { { C }, 67.0f, 72.0f },   // G
        { { C, E }, 62.0f, 60.0f }, // D: a tie between C and E, the lower wins
        { { B }, 60.0f, 59.0f },
        { { C, E }, 70.0f, 72.0f }, // A#: the C above is nearest
        { { E }, 70.0f, 76.0f },   // A#: a tie with 64, and from G up the upper note wins
        { { C }, -5.0f, 0.0f },    // negative pitches search the same way
    };

    for (const auto& c : cases)
    {
        auto set = setOf (c.enabled);
        EXPECT_EQ (set.snapPitchToEnabledNotes (c.pitch), c.snapped) << "pitch " << c.pitch;
    }
}

TEST (ZRKPitchSnapSet, CachesAnswersUntilTheOwnerEmptiesTheCache)
{
    auto set = setOf ({ C });
    EXPECT_EQ (set.snapPitchToEnabledNotes (63.2f), 60.0f);
    EXPECT_EQ (set.cache.size(), 1u);

    set.noteEnabled[C] = false;
    set.noteEnabled[E] = true;
    EXPECT_EQ (set.snapPitchToEnabledNotes (62.9f), 60.0f); // still the cached answer for 63

    set.cache.clear();
    EXPECT_EQ (set.snapPitchToEnabledNotes (62.9f), 64.0f);
}
