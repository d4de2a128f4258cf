#pragma once

#include <optional>

#include <juce_core/juce_core.h>

/**
    The latest-version answer of the maker's API, read from its JSON text. Only "version" is
    required; an answer that is not a JSON object with a string "version" reads as nothing.
*/
struct ZRKLatestVersionAnswer
{
    juce::String version;

    /** "last_forced_update_version" when it is a string, else "0.0.0". */
    juce::String lastForcedVersion;

    /** "changelog" when it is a string. */
    std::optional<juce::String> changelog;

    /** "download_url_win" when it is a string. */
    std::optional<juce::String> downloadUrl;

    /** "sha256" when it is a string: the installer's expected SHA-256 in hex. */
    std::optional<juce::String> sha256;

    static std::optional<ZRKLatestVersionAnswer> parse (const juce::String& text);
};
