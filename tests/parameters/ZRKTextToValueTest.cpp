/*
 * Checks the converters that turn parameter values into display text and typed text back into
 * values. Each converter is built from a range, which may decide its style, such as toggle or
 * silence threshold, and usually limits what is read. One call operator takes a value and a unit
 * flag and gives text; the other takes text and gives a value. The last test goes through
 * ZRKParameterMapping instead, which picks the converter by type name, and sends values to text
 * and back.
 */
#include <gtest/gtest.h>

#include "parameters/ZRKParameterMapping.h"
#include "parameters/ZRKTextToValue.h"
#include "tables/ZRKGlyphs.h"

namespace
{
    // An interval of 0 makes the range continuous, while an interval of 1 makes whole steps, which
    // several converters treat differently. The skew of 1 keeps the range linear.
    juce::NormalisableRange<double> rangeOf (double start, double end, double interval = 0.0)
    {
        return { start, end, interval, 1.0, false };
    }

    const juce::String infinityDb = "-" + ZRKGlyphs::get().infinity + " dB";

    struct ShowCase
    {
        float value;
        bool withUnit;
        const char* text;
    };

    // Holds a juce::String rather than a literal, so that cases can be put together at run time
    // from the glyph table.
    struct ReadCase
    {
        juce::String text;
        float value;
    };

    template <typename Converter>
    void expectShows (const Converter& converter, std::initializer_list<ShowCase> cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << c.value << (c.withUnit ? " with unit" : " without unit"));
            // The expected literals are decoded as UTF-8.
            EXPECT_EQ (converter (c.value, c.withUnit), juce::String::fromUTF8 (c.text));
        }
    }

    template <typename Converter>
    void expectReads (const Converter& converter, std::initializer_list<ReadCase> cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.text.toStdString());
            EXPECT_FLOAT_EQ (converter (c.text), c.value);
        }
    }
}

TEST (ZRKTextToValue, DecibelShowsSilenceAtItsThresholdAndNeverMinusZero)
{
    const ZRKTextToValue_Decibel deep (rangeOf (-72.0, 24.0));
    EXPECT_EQ (deep (-72.0f, true), infinityDb);
    EXPECT_EQ (deep (-72.0f, false), "-" + ZRKGlyphs::get().infinity);
    // Silence is decided on the unrounded value: -71.96 is above the threshold and so appears as
    // "-72.0 dB", not as infinity. A value that rounds to zero loses its minus sign.
    expectShows (deep, { { -71.96f, true, "-72.0 dB" }, { -0.04f, true, "0.0 dB" }, { 6.26f, false, "6.3" } });

    // The threshold: -60, or the start of a range reaching to -24 dB or below, truncated.
    EXPECT_EQ (ZRKTextToValue_Decibel (rangeOf (-120.0, 48.0)).silenceThreshold, -120.0f);
    EXPECT_EQ (ZRKTextToValue_Decibel (rangeOf (-60.0, 24.0)).silenceThreshold, -60.0f);
    // -24.5 is cut towards zero, giving -24. A range starting at 0 falls back to -60, so its
    // lowest value shows as "0.0 dB" below.
    EXPECT_EQ (ZRKTextToValue_Decibel (rangeOf (-24.5, 0.0)).silenceThreshold, -24.0f);
    EXPECT_EQ (ZRKTextToValue_Decibel (rangeOf (0.0, 12.0)).silenceThreshold, -60.0f);

    const ZRKTextToValue_Decibel trim (rangeOf (0.0, 12.0));
    EXPECT_EQ (trim (0.0f, true), "0.0 dB");

    // The variant without silence formats the number directly, so it keeps the minus of a rounded
    // zero.
    EXPECT_EQ (ZRKTextToValue_DecibelNoSilence (rangeOf (-96.0, 96.0)) (-0.04f, true), "-0.0 dB");
    EXPECT_EQ (ZRKTextToValue_DecibelNoSilence (rangeOf (-96.0, 96.0)) (-80.0f, true), "-80.0 dB");
}

TEST (ZRKTextToValue, DecibelReadsNumbersAndTheSilenceText)
{
    const ZRKTextToValue_Decibel deep (rangeOf (-72.0, 24.0));
    expectReads (deep, { { "-6 dB", -6.0f }, { "  3.5", 3.5f }, { "100", 24.0f }, { infinityDb, -72.0f } });

    // Typed infinities and words are not numbers: the parameter leaves its value as it is.
    EXPECT_TRUE (deep.canRead (infinityDb));
    EXPECT_TRUE (deep.canRead ("-.5 dB"));

    for (const auto* text : { "-inf", "-INF dB", "nan", "loud", "" })
        EXPECT_FALSE (deep.canRead (text)) << text;
}

