/*
 * Converts parameter values to display text and typed text back to values. To show a value, a
 * numeric converter scales it to its display unit, picks the decimals from its size or the
 * interval, and adds the unit on request. To read, it takes the number from the text, undoes the
 * scaling and limits the result to the range; note names and divisions are looked up instead.
 * Reading returns a value even for text it cannot use, so canRead has to be asked to tell such a
 * fallback from a real answer.
 */
#include "parameters/ZRKTextToValue.h"

#include <cfloat>

#include "parameters/ZRKNoteNameConversion.h"
#include "tables/ZRKGlyphs.h"
#include "tables/ZRKSyncRateLabels.h"
#include "tables/ZRKTextUtils.h"

namespace
{
    /** Silence threshold of decibel ranges that start above the deep end. */
    constexpr float defaultSilenceThreshold = -60.0f;

    /** Ranges starting at or below this take their own start as the silence threshold. */
    constexpr float deepRangeStart = -24.0f;

    constexpr double percent = 100.0;
    constexpr double degreesPerTurn = 360.0;
    constexpr double millisecondsPerSecond = 1000.0;
    constexpr double hertzPerKilohertz = 1000.0;

    juce::String withUnitIf (juce::String number, bool withUnit, const juce::String& unit)
    {
        return withUnit ? number + unit : number;
    }

    /** A division name compared without case and spaces. */
    juce::String divisionKey (const juce::String& text)
    {
        // "32 Bar" and "32bar" both give "32bar". Tabs and other white space stay and prevent a
        // match.
        return text.toLowerCase().removeCharacters (" ");
    }
}

//==============================================================================
ZRKTextToValue_Decibel::ZRKTextToValue_Decibel (juce::NormalisableRange<double> mappingRange)
    : ZRKTextToValueBase (std::move (mappingRange)),
      silenceThreshold (static_cast<float> (range.start) <= deepRangeStart ? std::trunc (static_cast<float> (range.start))
                                                                           : defaultSilenceThreshold)
{
}

juce::String ZRKTextToValue_Decibel::operator() (float value, bool withUnit) const
{
    // A range start of -80.5 truncates to a threshold of -80, so the start itself shows as
    // silence. A range from -12 keeps -60 and shows numbers throughout.
    if (value <= silenceThreshold)
        return withUnitIf ("-" + ZRKGlyphs::get().infinity, withUnit, " dB");

    auto number = withDecimals (value, 1);

    // A value such as -0.04 rounds to a zero that keeps its minus sign.
    if (number == "-0.0")
        number = "0.0";

    return withUnitIf (number, withUnit, " dB");
}

// Silence gives the range start, not the threshold: -80.5 rather than -80 for a range from -80.5.
float ZRKTextToValue_Decibel::operator() (const juce::String& text) const
{
    // The silence text reads back as silence.
    if (text.contains (ZRKGlyphs::get().infinity))
        return static_cast<float> (range.start);

    return clampToRange (numberOf (text));
}

bool ZRKTextToValue_Decibel::canRead (const juce::String& text) const
{
    return startsWithNumber (text) || text.contains (ZRKGlyphs::get().infinity);
}

//==============================================================================
juce::String ZRKTextToValue_DecibelNoSilence::operator() (float value, bool withUnit) const
{
    return withUnitIf (withDecimals (value, 1), withUnit, " dB");
}

float ZRKTextToValue_DecibelNoSilence::operator() (const juce::String& text) const
{
    return clampToRange (numberOf (text));
}

//==============================================================================
ZRKTextToValue_Generic::ZRKTextToValue_Generic (juce::NormalisableRange<double> mappingRange)
    : ZRKTextToValueBase (std::move (mappingRange)),
      isToggle (range.start == 0.0 && range.end == 1.0 && range.interval == 1.0)
{
}

