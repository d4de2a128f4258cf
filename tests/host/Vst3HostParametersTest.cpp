// What a VST3 host sees of Vrex's 41 parameters, written out here independently of the plug-in's
// own tables: ids, names, default positions and texts, and the texts of values set by the host.

#include <cmath>

#include <gtest/gtest.h>

#include "HostedPlugin.h"

namespace
{
    // Loads a fresh plug-in instance per test and compares what JUCE's hosting reports with the
    // expectations written in this file. The first test walks the table of rows by index and turns
    // plain defaults into host positions with positionOf, so order, range and curve are checked
    // together. The other two look parameters up by id and go through the conversions: position to
    // text, then typed text to position to text. Values set on an instance stay for the rest of
    // its test, which the typed-text cases rely on.
    std::unique_ptr<juce::AudioPluginInstance> vst3HostParametersLoadVrex()
    {
        auto loaded = vrex::hosting::loadVst3 (juce::File (VREX_VST3_BUNDLE), 48000.0, 512);
        // EXPECT rather than ASSERT, because a fatal assertion can't return from a function with a
        // return value. A failed load therefore hands back null, and each test must assert on the
        // pointer before using it.
        EXPECT_NE (loaded.instance, nullptr) << loaded.error;
        // The explicit move is needed: the instance is a member of a local, which is not moved
        // implicitly on return, and a unique_ptr can't be copied.
        return std::move (loaded.instance);
    }

    // Built with fromUTF8 because JUCE's plain const char* constructor expects ASCII. The bottom
    // of the output gain's range is shown with this sign instead of as -60 dB.
    const juce::String infinity = juce::String::fromUTF8 ("\xe2\x88\x9e");

    /** How a mapping spreads its range over 0..1. */
    enum class Shape { linear, frequency };

    // One expected parameter. The row's place in the table is its expected index in the plug-in,
    // so inserting or moving a row shifts the expectation of those after it.
    struct Row
    {
        // The plug-in's own text id, not what the host reports; the test hashes it before
        // comparing.
        const char* id;
        const char* name;
        Shape shape;
        // Plain values in the parameter's own unit, such as seconds, dB, a note number or the
        // index of a choice. The skew is read for linear rows alone, and end must differ from
        // start because positionOf divides by their difference.
        double start, end, skew, defaultValue;
        const char* defaultText;
    };