TEST (ZRKTextToValue, GenericShowsTogglesWholeNumbersAndDecimals)
{
    const ZRKTextToValue_Generic toggle (rangeOf (0.0, 1.0, 1.0));
    EXPECT_TRUE (toggle.isToggle);
    // Only a range of 0 to 1 in steps of 1 is a toggle. Values are rounded, so 0.6 is "On", and a
    // typed 7 is limited to 1.
    expectShows (toggle, { { 1.0f, true, "On" }, { 0.0f, true, "Off" }, { 0.6f, false, "On" } });
    expectReads (toggle, { { "on", 1.0f }, { "ON", 1.0f }, { "Off", 0.0f }, { "1", 1.0f }, { "7", 1.0f } });

    const ZRKTextToValue_Generic choice (rangeOf (0.0, 2.0, 1.0));
    EXPECT_FALSE (choice.isToggle);
    expectShows (choice, { { 0.0f, true, "0" }, { 1.0f, true, "1" }, { 2.0f, true, "2" } });
    expectReads (choice, { { "2", 2.0f }, { "-3", 0.0f } });

    const ZRKTextToValue_Generic blend (rangeOf (-1.0, 1.0));
    expectShows (blend, { { -0.5f, true, "-0.50" }, { 0.126f, false, "0.13" } });

    const ZRKTextToValue_GenericSigned signedSteps (rangeOf (-60.0, 60.0, 1.0));
    // Only values above zero get a plus sign; zero stays bare.
    expectShows (signedSteps, { { 12.0f, true, "+12" }, { 0.0f, true, "0" }, { -3.0f, true, "-3" } });
    expectShows (ZRKTextToValue_GenericSigned (rangeOf (-1.0, 1.0)), { { 0.25f, true, "+0.25" } });
}

TEST (ZRKTextToValue, PercentDegreesAndScaledPercent)
{
    const ZRKTextToValue_Percent percent (rangeOf (-1.0, 1.0));
    // The stored value is a fraction: 0.5 shows as 50%. A typed 250 means 2.5 and is limited to 1.
    expectShows (percent, { { 0.5f, true, "50%" }, { -0.25f, true, "-25%" }, { 0.5f, false, "50" } });
    expectReads (percent, { { "50", 0.5f }, { "50%", 0.5f }, { "250", 1.0f } });

    const ZRKTextToValue_Degrees degrees (rangeOf (-1.0, 1.0));
    // A full turn is 1, so 0.5 shows as 180 degrees and 90 reads as 0.25.
    EXPECT_EQ (degrees (0.5f, true), "180" + ZRKGlyphs::get().degree);
    expectReads (degrees, { { "90", 0.25f } });

    const ZRKTextToValue_PercentScaled resonance (rangeOf (0.707, 6.0));
    // Here the percentage is the place within the range, not the value itself: 50% reads as 0.707
    // + 5.293 / 2 = 3.3535.
    expectShows (resonance, { { 0.707f, true, "0%" }, { 6.0f, true, "100%" } });
    expectReads (resonance, { { "150", 6.0f }, { "0", 0.707f }, { "50%", 0.707f + (6.0f - 0.707f) * 0.5f } });
}

TEST (ZRKTextToValue, HzChoosesItsBandOnTheUnroundedValue)
{
    const ZRKTextToValue_Hz hz (rangeOf (5.0, 20000.0));
    // 999.6 is still below 1000, so it stays in the Hz band and rounds to "1000 Hz" instead of
    // "1.00 kHz". Without its unit 12500 shows as "12.5", which no longer says that it means kHz.
    expectShows (hz, { { 9.999f, true, "10.00 Hz" }, { 55.55f, true, "55.5 Hz" }, { 999.6f, true, "1000 Hz" },
                       { 1000.0f, true, "1.00 kHz" }, { 12500.0f, true, "12.5 kHz" }, { 12500.0f, false, "12.5" },
                       { -0.0f, true, "0.00 Hz" } });
    // A k in either case multiplies by 1000; the result is then limited to the range, so "1" gives
    // 5.
    expectReads (hz, { { "1k", 1000.0f }, { "1000", 1000.0f }, { "2.5 kHz", 2500.0f }, { "2.5K", 2500.0f },
                       { "440 Hz", 440.0f }, { "1", 5.0f }, { "99k", 20000.0f } });
}