juce::String ZRKTextToValue_Generic::operator() (float value, bool) const
{
    // Rounding splits the switch at a half: 0.5 shows "On" and 0.49 "Off".
    if (isToggle)
        return std::round (value) > 0.0f ? "On" : "Off";

    return range.interval == 1.0 ? wholeNumber (value) : withDecimals (value, 2);
}

float ZRKTextToValue_Generic::operator() (const juce::String& text) const
{
    auto value = numberOf (text);

    // The words override the number read above. They match anywhere in the text, while canRead
    // takes them only as the whole trimmed text.
    if (isToggle)
    {
        if (text.containsIgnoreCase ("On"))
            value = 1.0f;
        else if (text.containsIgnoreCase ("Off"))
            value = 0.0f;
    }

    return clampToRange (value);
}

bool ZRKTextToValue_Generic::canRead (const juce::String& text) const
{
    const auto trimmed = text.trim();
    return startsWithNumber (text) || (isToggle && (trimmed.equalsIgnoreCase ("On") || trimmed.equalsIgnoreCase ("Off")));
}

//==============================================================================
juce::String ZRKTextToValue_GenericSigned::operator() (float value, bool) const
{
    const auto number = range.interval == 1.0 ? wholeNumber (value) : withDecimals (value, 2);
    return value > 0.0f ? "+" + number : number;
}

float ZRKTextToValue_GenericSigned::operator() (const juce::String& text) const
{
    return clampToRange (numberOf (text));
}

//==============================================================================
juce::String ZRKTextToValue_Degrees::operator() (float value, bool withUnit) const
{
    // A quarter turn, 0.25, shows as 90; typing 90 divides by 360 and gives 0.25 again.
    return withUnitIf (wholeNumber (value * degreesPerTurn), withUnit, ZRKGlyphs::get().degree);
}

float ZRKTextToValue_Degrees::operator() (const juce::String& text) const
{
    return clampToRange (static_cast<float> (numberOf (text) / degreesPerTurn));
}

//==============================================================================
juce::String ZRKTextToValue_Percent::operator() (float value, bool withUnit) const
{
    return withUnitIf (wholeNumber (value * percent), withUnit, "%");
}

float ZRKTextToValue_Percent::operator() (const juce::String& text) const
{
    return clampToRange (static_cast<float> (numberOf (text) / percent));
}

//==============================================================================
juce::String ZRKTextToValue_PercentScaled::operator() (float value, bool withUnit) const
{
    // In a range of -1 to 1 the value 0 shows as (0 + 1) * 100 / 2 = 50%. The span must not be
    // zero.
    return withUnitIf (wholeNumber ((value - range.start) * percent / (range.end - range.start)), withUnit, "%");
}

float ZRKTextToValue_PercentScaled::operator() (const juce::String& text) const
{
    // Limiting the percentage keeps the result inside the range without clampToRange: 150 becomes
    // 100 and gives the range end.
    const auto share = juce::jlimit (0.0, percent, static_cast<double> (numberOf (text)));
    return static_cast<float> (range.start + (range.end - range.start) * share / percent);
}

//==============================================================================
juce::String ZRKTextToValue_Hz::operator() (float value, bool withUnit) const
{
    // Denormal values and negative zero become plain zero, so the text shows no minus sign for
    // them.
    if (std::abs (value) <= FLT_MIN)
        value = 0.0f;

    const auto magnitude = std::abs (value);
    constexpr float oneDecimalFrom = 10.0f;
    constexpr float wholeFrom = 100.0f;
    constexpr float kilohertzFrom = 1000.0f;
    constexpr float kilohertzOneDecimalFrom = 10000.0f;

    // Decimals fall as the value grows: 9.5 gives 9.50 Hz, 50 gives 50.0 Hz, 440 gives 440 Hz and
    // 1500 gives 1.50 kHz. The size is tested before rounding, so 9.999 shows as 10.00 Hz.
    if (magnitude < oneDecimalFrom)
        return withUnitIf (withDecimals (value, 2), withUnit, " Hz");

    if (magnitude < wholeFrom)
        return withUnitIf (withDecimals (value, 1), withUnit, " Hz");

    if (magnitude < kilohertzFrom)
        return withUnitIf (wholeNumber (value), withUnit, " Hz");

    const auto kilohertz = value / hertzPerKilohertz;
    return withUnitIf (withDecimals (kilohertz, magnitude < kilohertzOneDecimalFrom ? 2 : 1), withUnit, " kHz");
}

