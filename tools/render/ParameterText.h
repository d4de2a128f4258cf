#pragma once

#include <optional>

#include <juce_audio_processors/juce_audio_processors.h>

namespace vrex::render
{
    /**
        Reads a text as a value of a hosted parameter the way a user means it, stricter than the
        parameter's own parser, which clamps what lies outside its range and takes any text it
        half reads as some choice:
        - the parser must read the text at all, to the same finite value whatever the parameter holds;
        - a number (with the unit the parameter shows, or none) must lie within the parameter's range;
        - a parameter with named choices takes one of its choices, or a choice's index.
    */
    namespace ParameterText
    {
        /** The normalised value, or nothing with the reason the text is refused. */
        std::optional<float> valueFor (juce::AudioProcessorParameter& parameter, const juce::String& text, juce::String& refusal);
    }
}
