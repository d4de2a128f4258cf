#include <gtest/gtest.h>

#include "services/ZRKVersionComparison.h"

namespace
{
    struct VersionCase
    {
        const char* a;
        const char* b;
        bool majorOnly;
        bool older;
    };
}

TEST (ZRKVersionComparison, AnswersWhetherTheFirstVersionIsOlder)
{
    const VersionCase cases[] {
        { "2.5.1", "2.10.0", false, true },   // numbers, not text
        { "2.5.1", "2.5.1", false, false },
        { "0.0.0", "2.5.1", false, true },
        { "2.5.1", "2.5.0", false, false },
        { "2.5.1", "2.6", false, false },      // two numbers
        { "2.5.1", "2.6.0-beta", false, false },
        { "2.5.1", "2.6.0.1", false, false },
        { "", "2.5.1", false, false },
        { "1..2", "1.0.3", false, true },      // an empty number reads 0
        { "2.5.1", "2.9.0", true, false },
        { "2.5.1", "3.0.0", true, true },
        { "2.5.1", "3.0", true, false },
        { "2.5.1", "3.0.0b", true, false },
        { "2147483647.0.0", "2147483648.0.0", false, false }, // saturates to the same value
        { "2147483646.0.0", "99999999999999999999999.0.0", false, true },
        { "2147483646.0.0", "0000000000000000000002147483647.0.0", false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.a) + " vs " + c.b + (c.majorOnly ? " major" : ""));
        EXPECT_EQ (compareVersionStrings (c.a, c.b, c.majorOnly), c.older);
    }
}
