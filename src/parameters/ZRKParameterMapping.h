#pragma once

#include <functional>

#include <juce_audio_processors/juce_audio_processors.h>

/**
    One value mapping of a host parameter: a range in some unit (value type), the range that
    converts its plain values to the host's 0..1, and the converter that shows and reads its
    values as text. A copy clones the converters inside the two function objects.
*/
struct ZRKParameterMapping
{
    /** Builds a mapping: "Hz" ranges take the frequency curve, every other type a skewed range. */
    static ZRKParameterMapping make (const juce::String& typeName, float start, float end,
                                     float interval, float skew, float defaultValue);

    /** The plain value of a normalised value: converted from 0..1 (clamped), then snapped and limited. */
    float toPlain (double normalised) const;

    /** The normalised 0..1 value of a plain value, not snapped first. */
    float toNormalised (double plain) const;

    /** A plain value moved to the nearest legal value of the range. */
    float snap (double plain) const;

    juce::String typeName;
    float start = 0.0f;
    float end = 1.0f;
    float interval = 0.0f;
    float skew = 1.0f;
    float defaultValue = 0.0f;
    juce::NormalisableRange<double> range;
    std::function<juce::String (float, bool)> valueToText;
    std::function<float (const juce::String&)> textToValue;

    /** True when textToValue reads the text; false for empty text, "nan", "inf" and words it does not know. */
    std::function<bool (const juce::String&)> canReadText;
};
