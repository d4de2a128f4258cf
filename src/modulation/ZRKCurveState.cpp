/*
 * Moves a curve between a table and a property tree. Writing copies the points and grid counts
 * into indexed keys; reading goes through parse, which checks the whole state before it hands back
 * a curve, so a bad key near the end leaves the table untouched by the points before it. After
 * that, read repairs the parsed curve, or the default one when parse refuses, and hands it to the
 * table. The stem table fixes the order of a point's four values for the key functions and parse
 * alike.
 */
#include "modulation/ZRKCurveState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "tables/ZRKClickableEnvelopeNodeNames.h"

namespace
{
    juce::Identifier indexedKey (const char* stem, int index)
    {
        return juce::Identifier (juce::String (stem) + juce::String (index));
    }

    /** The stems of the indexed point keys, each followed by the point's decimal index. */
    constexpr const char* pointKeyStems[] { "END_POINT_X_", "END_POINT_Y_", "CONTROL_POINT_X_", "CONTROL_POINT_Y_" };

    /** A text that is exactly one number of type T: no blanks, no sign "+", nothing after it. */
    template <typename T>
    std::optional<T> curveStateNumberInText (const juce::String& text)
    {
        // The parser stops at the first character it cannot use, so comparing its end with the end
        // of the text is what turns down "0.5x" or a trailing blank.
        const auto utf8 = text.toStdString();
        T value {};
        const auto [end, error] = std::from_chars (utf8.data(), utf8.data() + utf8.size(), value);
        return error == std::errc() && end == utf8.data() + utf8.size() && ! utf8.empty() ? std::optional<T> (value) : std::nullopt;
    }

    /**
        A number stored as a number or as the text of one (values come back from XML as text) that
        is finite as the float a point keeps: 1e39 is finite as a double but has no float.
    */
    std::optional<double> curveStateFiniteNumber (const juce::var& value)
    {
        std::optional<double> number;

        if (value.isInt() || value.isInt64() || value.isDouble())
            number = static_cast<double> (value);
        else if (value.isString())
            number = curveStateNumberInText<double> (value.toString());

        constexpr auto largestFloat = static_cast<double> (std::numeric_limits<float>::max());
        // Text such as "inf" or "nan" parses as a double, so finiteness is tested here for both
        // forms. The size bound keeps the later narrowing to float within range.
        return number.has_value() && std::isfinite (*number) && std::abs (*number) <= largestFloat ? number : std::nullopt;
    }

    /** A whole number stored as a number or as the text of one; 2.5 and "1e10" are not. */
    std::optional<juce::int64> curveStateWholeNumber (const juce::var& value)
    {
        if (value.isInt() || value.isInt64())
            return static_cast<juce::int64> (value);

        if (value.isDouble())
        {
            // The bound is tested before the conversion, so the cast to int64 cannot overflow:
            // 16.0 gives 16, while 2.5 and 1e10 as doubles give nothing.
            const auto number = static_cast<double> (value);
            constexpr auto largest = static_cast<double> (std::numeric_limits<int>::max());
            return std::isfinite (number) && number == std::floor (number) && std::abs (number) <= largest
                       ? std::optional<juce::int64> (static_cast<juce::int64> (number)) : std::nullopt;
        }

        // Text is read as an integer from the start, so "16" is accepted but "16.0" is not,
        // although the double 16.0 is.
        return value.isString() ? curveStateNumberInText<juce::int64> (value.toString()) : std::nullopt;
    }

    /** A stored grid count: missing gives the default; present, it must be whole and is clamped. */
    std::optional<int> curveStateGridCount (const juce::ValueTree& state, const juce::Identifier& key, int fallback, int maximum)
    {
        if (! state.hasProperty (key))
            return fallback;

        const auto count = curveStateWholeNumber (state.getProperty (key));

        if (! count.has_value())
            return std::nullopt;

        // Clamping while still 64 bits wide keeps the narrowing exact: with a maximum of 96, a
        // stored 5000000000 gives 96 and a stored 0 gives 1.
        return static_cast<int> (std::clamp<juce::int64> (*count, ZRKCurveState::minGridCount, maximum));
    }

    std::optional<ZRKCurveState::Curve> curveStateRefused (juce::String* problem, const juce::String& reason)
    {
        // The text is written on refusal alone; after a successful parse the caller's string is as
        // it was.
        if (problem != nullptr)
            *problem = reason;

        return std::nullopt;
    }
}

ZRKCurveState::Curve ZRKCurveState::makeDefaultCurve()
{
    return { ZRKClickableWavetable::makeDefaultPoints() };
}

bool ZRKCurveState::isCurveKey (const juce::Identifier& name)
{
    if (name == ZRKClickableEnvelopeNodeNames::get().envelopeName || name == numCurves
        || name == horizontalGridCount || name == verticalGridCount)
        return true;

    const auto text = name.toString();

    // At least one character must follow the stem, because containsOnly is also true for an empty
    // text: "END_POINT_X_12" is a key, "END_POINT_X_" is not. The index is not held against the
    // point count, so keys left over from a longer curve are recognised too.
    for (const auto* stem : pointKeyStems)
        if (text.startsWith (stem) && text.length() > static_cast<int> (std::strlen (stem))
            && text.substring (static_cast<int> (std::strlen (stem))).containsOnly ("0123456789"))
            return true;

    return false;
}