    // clang-format off
    const Row rows[] {
        { "ZRKMorphingLFONode_Mod_1_MidiTrigger",       "LFO Midi Retrigger",        Shape::linear, 0, 2, 1, 0, "0" },
        { "ZRKMorphingLFONode_Mod_1_Rate",              "LFO Rate",                  Shape::linear, 0, 27, 1, 9, "1 Bar" },
        { "ZRKMorphingLFONode_Mod_1_Type",              "LFO Shape",                 Shape::linear, 0, 3, 1, 0, "0" },
        { "ZRKMorphingLFONode_Mod_1_Randomize",         "LFO Randomize",             Shape::linear, 0, 1, 1, 0, "0%" },
        { "ZRKClickableEnvelopeNode_Mod_2_MidiTrigger", "Curve 1 Midi Retrigger",    Shape::linear, 0, 2, 1, 0, "0" },
        { "ZRKClickableEnvelopeNode_Mod_2_Rate",        "Curve 1 Rate",              Shape::linear, 0, 27, 1, 9, "1 Bar" },
        { "ZRKClickableEnvelopeNode_Mod_3_MidiTrigger", "Curve 2 Midi Retrigger",    Shape::linear, 0, 2, 1, 0, "0" },
        { "ZRKClickableEnvelopeNode_Mod_3_Rate",        "Curve 2 Rate",              Shape::linear, 0, 27, 1, 9, "1 Bar" },
        { "ZRKEnvelopeFollowerNode_Mod_4_Attack",       "Follow Attack",             Shape::linear, 0.005, 1, 0.5, 0.025, "25.0 ms" },
        { "ZRKEnvelopeFollowerNode_Mod_4_Release",      "Follow Release",            Shape::linear, 0.005, 10, 0.25, 0.1, "100.0 ms" }, // the position maps back just below 0.1 s
        { "ZRKEnvelopeFollowerNode_Mod_4_Gain",         "Follow Gain",               Shape::linear, -72, 24, 1, 0, "0.0 dB" },
        { "ZRKMacroNode_Mod_5_Macro",                   "Macro 1 Macro",             Shape::linear, 0, 1, 1, 0.5, "50%" },
        { "ZRKMacroNode_Mod_6_Macro",                   "Macro 2 Macro",             Shape::linear, 0, 1, 1, 0.5, "50%" },
        { "ZRKVrexInputNode_Main_InputGain",            "Distortion Drive",          Shape::linear, -60, 24, 1, 0, "0.0 dB" },
        { "ZRKVrexProcessorNode_Main_Trim",             "Distortion Trim",           Shape::linear, 0, 12, 1, 0, "0.0 dB" },
        { "ZRKVrexProcessorNode_Main_StageCount",       "Stages",                    Shape::linear, 0, 5, 1, 0, "0" },
        { "ZRKVrexProcessorNode_Main_PosPolAlgoOption", "Positive Type",             Shape::linear, 0, 29, 1, 0, "0" },
        { "ZRKVrexProcessorNode_Main_PosPolReduction",  "Distortion Positive Shape", Shape::linear, 0, 1, 1, 0, "0.00" },
        { "ZRKVrexProcessorNode_Main_Split",            "Distortion Blend",          Shape::linear, -1, 1, 1, 0, "0.00" },
        { "ZRKVrexProcessorNode_Main_NegPolAlgoOption", "Negative Type",             Shape::linear, 0, 29, 1, 0, "0" },
        { "ZRKVrexProcessorNode_Main_NegPolReduction",  "Distortion Negative Shape", Shape::linear, 0, 1, 1, 0, "0.00" },
        { "ZRKVrexProcessorNode_Main_CrossoverSmooth",  "Blend Mode",                Shape::linear, 0, 1, 1, 0, "Off" },
        { "ZRKVrexProcessorNode_Main_Mode",             "Stereo Mode",               Shape::linear, 0, 4, 1, 0, "0" },
        { "ZRKVrexProcessorNode_Main_LinkAmounts",      "Shape Link",                Shape::linear, 0, 1, 1, 0, "Off" },
        { "ZRKVrexProcessorNode_Main_DELAY_DryWet",     "Feedback Feedback Mix",     Shape::linear, 0, 1, 1, 0.5, "50%" },
        { "ZRKVrexProcessorNode_Main_DELAY_Time",       "Feedback Frequency",        Shape::linear, 12, 108, 1, 60, "C3" },
        { "ZRKVrexProcessorNode_Main_DELAY_Feedback",   "Feedback Feedback",         Shape::linear, -1.25, 1.25, 1, 0, "0%" },
        { "ZRKVrexProcessorNode_Main_DELAY_Mode",       "Delay Mode",                Shape::linear, 0, 1, 1, 0, "0%" },
        { "ZRKVrexProcessorNode_Main_DELAY_Lowpass",    "Feedback Lowpass",          Shape::frequency, 20, 20000, 1, 5000, "5.00 kHz" },
        { "ZRKVrexProcessorNode_Main_DELAY_Highpass",   "Feedback Highpass",         Shape::frequency, 5, 5000, 1, 20, "20.0 Hz" },
        { "ZRKVrexProcessorNode_Main_DELAY_Spread",     "Feedback Spread",           Shape::linear, -1, 1, 1, 0, "0%" },
        { "ZRKVrexProcessorNode_Main_DistortFeedback",  "Feedback Distort",          Shape::linear, 0, 1, 1, 0, "Off" },
        { "ZRKVrexFilterNode_Main_DryWet",              "Filter Filter Mix",         Shape::linear, 0, 1, 1, 1, "100%" },
        { "ZRKVrexFilterNode_Main_Cutoff",              "Filter Cutoff",             Shape::frequency, 20, 20000, 1, 10000, "10.0 kHz" },
        { "ZRKVrexFilterNode_Main_Resonance",           "Filter Resonance",          Shape::linear, 0.707, 6, 1, 0.97165, "5%" },
        { "ZRKVrexFilterNode_Main_Mode",                "Filter Type",               Shape::linear, 0, 23, 1, 6, "6" },
        { "ZRKVrexFilterNode_Main_Spread",              "Filter Spread",             Shape::linear, -1, 1, 1, 0, "0%" },
        { "ZRKVrexFilterNode_Main_Morph",               "Filter Morph",              Shape::linear, 0, 1, 1, 0, "0%" },
        { "ZRKVrexOutputNode_Main_WetDry",              "Global Dry Wet",            Shape::linear, 0, 1, 1, 1, "100%" },
        { "ZRKVrexOutputNode_Main_OutputGain",          "Global Output",             Shape::linear, -60, 24, 1, 0, "0.0 dB" },
        { "ZRKVrexOutputNode_Main_LimitingOption",      "Output Limiter",            Shape::linear, 0, 2, 1, 1, "1" },
    };
    // clang-format on

