#pragma once

#include <juce_core/juce_core.h>

/**
    True when version text a ("2.5.1") names an older version than b: both must be three
    dot-separated decimal numbers, compared one by one (only the first with majorOnly).
    Any other text, on either side, answers false.
*/
bool compareVersionStrings (juce::String a, juce::String b, bool majorOnly);
