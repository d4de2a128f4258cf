#include <gtest/gtest.h>

#include "tables/ZRKPreservedCaseTerms.h"

TEST (ZRKPreservedCaseTerms, ThirtyTermsThatNoCaseInsensitiveMatchShadows)
{
    const auto& terms = ZRKPreservedCaseTerms::get();

    EXPECT_EQ (terms.size(), 30);
    EXPECT_EQ (terms[terms.indexOf ("khz", true)], "kHz");
    EXPECT_EQ (terms[terms.indexOf ("midi", true)], "MIDI");
    EXPECT_EQ (terms.indexOf ("hzx", true), -1);

    // The first match wins, so a second entry equal ignoring case could never be reached.
    for (int i = 0; i < terms.size(); ++i)
        EXPECT_EQ (terms.indexOf (terms[i], true), i) << terms[i];
}
