#pragma once

#include <juce_core/juce_core.h>

/**
    The user's country or region as an ISO 3166 code ("GB"), for usage events: the territory of
    the first of LC_ALL, LC_MESSAGES and LANG that is set ("en_GB.UTF-8" gives "GB"), else "US".
*/
namespace ZRKUserRegion
{
    /** The region when the locale names none. */
    inline const juce::String fallback = "US";

    /** The region of the process's locale settings. */
    juce::String get();

    /** The territory of a locale name ("language_TERRITORY.codeset@modifier"), upper case; the fallback when it has none. */
    juce::String fromLocaleName (const juce::String& localeName);
}
