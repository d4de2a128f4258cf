/*
 * Builds value mappings and converts between the normalised 0..1 scale and plain values. make sets
 * up the range first and then picks the text converters by type name, since they are constructed
 * from that range. toPlain ends in snap, while toNormalised converts without snapping.
 */
#include "parameters/ZRKParameterMapping.h"

#include "parameters/ZRKParameterCustomCurve_Hz.h"
#include "parameters/ZRKTextToValue.h"

namespace
{
    /** The exponent of every frequency curve. */
    constexpr float frequencyCurveExponent = 3.0f;

    template <typename Converter>
    void setConverter (ZRKParameterMapping& mapping)
    {
        // The range must be final here, as each of the three functions gets its own converter
        // built from it. The lambda owns its converter, so it does not depend on this mapping
        // staying alive.
        mapping.valueToText = Converter (mapping.range);
        mapping.textToValue = Converter (mapping.range);
        mapping.canReadText = [converter = Converter (mapping.range)] (const juce::String& text) { return converter.canRead (text); };
    }

    void setConverterOfType (ZRKParameterMapping& mapping)
    {
        // Names are compared exactly, including case; an unlisted name gets the generic converter.
        const auto& type = mapping.typeName;

        if (type == "Hz")                       setConverter<ZRKTextToValue_Hz> (mapping);
        else if (type == "Time")                setConverter<ZRKTextToValue_Time> (mapping);
        else if (type == "Percent")             setConverter<ZRKTextToValue_Percent> (mapping);
        else if (type == "PercentScaled")       setConverter<ZRKTextToValue_PercentScaled> (mapping);
        else if (type == "Decibel")             setConverter<ZRKTextToValue_Decibel> (mapping);
        else if (type == "NoteToMS")            setConverter<ZRKTextToValue_NoteToMS> (mapping);
        else if (type == "NoteNameToMidiNote")  setConverter<ZRKTextToValue_NoteNameToMidiNote> (mapping);
        else if (type == "SyncRate")            setConverter<ZRKTextToValue_SyncRate> (mapping);
        else if (type == "SyncRateInverted")    setConverter<ZRKTextToValue_SyncRateInverted> (mapping);
        else if (type == "SyncRateWhole")       setConverter<ZRKTextToValue_SyncRateWhole> (mapping);
        else if (type == "SyncRateTriplet")     setConverter<ZRKTextToValue_SyncRateTriplet> (mapping);
        else if (type == "SyncRateDotted")      setConverter<ZRKTextToValue_SyncRateDotted> (mapping);
        else                                    setConverter<ZRKTextToValue_Generic> (mapping);
    }
}

ZRKParameterMapping ZRKParameterMapping::make (const juce::String& typeName, float start, float end,
                                               float interval, float skew, float defaultValue)
{
    ZRKParameterMapping mapping;
    mapping.typeName = typeName;
    mapping.start = start;
    mapping.end = end;
    mapping.interval = interval;
    mapping.skew = skew;
    mapping.defaultValue = defaultValue;

    if (typeName == "Hz")
    {
        const ZRKParameterCustomCurve_Hz curve (frequencyCurveExponent);
        // Interval and skew do not enter this range, so its values are limited to start and end
        // but not stepped.
        mapping.range = juce::NormalisableRange<double> (start, end, curve.from0to1(), curve.to0to1());
    }
    else
    {
        // The final false makes the skew run from the start rather than symmetrically about the
        // centre. With range 0..100 and skew 0.5, a normalised 0.5 gives 25.
        mapping.range = juce::NormalisableRange<double> (start, end, interval, skew, false);
    }

    setConverterOfType (mapping);
    return mapping;
}

float ZRKParameterMapping::toPlain (double normalised) const
{
    return snap (range.convertFrom0to1 (normalised));
}

float ZRKParameterMapping::toNormalised (double plain) const
{
    // The plain value should already lie within the range. Without snapping, 5.2 on a linear 0..10
    // range gives 0.52 even when the interval is 1.
    return static_cast<float> (range.convertTo0to1 (plain));
}

float ZRKParameterMapping::snap (double plain) const
{
    // With range 0..10 and interval 1, 4.6 becomes 5 and 12 becomes 10.
    return static_cast<float> (range.snapToLegalValue (plain));
}
