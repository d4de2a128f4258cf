#pragma once

#include <juce_core/juce_core.h>

/** The release number, "r" and the build number: "2.5.1r2". */
juce::String getPluginVersionString();
