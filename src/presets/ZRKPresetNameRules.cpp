#include "presets/ZRKPresetNameRules.h"

juce::String ZRKPresetNameRules::findProblem (const juce::String& nameWithoutExtension)
{
    const auto name = nameWithoutExtension.trim();

    if (name.isNotEmpty() && name.containsOnly ("."))
        return "Preset names cannot consist of dots only.";

    if (name.length() > maxNameLength)
        return "Preset names can have at most " + juce::String (maxNameLength) + " characters.";

    return {};
}