juce::Identifier ZRKCurveState::endPointX (int index) { return indexedKey (pointKeyStems[0], index); }
juce::Identifier ZRKCurveState::endPointY (int index) { return indexedKey (pointKeyStems[1], index); }
juce::Identifier ZRKCurveState::controlPointX (int index) { return indexedKey (pointKeyStems[2], index); }
juce::Identifier ZRKCurveState::controlPointY (int index) { return indexedKey (pointKeyStems[3], index); }

void ZRKCurveState::write (const ZRKClickableWavetable& table, const juce::var& envelopeName, juce::ValueTree& target)
{
    // getPoints returns a copy, so the table's lock is no longer held while the tree is written
    // and its listeners run.
    write (Curve { table.getPoints(), table.getHorizontalGridDivisions(), table.getVerticalGridDivisions() }, envelopeName, target);
}

void ZRKCurveState::write (const Curve& curve, const juce::var& envelopeName, juce::ValueTree& target)
{
    const auto& points = curve.points;

    // The null undo manager on each of these writes keeps them out of any undo history.
    target.setProperty (ZRKClickableEnvelopeNodeNames::get().envelopeName, envelopeName, nullptr);
    target.setProperty (numCurves, points.size(), nullptr);

    for (int i = 0; i < points.size(); ++i)
    {
        const auto& point = points.getReference (i);
        // Widening a float to double is exact, so parse narrows an unchanged property back to the
        // same float.
        target.setProperty (endPointX (i), static_cast<double> (point.x), nullptr);
        target.setProperty (endPointY (i), static_cast<double> (point.y), nullptr);
        target.setProperty (controlPointX (i), static_cast<double> (point.controlX), nullptr);
        target.setProperty (controlPointY (i), static_cast<double> (point.controlY), nullptr);
    }

    target.setProperty (horizontalGridCount, curve.horizontalGridCount, nullptr);
    target.setProperty (verticalGridCount, curve.verticalGridCount, nullptr);
}

std::optional<ZRKCurveState::Curve> ZRKCurveState::parse (const juce::ValueTree& state, juce::String* problem)
{
    if (! state.hasProperty (numCurves))
        return curveStateRefused (problem, "no point count");

    const auto count = curveStateWholeNumber (state.getProperty (numCurves));

    // The count is checked before it sizes the storage and bounds the loop, so a huge or negative
    // one costs no allocation.
    if (! count.has_value() || *count < 1 || *count > maxPoints)
        return curveStateRefused (problem, "the point count " + state.getProperty (numCurves).toString().quoted()
                                               + " is no whole number from 1 to " + juce::String (maxPoints));

    Curve curve;
    curve.points.ensureStorageAllocated (static_cast<int> (*count));

    for (int i = 0; i < static_cast<int> (*count); ++i)
    {
        // The values are gathered in stem order, which has to match the order of the point's
        // fields in the braces below; reordering one without the other would swap coordinates
        // silently. The final 0 leaves the point unselected.
        float values[std::size (pointKeyStems)] {};

        for (size_t k = 0; k < std::size (pointKeyStems); ++k)
        {
            // One look-up per key: the largest curve holds thousands of them.
            const auto key = indexedKey (pointKeyStems[k], i);
            const auto* stored = state.getPropertyPointer (key);
            const auto number = stored != nullptr ? curveStateFiniteNumber (*stored) : std::nullopt;

            if (! number.has_value())
                return curveStateRefused (problem, key.toString() + (stored != nullptr ? " is no finite number: " + stored->toString().quoted()
                                                                                       : juce::String (" is missing")));

            values[k] = static_cast<float> (*number);
        }

        curve.points.add ({ values[0], values[1], values[2], values[3], 0 });
    }

    const auto columns = curveStateGridCount (state, horizontalGridCount, ZRKClickableWavetable::defaultHorizontalGridDivisions, maxHorizontalGridCount);
    const auto rows = curveStateGridCount (state, verticalGridCount, ZRKClickableWavetable::defaultVerticalGridDivisions, maxVerticalGridCount);

    // Missing counts have already become defaults here, so a refusal means that a count is present
    // but is not a whole number.
    if (! columns.has_value() || ! rows.has_value())
        return curveStateRefused (problem, "a grid count is no whole number");

    curve.horizontalGridCount = *columns;
    curve.verticalGridCount = *rows;
    return curve;
}

bool ZRKCurveState::read (const juce::ValueTree& state, ZRKClickableWavetable& table, juce::String* problem)
{
    auto curve = parse (state, problem);
    const auto accepted = curve.has_value();

    if (! accepted)
        curve = makeDefaultCurve();

    // The repair has to come before setPoints, which renders the points it is given. Parse checks
    // that numbers are finite, not that they lie in range or in x order. The default curve takes
    // the same path.
    ZRKCurveRepair::makeValid (curve->points);
    table.setPoints (std::move (curve->points));
    table.setHorizontalGridDivisions (curve->horizontalGridCount);
    table.setVerticalGridDivisions (curve->verticalGridCount);
    return accepted;
}
