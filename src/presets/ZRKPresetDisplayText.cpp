#include "presets/ZRKPresetDisplayText.h"

#include "tables/ZRKTextUtils.h"

namespace
{
    /** The series prefix as title case writes it, and as it is shown. */
    constexpr const char* titleCasedSeriesPrefix = "Hp - ";
    constexpr const char* seriesPrefix = "HP - ";
}

void ZRKPresetDisplayText::fromPackName (juce::String& out, const char* name)
{
    const auto text = juce::String::fromUTF8 (name != nullptr ? name : "");
    out = ZRKTextUtils::toTitleCase (text, true, false, false).replace (titleCasedSeriesPrefix, seriesPrefix);
}