TEST (ZRKTextToValue, TimeShowsMillisecondsBelowASecondAndReadsEitherUnit)
{
    const ZRKTextToValue_Time time (rangeOf (0.005, 200.0));
    expectShows (time, { { 0.005f, true, "5.00 ms" }, { 0.025f, true, "25.0 ms" }, { 0.25f, true, "250 ms" },
                         { 1.5f, true, "1.50 sec" }, { 12.3f, true, "12.3 sec" }, { 150.0f, true, "150 sec" },
                         { 12.3f, false, "12.30" }, { 0.25f, false, "250" } });

    // Bare numbers are milliseconds; texts in seconds read as seconds.
    expectReads (time, { { "250", 0.25f }, { "250 ms", 0.25f }, { "1.5", 0.005f }, { "1.50 sec", 1.5f },
                         { "2 s", 2.0f }, { "150 sec", 150.0f } });
}

TEST (ZRKTextToValue, SyncRatesShowDivisionNamesAndReadThemWithoutCaseOrSpaces)
{
    const ZRKTextToValue_SyncRate straight (rangeOf (0.0, 22.0, 1.0));
    // Indices are rounded, then limited to the list of names and not to the range: 99 shows the
    // last name although the range ends at 22. Without the unit "Bar" is dropped but the space
    // before it stays, while fractions such as "1/16 T" keep their full name.
    expectShows (straight, { { 13.4f, true, "1/4 T" }, { 99.0f, true, "32 Bar" }, { -5.0f, true, "1/128" },
                             { 17.0f, true, "1/4 D" }, { 25.0f, false, "4 " }, { 19.0f, false, "1 " },
                             { 7.0f, false, "1/16 T" } });
    // Reading finds the name in the list and returns its index, so "32 Bar" gives 30 even though
    // this range ends at 22. An unknown name gives 0.
    expectReads (straight, { { "1/4t", 13.0f }, { " 1 / 4 T ", 13.0f }, { "1/4 D", 17.0f }, { "quarter", 0.0f },
                             { "32 Bar", 30.0f } });

    const ZRKTextToValue_SyncRateInverted inverted (rangeOf (0.0, 27.0, 1.0));
    expectShows (inverted, { { 0.0f, true, "32 Bar" }, { 8.0f, true, "1.5 Bar" }, { 8.0f, false, "1.5 " },
                             { 11.0f, true, "1/1 T" } });
    expectReads (inverted, { { "1.5 bar", 8.0f }, { "1/1T", 11.0f } });

    expectShows (ZRKTextToValue_SyncRateWhole (rangeOf (0.0, 7.0, 1.0)), { { 7.0f, true, "1 Bar" }, { 40.0f, true, "32 Bar" } });
    expectShows (ZRKTextToValue_SyncRateTriplet (rangeOf (0.0, 7.0, 1.0)), { { 7.0f, true, "1 Bar T" }, { 3.0f, true, "1/16 T" } });
    expectShows (ZRKTextToValue_SyncRateDotted (rangeOf (0.0, 7.0, 1.0)), { { 0.0f, true, "1/128 D" }, { 5.0f, true, "1/4 D" } });
    expectReads (ZRKTextToValue_SyncRateDotted (rangeOf (0.0, 7.0, 1.0)), { { "1/8d", 4.0f } });
}

TEST (ZRKTextToValue, NoteNamesShowGlyphsAndReadSharpsAndFlats)
{
    const ZRKTextToValue_NoteNameToMidiNote note (rangeOf (24.0, 127.0, 1.0));
    EXPECT_EQ (note (61.0f, true), "C" + ZRKGlyphs::get().sharp + "3");
    // 128 lies beyond the last MIDI note and shows as empty text.
    expectShows (note, { { 60.0f, true, "C3" }, { 127.0f, false, "G8" }, { 128.0f, true, "" } });
    // C-1 would be note 12 and is limited to 24. Unreadable text also gives the range start here,
    // so a caller that wants to keep its present value has to find out beforehand whether the text
    // can be read.
    expectReads (note, { { "c#3", 61.0f }, { "Db3", 61.0f }, { "C1", 36.0f }, { "C-1", 24.0f }, { "hello", 24.0f },
                         { "C" + ZRKGlyphs::get().sharp + "3", 61.0f }, { "D" + ZRKGlyphs::get().flat + "3", 61.0f } });

    // Despite its different type name this converter shows and reads note names as well.
    const ZRKTextToValue_NoteToMS delayNote (rangeOf (12.0, 108.0, 1.0));
    EXPECT_EQ (delayNote (69.0f, true), "A3");
    EXPECT_FLOAT_EQ (delayNote ("a3"), 69.0f);
}

