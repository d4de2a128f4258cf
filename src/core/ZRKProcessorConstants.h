#pragma once

#include <juce_core/juce_core.h>

/** Constants named by several units of the processor core. */
namespace ZRKProcessorConstants
{
    /** Type of the per-instance session tree, and its tag inside the saved plug-in state. */
    inline constexpr const char* sessionInfoType = "SessionInfo";

    /** Type of the per-instance processing settings tree and of the preset section that saves it. */
    inline constexpr const char* processingSettingsType = "Global_Properties";
}
