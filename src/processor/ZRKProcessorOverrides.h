#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/**
    The processor's fixed answers to the framework: name, programs, MIDI, tail, bus layouts and
    parameter identifiers. The VST3 client finds the extensions part by dynamic_cast and keeps
    every default answer.
*/
class ZRKProcessorOverrides : public juce::AudioProcessor,
                              public juce::VST3ClientExtensions
{
public:
    explicit ZRKProcessorOverrides (const BusesProperties& buses);

    const juce::String getName() const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    /** A mono or stereo main input and a stereo main output; further buses are not examined. */
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    /** The parameter's identifier, reversed and cut to 31 characters in the AAX wrapper. */
    juce::String getParameterID (int index) override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    /** AAX limits identifiers to 31 characters; reversing first keeps the distinctive endings. */
    static juce::String toAaxParameterId (const juce::String& parameterId);

    /** The identifier a host of the given wrapper sees for a parameter, or the index as text. */
    static juce::String parameterIdForWrapper (const juce::AudioProcessorParameter* parameter,
                                               int index, WrapperType wrapper);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKProcessorOverrides)
};