float ZRKTextToValue_Hz::operator() (const juce::String& text) const
{
    // A k in either case multiplies by 1000, so "1.5k" and "1.5 kHz" both give 1500 before the
    // range limit.
    if (text.containsAnyOf ("kK"))
        return clampToRange (static_cast<float> (numberOf (text.removeCharacters ("kK")) * hertzPerKilohertz));

    return clampToRange (numberOf (text));
}

//==============================================================================
juce::String ZRKTextToValue_NoteNameToMidiNote::operator() (float value, bool) const
{
    const auto& glyphs = ZRKGlyphs::get();
    // Replacement is case-sensitive: a lower-case b becomes the flat glyph, an upper-case B stays
    // a note letter.
    return ZRKNoteNameConversion::midiNoteName (static_cast<int> (std::round (value)))
        .replace ("#", glyphs.sharp)
        .replace ("b", glyphs.flat);
}

float ZRKTextToValue_NoteNameToMidiNote::operator() (const juce::String& text) const
{
    // The names this converter shows carry the glyphs; the note-name reader knows "#" and "b".
    const auto typed = ZRKTextUtils::replaceAccidentalSymbols (text);

    // A name outside the range falls back to the start, not to the nearer end. canRead applies the
    // same test.
    if (! _isNoteInRange (typed))
        return static_cast<float> (range.start);

    return clampToRange (static_cast<float> (ZRKNoteNameConversion::noteNameToMidiNote (typed)));
}

bool ZRKTextToValue_NoteNameToMidiNote::canRead (const juce::String& text) const
{
    return _isNoteInRange (ZRKTextUtils::replaceAccidentalSymbols (text));
}

bool ZRKTextToValue_NoteNameToMidiNote::_isNoteInRange (const juce::String& typed) const
{
    // Rounding outwards admits notes next to a fractional limit: with a start of 35.5, note 35
    // passes here and the reader's clamp follows.
    const auto lowest = static_cast<int> (std::floor (range.start));
    const auto highest = static_cast<int> (std::ceil (range.end));
    return ZRKNoteNameConversion::isNoteNameInRange (typed, lowest, highest);
}

//==============================================================================
ZRKTextToValue_SyncRateList::ZRKTextToValue_SyncRateList (juce::NormalisableRange<double> mappingRange,
                                                          const juce::StringArray& divisionNames)
    : ZRKTextToValueBase (std::move (mappingRange)), names (&divisionNames)
{
}

juce::String ZRKTextToValue_SyncRateList::operator() (float value, bool withUnit) const
{
    // Halves round away from zero, so 2.5 shows entry 3. The list must hold at least one name.
    const auto index = juce::jlimit (0, names->size() - 1, static_cast<int> (std::round (value)));
    const auto& name = (*names)[index];

    if (withUnit)
        return name;

    // The text before "Bar" is kept, including a space in front of it. It no longer matches its
    // full name in _indexOf.
    const auto bar = name.indexOfIgnoreCase ("Bar");
    return bar >= 0 ? name.substring (0, bar) : name;
}

float ZRKTextToValue_SyncRateList::operator() (const juce::String& text) const
{
    // Unknown text gives 0, the same as the first division.
    return static_cast<float> (juce::jmax (0, _indexOf (text)));
}

bool ZRKTextToValue_SyncRateList::canRead (const juce::String& text) const
{
    return _indexOf (text) >= 0;
}

