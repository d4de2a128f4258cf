/*
 * Checks the answers the processor gives to the plug-in framework: accepted bus layouts, constant
 * properties, program handling and parameter identifiers. The layout and constant tests go through
 * a real VrexAudioProcessor, while the identifier tests call the static helpers of
 * ZRKProcessorOverrides directly and need no processor. Most rules are written as tables of input
 * and expected answer, so a new case is one more row.
 */
#include <gtest/gtest.h>

#include "plugin/VrexAudioProcessor.h"
#include "processor/ZRKProcessorOverrides.h"

namespace
{
    using Set = juce::AudioChannelSet;

    struct LayoutCase
    {
        const char* name;
        juce::Array<Set> inputs, outputs;
        bool accepted;
    };
}

TEST (ZRKProcessorOverrides, AcceptsAMonoOrStereoMainInputWithAStereoMainOutput)
{
    // The first bus on each side decides. An empty bus list and a disabled main input are both
    // refused, and mono to mono fails because the output has to be stereo, although a mono input
    // is fine. The last row is accepted despite a 7.1 second input and a mono second output.
    const LayoutCase cases[] {
        { "stereo to stereo", { Set::stereo() }, { Set::stereo() }, true },
        { "mono to stereo", { Set::mono() }, { Set::stereo() }, true },
        { "stereo to mono", { Set::stereo() }, { Set::mono() }, false },
        { "mono to mono", { Set::mono() }, { Set::mono() }, false },
        { "no input bus", {}, { Set::stereo() }, false },
        { "disabled input", { Set::disabled() }, { Set::stereo() }, false },
        { "5.1 input", { Set::create5point1() }, { Set::stereo() }, false },
        { "stereo to 5.1", { Set::stereo() }, { Set::create5point1() }, false },
        { "no output bus", { Set::stereo() }, {}, false },
        { "further buses are not examined", { Set::stereo(), Set::create7point1() }, { Set::stereo(), Set::mono() }, true },
    };

    VrexAudioProcessor processor;

    for (const auto& c : cases)
    {
        // Adds the row's name to any failure, which the shared expectation line could not tell
        // apart otherwise.
        SCOPED_TRACE (c.name);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.accepted);
    }
}

TEST (ZRKProcessorOverrides, GivesTheFixedAnswersToTheFramework)
{
    VrexAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Vrex");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "None");
    EXPECT_EQ (processor.getProgramName (7), "None");

    // Both setters have to be without effect: choosing program 3 leaves program 0 current, and the
    // new name is dropped.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "None");

    EXPECT_NE (dynamic_cast<juce::VST3ClientExtensions*> (&processor), nullptr);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
}

TEST (ZRKProcessorOverrides, AaxIdentifiersAreReversedAndCutTo31Characters)
{
    // Cutting removes leading characters, so the parameter's own name at the end survives. The
    // 40-character identifier loses its first nine, ZRKVrexPr, and the result therefore ends in
    // the reversed "ocessor". An identifier of 31 characters or fewer is only reversed.
    const struct
    {
        juce::String id, expected;
    } cases[] {
        { "", "" },
        { "abc", "cba" },
        { "ZRKVrexFilterNode_Main_Cutoff", "ffotuC_niaM_edoNretliFxerVKRZ" },
        { "0123456789012345678901234567890", "0987654321098765432109876543210" },            // exactly 31
        { "ZRKVrexProcessorNode_Main_DELAY_Highpass", "ssaphgiH_YALED_niaM_edoNrosseco" }, // 40 characters: the last 31, reversed
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id.toStdString());
        EXPECT_EQ (ZRKProcessorOverrides::toAaxParameterId (c.id), c.expected);
        EXPECT_LE (ZRKProcessorOverrides::toAaxParameterId (c.id).length(), 31);
    }
}

TEST (ZRKProcessorOverrides, ParameterIdentifiersDependOnTheWrapper)
{
    // This identifier is exactly 31 characters long, so the AAX form reverses it without losing
    // any.
    const juce::String id = "ZRKVrexInputNode_Main_InputGain";
    juce::AudioParameterFloat withId (juce::ParameterID { id, 1 }, "Input Gain", 0.0f, 1.0f, 0.5f);

    // VST and VST3 get the identifier unchanged and AAX gets the converted one. Without a
    // parameter the index stands in as decimal text, and it is not converted even for AAX: -3
    // gives "-3", not "3-".
    const struct
    {
        const juce::AudioProcessorParameter* parameter;
        int index;
        juce::AudioProcessor::WrapperType wrapper;
        juce::String expected;
    } cases[] {
        { &withId, 0, juce::AudioProcessor::wrapperType_VST3, id },
        { &withId, 0, juce::AudioProcessor::wrapperType_VST, id },
        { &withId, 0, juce::AudioProcessor::wrapperType_AAX, ZRKProcessorOverrides::toAaxParameterId (id) },
        { nullptr, 41, juce::AudioProcessor::wrapperType_VST3, "41" },
        { nullptr, -3, juce::AudioProcessor::wrapperType_AAX, "-3" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected.toStdString());
        EXPECT_EQ (ZRKProcessorOverrides::parameterIdForWrapper (c.parameter, c.index, c.wrapper), c.expected);
    }
}
