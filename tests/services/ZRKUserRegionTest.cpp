#include <gtest/gtest.h>

#include "services/ZRKUserRegion.h"

TEST (ZRKUserRegion, TakesTheTerritoryOfALocaleNameElseTheUnitedStates)
{
    const std::pair<const char*, const char*> cases[] {
        { "en_GB.UTF-8", "GB" },
        { "de_DE", "DE" },
        { "sr_RS@latin", "RS" },
        { "fr_ca.utf8", "CA" },
        { "es_419.UTF-8", "419" },
        { "C.UTF-8", "US" },
        { "POSIX", "US" },
        { "en", "US" },
        { "en_", "US" },
        { "en_G", "US" },
        { "en_G B", "US" },
        { "", "US" },
    };

    for (const auto& [locale, region] : cases)
        EXPECT_EQ (ZRKUserRegion::fromLocaleName (locale), region) << locale;
}
