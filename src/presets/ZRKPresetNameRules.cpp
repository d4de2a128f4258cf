/*
 * Checks a proposed preset name against one rule after another and returns the message of the
 * first one it breaks.
 */
#include "presets/ZRKPresetNameRules.h"

#include "core/ZRKPaths.h"
#include "presets/ZRKPresetNotices.h"

juce::String ZRKPresetNameRules::findProblem (const juce::String& nameWithoutExtension)
{
    // Trimmed first, so outer spaces count neither as content nor towards the length.
    const auto name = nameWithoutExtension.trim();

    if (name.isEmpty())
        return emptyNameMessage;

    if (const auto invalidCharacters = ZRKPaths::findInvalidFileNameCharacters (name); invalidCharacters.isNotEmpty())
        return "Preset names cannot contain " + ZRKPresetNotices::quoted (invalidCharacters);

    // An empty text would also pass containsOnly, so the blank check has to come first.
    if (name.containsOnly ("."))
        return "Preset names cannot consist of dots only.";

    // 60 characters pass, 61 are refused.
    if (name.length() > maxNameLength)
        return "Preset names can have at most " + juce::String (maxNameLength) + " characters.";

    return {};
}
