#pragma once

#include <juce_core/juce_core.h>

/**
    Property keys of the settings and session trees, one instance for the whole plug-in, built
    on first use.
*/
struct ZRKSettingsIds
{
    /** Processing settings: the oversampling exponent (factor 2 to that power). */
    juce::Identifier OversamplingFactor { "OversamplingFactor" };

    /** Processing settings: index into the internal block-size table. */
    juce::Identifier InternalBlockSize { "InternalBlockSize" };

    /** Global settings: the developer flag that turns processor profiling on. */
    juce::Identifier PROCESSOR_PROFILING { "PROCESSOR_PROFILING" };

    /** Session state: the preset browser's sort type. */
    juce::Identifier BROWSER_SORT_TYPE { "BROWSER_SORT_TYPE" };

    /** The shared identifiers. */
    static const ZRKSettingsIds& get();

private:
    ZRKSettingsIds() = default;
};
