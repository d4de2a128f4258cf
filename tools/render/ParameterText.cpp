#include "ParameterText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vrex::render::ParameterText
{
    namespace
    {
        constexpr int longestText = 1024;

        /** More steps than this are a continuous range in steps, not a list of named choices. */
        constexpr int mostChoices = 128;

        /** Points of the normalised range read for the texts a parameter shows where the host sees no steps. */
        constexpr int shownTextSamples = 4096;

        /** The digits of the largest choice index. */
        constexpr int longestIndex = 3;

        /** How far apart two readings of one number may lie from the float they went through. */
        constexpr double relativeTolerance = 1.0e-6;

        /** The units the parameters show, each with what it measures and its size in that measure's base unit. */
        struct Unit
        {
            const char* name;
            const char* measure;
            double scale;
        };

        constexpr Unit knownUnits[] {
            { "dB", "level", 1.0 },
            { "%", "share", 1.0 },
            { "Hz", "frequency", 1.0 }, { "kHz", "frequency", 1000.0 },
            { "ms", "time", 0.001 }, { "s", "time", 1.0 }, { "sec", "time", 1.0 },
        };

        /** A number with its unit, as typed or as a parameter shows it: "+24.0 dB", "2 kHz", "1.00 sec", "-∞ dB", "50%". */
        struct Quantity
        {
            /** The value in its measure's base unit (Hz, seconds). */
            double value = 0.0;

            /** Half a unit of the last digit written, in the base unit: how far the value may be rounded. */
            double rounding = 0.0;

            /** What the unit measures; a unit the table does not know measures only itself. */
            juce::String measure;
        };

        /** A text's leading number, with the decimals it is written with and the text after it. */
        struct LeadingNumber
        {
            double value = 0.0;
            int decimals = 0;
            juce::String rest;
        };

        /** Nothing when the text starts with no number. */
        std::optional<LeadingNumber> leadingNumber (const juce::String& text)
        {
            // The parameters show an endless end as "-∞ dB"; typed, it is "-inf dB".
            const auto trimmed = text.trim().replace (juce::CharPointer_UTF8 ("\xe2\x88\x9e"), "inf").toStdString();
            char* end = nullptr;
            const auto value = std::strtod (trimmed.c_str(), &end);

            if (end == trimmed.c_str())
                return std::nullopt;

            const juce::String number (trimmed.c_str(), static_cast<size_t> (end - trimmed.c_str()));
            const auto decimals = number.containsChar ('.') ? number.fromLastOccurrenceOf (".", false, false).length() : 0;
            return LeadingNumber { value, decimals, juce::String::fromUTF8 (end).trim() };
        }

        /** The unit a text shows after its number; empty when it shows none. */
        juce::String unitOf (const juce::String& text)
        {
            const auto number = leadingNumber (text);
            return number.has_value() ? number->rest : juce::String();
        }

        /**
            Reads a whole text as a number and a unit. A text without a unit takes unitIfNone. Nothing
            when the text starts with no number, or its number is none (NaN).
        */
        std::optional<Quantity> readQuantity (const juce::String& text, const juce::String& unitIfNone)
        {
            const auto number = leadingNumber (text);

            if (! number.has_value() || std::isnan (number->value))
                return std::nullopt;

            const auto unit = number->rest.isEmpty() ? unitIfNone : number->rest;
            auto scale = 1.0;
            auto measure = unit.toLowerCase();

            for (const auto& known : knownUnits)
                if (unit.equalsIgnoreCase (known.name))
                {
                    scale = known.scale;
                    measure = known.measure;
                }

            return Quantity { number->value * scale, 0.5 * std::pow (10.0, -number->decimals) * scale, measure };
        }

        /**
            True when a typed number is the one shown. A shown number may have been rounded to its
            digits, unless it is a step of a parameter that holds only steps: a step is held as
            shown, and a number between two steps is none of its values.
        */
        bool sameValue (const Quantity& typed, const Quantity& shown, bool shownIsAStep = false)
        {
            if (typed.measure != shown.measure)
                return false;

            if (std::isinf (typed.value) || std::isinf (shown.value))
                return typed.value == shown.value;

            const auto rounding = shownIsAStep ? 0.0 : shown.rounding;
            return std::abs (typed.value - shown.value) <= rounding + relativeTolerance * std::abs (shown.value);
        }

        /** A text compared without case, spaces and the sharp and flat signs' spelling. */
        juce::String comparable (const juce::String& text)
        {
            return text.replace (juce::CharPointer_UTF8 ("\xe2\x99\xaf"), "#").replace (juce::CharPointer_UTF8 ("\xe2\x99\xad"), "b")
                       .toLowerCase().removeCharacters (" ");
        }

        juce::String textAt (juce::AudioProcessorParameter& parameter, float value)
        {
            return parameter.getText (value, longestText);
        }

        /** True when a text is a number, bare or in a unit the parameters show. */
        bool isNumber (const juce::String& text)
        {
            const auto unit = unitOf (text);
            return readQuantity (text, {}).has_value()
                && (unit.isEmpty() || std::any_of (std::begin (knownUnits), std::end (knownUnits),
                                                   [&unit] (const Unit& known) { return unit.equalsIgnoreCase (known.name); }));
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
                if (isNumber (choice))
                    return {};

            return choices;
        }

        /**
            The texts a parameter shows across its range, in order, each once, for one that shows
            names but that the host sees without steps (a tempo-synced rate: "32 Bar" to "1/64");
            empty when it shows numbers, or more texts than a list would name.
        */
        juce::StringArray shownNames (juce::AudioProcessorParameter& parameter)
        {
            juce::StringArray names;

            for (int point = 0; point <= shownTextSamples; ++point)
            {
                const auto text = textAt (parameter, static_cast<float> (point) / static_cast<float> (shownTextSamples));

                if (isNumber (text))
                    return {};

                if (names.contains (text))
                    continue;

                names.add (text);

                if (names.size() > mostChoices)
                    return {};
            }

            return names;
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

        /**
            The end of the range that shows an endless value typed ("-inf dB" where the parameter
            shows "-∞ dB"), which the parser does not read in that spelling; nothing otherwise.
        */
        std::optional<float> endlessEnd (juce::AudioProcessorParameter& parameter, const std::optional<Quantity>& typed)
        {
            if (! typed.has_value() || ! std::isinf (typed->value))
                return std::nullopt;

            for (const auto end : { 0.0f, 1.0f })
                if (const auto shown = readQuantity (textAt (parameter, end), {}); shown.has_value() && sameValue (*typed, *shown))
                    return end;

            return std::nullopt;
        }

        /** True when a typed number lies outside the range the parameter shows, measured alike. */
        bool outsideShownRange (juce::AudioProcessorParameter& parameter, const Quantity& typed)
        {
            const auto bottom = readQuantity (textAt (parameter, 0.0f), {});
            const auto top = readQuantity (textAt (parameter, 1.0f), {});

            if (! bottom.has_value() || ! top.has_value() || bottom->measure != typed.measure || top->measure != typed.measure)
                return false;

            const auto& low = bottom->value <= top->value ? *bottom : *top;
            const auto& high = bottom->value <= top->value ? *top : *bottom;
            return typed.value < low.value - low.rounding || typed.value > high.value + high.rounding;
        }
    }

    std::optional<float> valueFor (juce::AudioProcessorParameter& parameter, const juce::String& text, juce::String& refusal)
    {
        const auto name = parameter.getName (longestText);
        const auto choices = namedChoices (parameter);
        const auto range = textAt (parameter, 0.0f) + " to " + textAt (parameter, 1.0f);

        // A bare number is in the unit the range starts in (milliseconds for a time from 0 ms).
        const auto typed = readQuantity (text, unitOf (textAt (parameter, 0.0f)));

        if (const auto end = endlessEnd (parameter, typed); end.has_value())
            return end;

        const auto value = parsedValue (parameter, text);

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

        // The parser reads what it can and clamps to the range: the value it found must show as
        // what was typed, the whole text, or it read something else.
        if (value.has_value())
        {
            const auto shownText = textAt (parameter, *value);
            const auto shown = readQuantity (shownText, {});

            // A parameter that reads the number it shows as the very value the typed one gave holds
            // only steps (it moved the typed number to the nearest one): a step shows as it is held.
            // A continuous one holds the typed number, which it may show rounded.
            const auto holdsOnlySteps = parameter.isDiscrete() || parsedValue (parameter, shownText) == value;

            if (typed.has_value() && shown.has_value() ? sameValue (*typed, *shown, holdsOnlySteps)
                                                       : comparable (text) == comparable (shownText))
                return value;
        }

        if (typed.has_value() && outsideShownRange (parameter, *typed))
            refusal = "\"" + text + "\" is outside the range of " + name + " (" + range + ")";
        else if (const auto names = shownNames (parameter); ! names.isEmpty())
            refusal = "\"" + text + "\" is no value of " + name + " (its values: " + names.joinIntoString (", ") + ")";
        else
            refusal = "\"" + text + "\" is no value of " + name + " (from " + range + ")";

        return std::nullopt;
    }
}