// Every text a mapping of the host parameters shows with its unit reads back to the value shown.
TEST (ZRKTextToValue, TextsOfEveryValueTypeReadBackToTheirValue)
{
    struct RoundTrip
    {
        ZRKParameterMapping mapping;
        std::vector<float> values;
    };

    // The values are chosen to survive the rounding of the display. Scaled percentages have no
    // decimals, for example, so only the two ends of that range are used.
    const RoundTrip cases[] {
        { ZRKParameterMapping::make ("Decibel", -72.0f, 24.0f, 0.0f, 1.0f, 0.0f), { -72.0f, -12.5f, 0.0f, 24.0f } },
        { ZRKParameterMapping::make ("Decibel", 0.0f, 12.0f, 0.0f, 1.0f, 0.0f), { 0.0f, 6.5f } },
        { ZRKParameterMapping::make ("Hz", 20.0f, 20000.0f, 0.0f, 3.0f, 0.0f), { 20.0f, 55.5f, 440.0f, 2500.0f, 12500.0f } },
        { ZRKParameterMapping::make ("Time", 0.005f, 10.0f, 0.0f, 0.25f, 0.0f), { 0.005f, 0.025f, 0.25f, 1.5f, 10.0f } },
        { ZRKParameterMapping::make ("Percent", -1.0f, 1.0f, 0.0f, 1.0f, 0.0f), { -1.0f, 0.25f, 1.0f } },
        { ZRKParameterMapping::make ("PercentScaled", 0.707f, 6.0f, 0.0f, 1.0f, 0.0f), { 0.707f, 6.0f } },
        { ZRKParameterMapping::make ("Generic", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f), { 0.0f, 1.0f } },
        { ZRKParameterMapping::make ("Generic", -36.0f, 36.0f, 1.0f, 1.0f, 0.0f), { -36.0f, 7.0f } },
        { ZRKParameterMapping::make ("NoteNameToMidiNote", 24.0f, 127.0f, 1.0f, 1.0f, 0.0f), { 24.0f, 61.0f, 70.0f, 127.0f } },
        { ZRKParameterMapping::make ("NoteToMS", 12.0f, 108.0f, 1.0f, 1.0f, 0.0f), { 12.0f, 66.0f } },
        { ZRKParameterMapping::make ("SyncRate", 0.0f, 22.0f, 1.0f, 1.0f, 0.0f), { 0.0f, 13.0f, 17.0f, 22.0f } },
        { ZRKParameterMapping::make ("SyncRateInverted", 0.0f, 27.0f, 1.0f, 1.0f, 0.0f), { 0.0f, 8.0f, 11.0f, 27.0f } },
        { ZRKParameterMapping::make ("SyncRateWhole", 0.0f, 7.0f, 1.0f, 1.0f, 0.0f), { 0.0f, 7.0f } },
        { ZRKParameterMapping::make ("SyncRateTriplet", 0.0f, 7.0f, 1.0f, 1.0f, 0.0f), { 2.0f, 7.0f } },
        { ZRKParameterMapping::make ("SyncRateDotted", 0.0f, 7.0f, 1.0f, 1.0f, 0.0f), { 4.0f } },
    };

    for (const auto& c : cases)
    {
        for (const auto value : c.values)
        {
            const auto text = c.mapping.valueToText (value, true);
            SCOPED_TRACE (c.mapping.typeName + " " + juce::String (value) + " shown as " + text);

            const auto readBack = c.mapping.textToValue (text);
            // Showing the value read back must give the same text again. This is the stricter
            // check for notes: at 127 the tolerance below is 1.271, which would let a neighbouring
            // note pass.
            EXPECT_EQ (c.mapping.valueToText (readBack, true), text);
            EXPECT_NEAR (readBack, value, std::abs (value) * 0.01f + 0.001f);
        }
    }
}
