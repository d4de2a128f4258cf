#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/**
    Base of the value/text converters: each converter shows a plain value of one value mapping
    as text (optionally with its unit) and reads typed text back into a plain value of that
    mapping. It keeps a copy of the mapping's range and never changes after construction, so
    copies may run on any thread at once.
*/
class ZRKTextToValueBase
{
public:
    explicit ZRKTextToValueBase (juce::NormalisableRange<double> mappingRange) : range (std::move (mappingRange)) {}
    virtual ~ZRKTextToValueBase() = default;

    ZRKTextToValueBase (const ZRKTextToValueBase&) = default;
    ZRKTextToValueBase& operator= (const ZRKTextToValueBase&) = default;

    /** The mapping's range; converters read its start, end and interval. */
    juce::NormalisableRange<double> range;

    /**
        True when the text holds something this converter reads: by default a text that starts
        with a finite number. Empty text, "nan", "inf" and words are not readable.
    */
    bool canRead (const juce::String& text) const { return startsWithNumber (text); }

protected:
    /** True when the text, after leading spaces and an optional sign, starts with a digit or a point and a digit. */
    static bool startsWithNumber (const juce::String& text)
    {
        auto rest = text.trimStart();

        if (rest.startsWithChar ('+') || rest.startsWithChar ('-'))
            rest = rest.substring (1);

        if (rest.startsWithChar ('.'))
            rest = rest.substring (1);

        return juce::CharacterFunctions::isDigit (rest[0]);
    }

    /** The number at the start of a text, 0 when there is none. */
    static float numberOf (const juce::String& text) { return static_cast<float> (text.getDoubleValue()); }

    /** A value limited to the range's start and end. */
    float clampToRange (float value) const noexcept
    {
        const auto start = static_cast<float> (range.start);
        const auto end = static_cast<float> (range.end);
        return value < start ? start : (value > end ? end : value);
    }

    /** A value rounded half away from zero, as a whole-number text. */
    static juce::String wholeNumber (double value) { return juce::String (static_cast<juce::int64> (std::round (value))); }

    /** A value with a fixed number of decimals. */
    static juce::String withDecimals (double value, int decimals) { return juce::String (value, decimals); }
};