int ZRKTextToValue_SyncRateList::_indexOf (const juce::String& text) const
{
    const auto typed = divisionKey (text);

    // The first match wins, so of names that differ only in case or spaces the lower index is
    // returned.
    for (int index = 0; index < names->size(); ++index)
        if (divisionKey ((*names)[index]) == typed)
            return index;

    return -1;
}

// The base keeps a pointer to this list, so the label table must outlive the converter and its
// copies. A name's position is the division index that ZRKTempoSync takes, so both must keep the
// same order.
ZRKTextToValue_SyncRate::ZRKTextToValue_SyncRate (juce::NormalisableRange<double> mappingRange)
    : ZRKTextToValue_SyncRateList (std::move (mappingRange), ZRKSyncRateLabels::get().syncRateNames) {}

ZRKTextToValue_SyncRateInverted::ZRKTextToValue_SyncRateInverted (juce::NormalisableRange<double> mappingRange)
    : ZRKTextToValue_SyncRateList (std::move (mappingRange), ZRKSyncRateLabels::get().syncRateInvertedNames) {}

ZRKTextToValue_SyncRateWhole::ZRKTextToValue_SyncRateWhole (juce::NormalisableRange<double> mappingRange)
    : ZRKTextToValue_SyncRateList (std::move (mappingRange), ZRKSyncRateLabels::get().syncRateWholeNames) {}

// The name at index 5 must stand for two thirds of a beat, the length syncIndexToSecondsTriplet
// gives there.
ZRKTextToValue_SyncRateTriplet::ZRKTextToValue_SyncRateTriplet (juce::NormalisableRange<double> mappingRange)
    : ZRKTextToValue_SyncRateList (std::move (mappingRange), ZRKSyncRateLabels::get().syncRateTripletNames) {}

ZRKTextToValue_SyncRateDotted::ZRKTextToValue_SyncRateDotted (juce::NormalisableRange<double> mappingRange)
    : ZRKTextToValue_SyncRateList (std::move (mappingRange), ZRKSyncRateLabels::get().syncRateDottedNames) {}

//==============================================================================
juce::String ZRKTextToValue_Time::operator() (float value, bool withUnit) const
{
    const auto magnitude = std::abs (value);
    const auto milliseconds = value * millisecondsPerSecond;
    constexpr float hundredthOfASecond = 0.01f;
    constexpr float tenthOfASecond = 0.1f;
    constexpr float tenSeconds = 10.0f;
    constexpr float hundredSeconds = 100.0f;

    // 0.005 gives 5.00 ms, 0.05 gives 50.0 ms and 0.5 gives 500 ms.
    if (magnitude < hundredthOfASecond)
        return withUnitIf (withDecimals (milliseconds, 2), withUnit, " ms");

    if (magnitude < tenthOfASecond)
        return withUnitIf (withDecimals (milliseconds, 1), withUnit, " ms");

    if (magnitude < 1.0f)
        return withUnitIf (wholeNumber (milliseconds), withUnit, " ms");

    // Without the unit, times from one second on keep two decimals whatever their size. The
    // returns below are reached only with the unit wanted, so they add it directly: 25 gives 25.0
    // sec.
    if (! withUnit || magnitude < tenSeconds)
        return withUnitIf (withDecimals (value, 2), withUnit, " sec");

    if (magnitude < hundredSeconds)
        return withDecimals (value, 1) + " sec";

    return wholeNumber (value) + " sec";
}

float ZRKTextToValue_Time::operator() (const juce::String& text) const
{
    // Bare numbers are milliseconds; a text in seconds ("1.50 sec", "2 s") reads as seconds.
    const auto lower = text.toLowerCase();
    // "ms" also holds an s and is excluded: "250 ms" and "250" give 0.25, "1.5 sec" gives 1.5.
    const auto inSeconds = lower.containsChar ('s') && ! lower.contains ("ms");
    const auto number = static_cast<double> (numberOf (text));

    return clampToRange (static_cast<float> (inSeconds ? number : number / millisecondsPerSecond));
}
