#pragma once

#include <juce_core/juce_core.h>

/** How pack and preset names, which come from folder and file names, are shown. */
namespace ZRKPresetDisplayText
{
    /**
        Writes the name as shown: every word capitalised (the rest left as it is), the words of
        ZRKTextUtils::fixedCaseWords in their own spelling, and the series prefix "Hp - " as "HP - ".
    */
    void fromPackName (juce::String& out, const char* name);
}
