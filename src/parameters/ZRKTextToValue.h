#pragma once

#include "parameters/ZRKTextToValueBase.h"

/*
    The converters, one per display style. Each is callable twice over: (plain value, withUnit)
    gives the text, (text) gives the plain value. Every text that a converter shows with its unit
    reads back to the value it shows.
*/

/** Gains in dB; values at or below the silence threshold show as "-∞ dB". */
class ZRKTextToValue_Decibel : public ZRKTextToValueBase
{
public:
    explicit ZRKTextToValue_Decibel (juce::NormalisableRange<double> mappingRange);
    juce::String operator() (float value, bool withUnit) const;
    float operator() (const juce::String& text) const;

    /** Numbers, and the silence text with the infinity glyph. */
    bool canRead (const juce::String& text) const;

    /** -60 dB, or the range start truncated to a whole number when it lies at or below -24 dB. */
    float silenceThreshold;
};

/** Modulation depths on decibel targets: no silence text. */
class ZRKTextToValue_DecibelNoSilence : public ZRKTextToValueBase
{
public:
    using ZRKTextToValueBase::ZRKTextToValueBase;
    juce::String operator() (float value, bool withUnit) const;
    float operator() (const juce::String& text) const;
};

/** Plain numbers, choices and switches; a 0..1 range with interval 1 shows "On" and "Off". */
class ZRKTextToValue_Generic : public ZRKTextToValueBase
{
public:
    explicit ZRKTextToValue_Generic (juce::NormalisableRange<double> mappingRange);
    juce::String operator() (float value, bool withUnit) const;
    float operator() (const juce::String& text) const;

    /** Numbers, and "On" or "Off" for a switch. */
    bool canRead (const juce::String& text) const;

    bool isToggle;
};

/** Modulation depths on generic targets: positive values carry a "+". */
class ZRKTextToValue_GenericSigned : public ZRKTextToValueBase
{
public:
    using ZRKTextToValueBase::ZRKTextToValueBase;
    juce::String operator() (float value, bool withUnit) const;
    float operator() (const juce::String& text) const;
};

/** Modulation depths on angle targets: 1 is 360 degrees. */
class ZRKTextToValue_Degrees : public ZRKTextToValueBase
{
public:
    using ZRKTextToValueBase::ZRKTextToValueBase;
    juce::String operator() (float value, bool withUnit) const;
    float operator() (const juce::String& text) const;
};

/** Fractions shown in percent. */
class ZRKTextToValue_Percent : public ZRKTextToValueBase
{
public:
    using ZRKTextToValueBase::ZRKTextToValueBase;
    juce::String operator() (float value, bool withUnit) const;
    float operator() (const juce::String& text) const;
};

/** A range shown as 0 to 100 percent of its span. */
class ZRKTextToValue_PercentScaled : public ZRKTextToValueBase
{
public:
    using ZRKTextToValueBase::ZRKTextToValueBase;
    juce::String operator() (float value, bool withUnit) const;
    float operator() (const juce::String& text) const;
};

/** Frequencies in Hz, from 1000 Hz on in kHz. */
class ZRKTextToValue_Hz : public ZRKTextToValueBase
{
public:
    using ZRKTextToValueBase::ZRKTextToValueBase;
    juce::String operator() (float value, bool withUnit) const;
    float operator() (const juce::String& text) const;
};

/** MIDI notes shown as note names with the sharp glyph. */
class ZRKTextToValue_NoteNameToMidiNote : public ZRKTextToValueBase
{
public:
    using ZRKTextToValueBase::ZRKTextToValueBase;
    juce::String operator() (float value, bool withUnit) const;
    float operator() (const juce::String& text) const;

    /** Note names within the range. */
    bool canRead (const juce::String& text) const;

private:
    bool _isNoteInRange (const juce::String& typed) const;
};

/** MIDI notes that set a period; shown and read as note names. */
class ZRKTextToValue_NoteToMS : public ZRKTextToValue_NoteNameToMidiNote
{
public:
    using ZRKTextToValue_NoteNameToMidiNote::ZRKTextToValue_NoteNameToMidiNote;
};

/** Tempo-synced divisions shown by name from one division list. */
class ZRKTextToValue_SyncRateList : public ZRKTextToValueBase
{
public:
    ZRKTextToValue_SyncRateList (juce::NormalisableRange<double> mappingRange, const juce::StringArray& divisionNames);
    juce::String operator() (float value, bool withUnit) const;
    float operator() (const juce::String& text) const;

    /** Division names of the list. */
    bool canRead (const juce::String& text) const;

private:
    /** The index of the division the text names, -1 when it names none. */
    int _indexOf (const juce::String& text) const;

    const juce::StringArray* names;
};

/** Divisions of the straight list, "1/128" to "32 Bar". */
class ZRKTextToValue_SyncRate : public ZRKTextToValue_SyncRateList
{
public:
    explicit ZRKTextToValue_SyncRate (juce::NormalisableRange<double> mappingRange);
};

/** Divisions of the inverted list, "32 Bar" to "1/128". */
class ZRKTextToValue_SyncRateInverted : public ZRKTextToValue_SyncRateList
{
public:
    explicit ZRKTextToValue_SyncRateInverted (juce::NormalisableRange<double> mappingRange);
};

/** Straight divisions only. */
class ZRKTextToValue_SyncRateWhole : public ZRKTextToValue_SyncRateList
{
public:
    explicit ZRKTextToValue_SyncRateWhole (juce::NormalisableRange<double> mappingRange);
};

/** Triplet divisions. */
class ZRKTextToValue_SyncRateTriplet : public ZRKTextToValue_SyncRateList
{
public:
    explicit ZRKTextToValue_SyncRateTriplet (juce::NormalisableRange<double> mappingRange);
};

/** Dotted divisions. */
class ZRKTextToValue_SyncRateDotted : public ZRKTextToValue_SyncRateList
{
public:
    explicit ZRKTextToValue_SyncRateDotted (juce::NormalisableRange<double> mappingRange);
};

/** Times in seconds, shown in ms below one second; typed bare numbers are milliseconds. */
class ZRKTextToValue_Time : public ZRKTextToValueBase
{
public:
    using ZRKTextToValueBase::ZRKTextToValueBase;
    juce::String operator() (float value, bool withUnit) const;
    float operator() (const juce::String& text) const;
};
