/*
 * Reads the latest-version answer tolerantly: only a missing or non-string version rejects it,
 * while other unusable members fall back to a default or to nothing.
 */
#include "services/ZRKLatestVersionAnswer.h"

#include <nlohmann/json.hpp>

#include "services/ZRKUpdateSettings.h"

namespace
{
    // A missing member and one of another type give the same result, so {"version": 2} is treated
    // like {}. An empty string still counts as present.
    std::optional<juce::String> stringMember (const nlohmann::json& object, const char* key)
    {
        const auto member = object.find (key);

        if (member == object.end() || ! member->is_string())
            return std::nullopt;

        return juce::String::fromUTF8 (member->get_ref<const std::string&>().c_str());
    }
}

std::optional<ZRKLatestVersionAnswer> ZRKLatestVersionAnswer::parse (const juce::String& text)
{
    // The false argument turns off parse exceptions; malformed text gives a discarded value
    // instead, which the next check turns into nothing.
    const auto json = nlohmann::json::parse (text.toStdString(), nullptr, false);

    if (json.is_discarded() || ! json.is_object())
        return std::nullopt;

    const auto version = stringMember (json, "version");

    if (! version.has_value())
        return std::nullopt;

    ZRKLatestVersionAnswer answer;
    answer.version = *version;
    answer.lastForcedVersion = stringMember (json, "last_forced_update_version").value_or (ZRKUpdateSettings::noVersion);
    answer.changelog = stringMember (json, "changelog");
    answer.downloadUrl = stringMember (json, "download_url_win");
    answer.sha256 = stringMember (json, "sha256");
    return answer;
}
