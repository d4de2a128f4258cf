/*
 * Derives a region code from environment variables alone: get picks the variable that decides, and
 * fromLocaleName cuts out the territory and checks its shape, not whether such a code exists.
 */
#include "services/ZRKUserRegion.h"

namespace
{
    /** ISO 3166 codes are two letters or three digits. */
    constexpr int minTerritoryLength = 2;
    constexpr int maxTerritoryLength = 3;

    const char* const localeVariables[] { "LC_ALL", "LC_MESSAGES", "LANG" };
}

juce::String ZRKUserRegion::get()
{
    for (const auto* variable : localeVariables)
    {
        const auto value = juce::SystemStats::getEnvironmentVariable (variable, {}).trim();

        // The first variable with text decides even if it names no territory: LC_ALL "C" gives the
        // fallback although LANG says "de_DE".
        if (value.isNotEmpty())
            return fromLocaleName (value);
    }

    return fallback;
}

juce::String ZRKUserRegion::fromLocaleName (const juce::String& localeName)
{
    // Without an underscore the last cut leaves nothing: "C.UTF-8" becomes "C", then an empty
    // text, which fails the length test.
    const auto territory = localeName.upToFirstOccurrenceOf (".", false, false)
                                     .upToFirstOccurrenceOf ("@", false, false)
                                     .fromFirstOccurrenceOf ("_", false, false);

    const auto plausible = territory.length() >= minTerritoryLength && territory.length() <= maxTerritoryLength
                        && territory.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

    return plausible ? territory.toUpperCase() : fallback;
}
