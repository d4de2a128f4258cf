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
        - the value it reads must show as the whole text typed: a number in a unit of the same
          measure as the one shown (2 kHz for 2000 Hz, 1500 ms for 1.50 sec; a bare number is in
          the unit the range starts in) within the rounding of the digits shown (a stepped
          parameter's number exactly: 2.5 is no value of one in whole steps), any other text
          as it is shown (case, spaces and the spelling of sharps and flats aside);
        - "-inf" is the end of a range that shows "-∞";
        - a parameter with named choices takes one of its choices, or a choice's index.
        A number refused that lies outside the range is refused as such, with the range.
    */
    namespace ParameterText
    {
        /** The normalised value, or nothing with the reason the text is refused. */
        std::optional<float> valueFor (juce::AudioProcessorParameter& parameter, const juce::String& text, juce::String& refusal);
    }
}
