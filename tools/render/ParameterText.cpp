#include "ParameterText.h"

#include <cmath>
#include <cstdlib>

namespace vrex::render::ParameterText
{
    namespace
    {
        constexpr int longestText = 1024;

        /** More steps than this are a continuous range in steps, not a list of named choices. */
        constexpr int mostChoices = 128;

        /** The digits of the largest choice index. */
        constexpr int longestIndex = 3;

        /** A number as a parameter shows it: "+24.0 dB", "2 kHz", "1.00 s", "-inf dB", "50%". */
        struct ShownNumber
        {
            double value = 0.0;

            /** Half a unit of the last digit shown, which the shown value may be rounded by. */
            double rounding = 0.0;

            /** The unit without its k or m prefix, which is folded into the value. */
            juce::String unit;
        };

        std::optional<ShownNumber> readShownNumber (const juce::String& text)
        {
            // The parameter shows an endless end as "-∞ dB".
            const auto trimmed = text.trim().replace (juce::CharPointer_UTF8 ("\xe2\x88\x9e"), "inf").toStdString();
            char* end = nullptr;
            const auto value = std::strtod (trimmed.c_str(), &end);

            if (end == trimmed.c_str())
                return std::nullopt;

            const juce::String number (trimmed.c_str(), static_cast<size_t> (end - trimmed.c_str()));
            const auto decimals = number.containsChar ('.') ? number.fromLastOccurrenceOf (".", false, false).length() : 0;
            ShownNumber shown { value, 0.5 * std::pow (10.0, -decimals), juce::String (end).trim() };

            // A prefix only where a unit follows it: "kHz", "ms"; not a bare "m".
            if (shown.unit.length() > 1 && (shown.unit[0] == 'k' || shown.unit[0] == 'm'))
            {
                const auto scale = shown.unit[0] == 'k' ? 1000.0 : 0.001;
                shown.value *= scale;
                shown.rounding *= scale;
                shown.unit = shown.unit.substring (1);
            }

            return shown;
        }

        juce::String textAt (juce::AudioProcessorParameter& parameter, float value)
        {
            return parameter.getText (value, longestText);
        }

        /** The texts of a parameter's steps when they name choices rather than numbers; empty otherwise. */
        juce::StringArray namedChoices (juce::AudioProcessorParameter& parameter)
        {
            const auto steps = parameter.getNumSteps();

            if (! parameter.isDiscrete() || steps < 2 || steps > mostChoices)
                return {};

            juce::StringArray choices;

            for (int step = 0; step < steps; ++step)
                choices.add (textAt (parameter, static_cast<float> (step) / static_cast<float> (steps - 1)));

            for (const auto& choice : choices)
                if (readShownNumber (choice).has_value())
                    return {};

            return choices;
        }

        /**
            The parser's value, when it reads the text at all. A parser that cannot read a text
            answers with the value the parameter holds, so the text is read with the parameter at
            both ends: a text it reads gives the same answer each time.
        */
        std::optional<float> parsedValue (juce::AudioProcessorParameter& parameter, const juce::String& text)
        {
            if (text.trim().isEmpty())
                return std::nullopt;

            const auto held = parameter.getValue();
            parameter.setValue (0.0f);
            const auto atBottom = parameter.getValueForText (text);
            parameter.setValue (1.0f);
            const auto atTop = parameter.getValueForText (text);
            parameter.setValue (held);

            if (! std::isfinite (atBottom) || atBottom != atTop || atBottom < 0.0f || atBottom > 1.0f)
                return std::nullopt;

            return atBottom;
        }

        /** True when a number lies outside the range the parameter shows, in the range's unit (or none). */
        bool outsideShownRange (juce::AudioProcessorParameter& parameter, const ShownNumber& number)
        {
            const auto bottom = readShownNumber (textAt (parameter, 0.0f));
            const auto top = readShownNumber (textAt (parameter, 1.0f));

            if (! bottom.has_value() || ! top.has_value() || bottom->unit != top->unit
                || (number.unit.isNotEmpty() && ! number.unit.equalsIgnoreCase (bottom->unit)))
                return false;

            const auto& low = bottom->value <= top->value ? *bottom : *top;
            const auto& high = bottom->value <= top->value ? *top : *bottom;
            return number.value < low.value - low.rounding || number.value > high.value + high.rounding;
        }
    }

    std::optional<float> valueFor (juce::AudioProcessorParameter& parameter, const juce::String& text, juce::String& refusal)
    {
        const auto name = parameter.getName (longestText);
        const auto value = parsedValue (parameter, text);
        const auto choices = namedChoices (parameter);
        const auto range = textAt (parameter, 0.0f) + " to " + textAt (parameter, 1.0f);

        if (! choices.isEmpty())
        {
            const auto trimmed = text.trim();
            const auto isIndex = trimmed.containsOnly ("0123456789") && trimmed.length() <= longestIndex && trimmed.getIntValue() < choices.size();

            if (! value.has_value() || ! (isIndex || choices.contains (trimmed, true)))
            {
                refusal = "\"" + text + "\" is no value of " + name + " (choices: " + choices.joinIntoString (", ")
                        + ", or their index from 0 to " + juce::String (choices.size() - 1) + ")";
                return std::nullopt;
            }

            return value;
        }

        if (! value.has_value())
        {
            refusal = "\"" + text + "\" is no value of " + name + " (from " + range + ")";
            return std::nullopt;
        }

        if (const auto number = readShownNumber (text); number.has_value() && outsideShownRange (parameter, *number))
        {
            refusal = "\"" + text + "\" is outside the range of " + name + " (" + range + ")";
            return std::nullopt;
        }

        return value;
    }
}