    /** The host position of a plain value: a skewed proportion, or the offset power-of-ten frequency curve. */
    double positionOf (const Row& row, double value)
    {
        // The start gives log10(1) / 3 = 0 and the end log10(1000) / 3 = 1. For a cutoff of 10000
        // in 20..20000 the proportion is 9980 / 19980, the logarithm's argument 500 and the
        // position about 0.8997.
        if (row.shape == Shape::frequency)
            return std::log10 ((value - row.start) / (row.end - row.start) * 999.0 + 1.0) / 3.0;

        // A skew below 1 gives low values more of the travel: the attack's 0.025 s in 0.005..1 is
        // a proportion of about 0.0201, and with skew 0.5 sits at about 0.142. A skew of 1 leaves
        // the proportion as it is.
        return std::pow ((value - row.start) / (row.end - row.start), row.skew);
    }

    /** The hosted parameter of a Vrex parameter id, found as the render tool finds it. */
    juce::AudioProcessorParameter* findById (juce::AudioProcessor& plugin, const char* id)
    {
        // Callers assert that the result is not null before they use it.
        return vrex::hosting::findParameter (plugin, id);
    }
}

TEST (Vst3HostParameters, FortyOneParametersInKindOrderWithTheirNamesDefaultsAndTexts)
{
    // Index of the "Distortion Drive" row, counted from 0. It must follow that row if the table's
    // order changes.
    constexpr int driveKind = 13;
    const auto plugin = vst3HostParametersLoadVrex();
    ASSERT_NE (plugin, nullptr);
    const auto& parameters = plugin->getParameters();
    // Fatal, so that the loop below doesn't index a list of another length. The loop ends with the
    // rows, so the extra parameter is counted but not examined, and it has to come after all the
    // others.
    ASSERT_EQ (parameters.size(), static_cast<int> (std::size (rows)) + 1); // and JUCE's bypass

    for (int index = 0; index < static_cast<int> (std::size (rows)); ++index)
    {
        const auto& row = rows[index];
        SCOPED_TRACE (row.id);
        // getParameters() yields the base type, which has no getParameterID(); the hosted type
        // adds it.
        auto* parameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[index]);
        ASSERT_NE (parameter, nullptr);

        // A VST3 host sees numeric ids: JUCE's hash of the parameter id, kept positive for Studio One.
        EXPECT_EQ (parameter->getParameterID(), juce::String (juce::String (row.id).hashCode() & 0x7fffffff));
        // 128 is the longest name the host accepts, well above the longest in the table, so no
        // name is cut short.
        EXPECT_EQ (parameter->getName (128), row.name);
        EXPECT_TRUE (parameter->isAutomatable());
        // The tolerance absorbs the host's float against the table's double. It is far below one
        // step of the finest choice list, 1 / 29 or about 0.034, so a neighbouring choice can't
        // pass.
        EXPECT_NEAR (parameter->getDefaultValue(), positionOf (row, row.defaultValue), 1e-5);

        // The product starts its drive at +3 dB, above the parameter's 0 dB default.
        if (index == driveKind)
        {
            // On -60..24 dB, +3 dB is 63 / 84 = 0.75, while the 0 dB default checked above is 60 /
            // 84, about 0.714.
            EXPECT_NEAR (parameter->getValue(), positionOf (row, 3.0f), 1e-5);
            EXPECT_EQ (parameter->getCurrentValueAsText(), "3.0 dB");
            // Skips the checks below, which expect a new instance to stand at its defaults.
            continue;
        }

        // Nothing has been set since loading, so the current value must equal the default.
        EXPECT_NEAR (parameter->getValue(), positionOf (row, row.defaultValue), 1e-5);
        EXPECT_EQ (parameter->getCurrentValueAsText(), juce::String::fromUTF8 (row.defaultText));
    }
}

TEST (Vst3HostParameters, ValuesSetByTheHostReadBackAsTheirTexts)
{
    const auto plugin = vst3HostParametersLoadVrex();
    ASSERT_NE (plugin, nullptr);

    // Each case sets its own position first, so these don't depend on their order, even where an
    // id repeats.
    const struct
    {
        const char* id;
        // Host position in 0..1. Stepped parameters are written as step over range: 15 / 27 is
        // step 15 of the rate, and (61 - 12) / 96 is note 61, one above the C3 at 60.
        double position;
        juce::String text;
    } cases[] {
        { "ZRKVrexFilterNode_Main_Cutoff", 0.5, "632 Hz" },            // 20 + 19980 × (√1000 − 1) / 999
        { "ZRKVrexFilterNode_Main_Cutoff", 1.0, "20.0 kHz" },
        { "ZRKVrexOutputNode_Main_OutputGain", 0.25, "-39.0 dB" },
        { "ZRKVrexOutputNode_Main_OutputGain", 0.0, "-" + infinity + " dB" },
        { "ZRKMorphingLFONode_Mod_1_Rate", 15.0 / 27.0, "1/4" },
        { "ZRKMorphingLFONode_Mod_1_Rate", 11.0 / 27.0, "1/1 T" },
        { "ZRKEnvelopeFollowerNode_Mod_4_Release", 1.0, "10.0 sec" },
        { "ZRKVrexFilterNode_Main_Resonance", 0.5, "50%" },
        { "ZRKVrexProcessorNode_Main_CrossoverSmooth", 1.0, "On" },
        { "ZRKVrexProcessorNode_Main_DELAY_Time", (61.0 - 12.0) / 96.0, "C#3" }, // the host sees "#", not the glyph
        { "ZRKVrexProcessorNode_Main_DELAY_Time", (70.0 - 12.0) / 96.0, "A#3" },
        { "ZRKVrexOutputNode_Main_LimitingOption", 1.0, "2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " at " + juce::String (c.position));
        auto* parameter = findById (*plugin, c.id);
        ASSERT_NE (parameter, nullptr);

        parameter->setValue (static_cast<float> (c.position));
        // Two routes to one text: the first reads the value just set, the second formats a
        // position passed in, with room for 64 characters. A host may use either, so they must
        // agree.
        EXPECT_EQ (parameter->getCurrentValueAsText(), c.text);
        EXPECT_EQ (parameter->getText (static_cast<float> (c.position), 64), c.text);
    }
}

TEST (Vst3HostParameters, TypedTextsReachTheirValues)
{
    const auto plugin = vst3HostParametersLoadVrex();
    ASSERT_NE (plugin, nullptr);

    // Order matters here: the "-inf" and "nan" cases expect the -12 dB left by the case before
    // them. Moving them or putting another output gain case between changes what they should show.
    const struct
    {
        const char* id;
        // What the user enters. A bare number takes the parameter's small unit, so "250" is 250
        // ms, and a flat such as "Db3" is accepted though it is shown as the sharp "C#3".
        juce::String typed;
        juce::String shown;
    } cases[] {
        { "ZRKEnvelopeFollowerNode_Mod_4_Release", "1.50 sec", "1.50 sec" },
        { "ZRKEnvelopeFollowerNode_Mod_4_Release", "250", "250 ms" },
        { "ZRKVrexOutputNode_Main_OutputGain", "-" + infinity + " dB", "-" + infinity + " dB" },
        { "ZRKVrexOutputNode_Main_OutputGain", "-12 dB", "-12.0 dB" },
        { "ZRKVrexOutputNode_Main_OutputGain", "-inf", "-12.0 dB" }, // no number: no change
        { "ZRKVrexOutputNode_Main_OutputGain", "nan", "-12.0 dB" },
        { "ZRKVrexFilterNode_Main_Cutoff", "2.5 kHz", "2.50 kHz" },
        { "ZRKMorphingLFONode_Mod_1_Rate", "1/8 D", "1/8 D" },
        { "ZRKVrexProcessorNode_Main_DELAY_Time", "Db3", "C#3" },
        { "ZRKVrexProcessorNode_Main_LinkAmounts", "on", "On" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " typed " + c.typed);
        auto* parameter = findById (*plugin, c.id);
        ASSERT_NE (parameter, nullptr);

        // The typed text becomes a host position first, then is set like any other value. For text
        // with no number, the position that comes back has to be the present one, or this call
        // would move the parameter.
        parameter->setValue (parameter->getValueForText (c.typed));
        EXPECT_EQ (parameter->getCurrentValueAsText(), c.shown);
    }
}
