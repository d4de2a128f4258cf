#include "modulation/ZRKCurveState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tables/ZRKClickableEnvelopeNodeNames.h"

namespace
{
    juce::Identifier indexedKey (const char* stem, int index)
    {
        return juce::Identifier (juce::String (stem) + juce::String (index));
    }

    /** A value, 0 when missing or not a finite number (a damaged host state). */
    float readFloat (const juce::ValueTree& state, const juce::Identifier& key)
    {
        const auto value = static_cast<double> (state.getProperty (key, 0.0));
        return std::isfinite (value) ? static_cast<float> (value) : 0.0f;
    }
}

namespace
{
    /** The stems of the indexed point keys, each followed by the point's decimal index. */
    constexpr const char* pointKeyStems[] { "END_POINT_X_", "END_POINT_Y_", "CONTROL_POINT_X_", "CONTROL_POINT_Y_" };

    int clampedPointCount (const juce::ValueTree& state)
    {
        return std::clamp (static_cast<int> (state.getProperty (ZRKCurveState::numCurves, 0)), 0, ZRKCurveState::maxPoints);
    }
}

int ZRKCurveState::clampGridCount (const juce::var& value, int fallback, int maximum)
{
    return std::clamp (value.isVoid() ? fallback : static_cast<int> (value), minGridCount, maximum);
}

bool ZRKCurveState::isCurveKey (const juce::Identifier& name)
{
    if (name == ZRKClickableEnvelopeNodeNames::get().envelopeName || name == numCurves
        || name == horizontalGridCount || name == verticalGridCount)
        return true;

    const auto text = name.toString();

    for (const auto* stem : pointKeyStems)
        if (text.startsWith (stem) && text.length() > static_cast<int> (std::strlen (stem))
            && text.substring (static_cast<int> (std::strlen (stem))).containsOnly ("0123456789"))
            return true;

    return false;
}

bool ZRKCurveState::isCompleteCurvePreset (const juce::ValueTree& tree)
{
    if (! tree.hasType (curvePresetType) || ! tree.hasProperty (numCurves))
        return false;

    const auto count = static_cast<int> (tree.getProperty (numCurves));

    if (count < 1 || count > maxPoints)
        return false;

    for (int i = 0; i < count; ++i)
        for (const auto& key : { endPointX (i), endPointY (i), controlPointX (i), controlPointY (i) })
            if (! tree.hasProperty (key) || ! std::isfinite (static_cast<double> (tree.getProperty (key))))
                return false;

    return true;
}

juce::Identifier ZRKCurveState::endPointX (int index) { return indexedKey (pointKeyStems[0], index); }
juce::Identifier ZRKCurveState::endPointY (int index) { return indexedKey (pointKeyStems[1], index); }
juce::Identifier ZRKCurveState::controlPointX (int index) { return indexedKey (pointKeyStems[2], index); }
juce::Identifier ZRKCurveState::controlPointY (int index) { return indexedKey (pointKeyStems[3], index); }

void ZRKCurveState::write (const ZRKClickableWavetable& table, const juce::var& envelopeName, juce::ValueTree& target)
{
    const auto points = table.getPoints();

    target.setProperty (ZRKClickableEnvelopeNodeNames::get().envelopeName, envelopeName, nullptr);
    target.setProperty (numCurves, points.size(), nullptr);

    for (int i = 0; i < points.size(); ++i)
    {
        const auto& point = points.getReference (i);
        target.setProperty (endPointX (i), static_cast<double> (point.x), nullptr);
        target.setProperty (endPointY (i), static_cast<double> (point.y), nullptr);
        target.setProperty (controlPointX (i), static_cast<double> (point.controlX), nullptr);
        target.setProperty (controlPointY (i), static_cast<double> (point.controlY), nullptr);
    }

    target.setProperty (horizontalGridCount, table.getHorizontalGridDivisions(), nullptr);
    target.setProperty (verticalGridCount, table.getVerticalGridDivisions(), nullptr);
}

void ZRKCurveState::read (const juce::ValueTree& state, ZRKClickableWavetable& table)
{
    const auto count = clampedPointCount (state);

    juce::Array<ZRKClickableWavetableCurve> points;
    points.ensureStorageAllocated (count);

    for (int i = 0; i < count; ++i)
        points.add ({ readFloat (state, endPointX (i)), readFloat (state, endPointY (i)),
                      readFloat (state, controlPointX (i)), readFloat (state, controlPointY (i)), 0 });

    ZRKCurveRepair::makeValid (points);
    table.setPoints (std::move (points));

    table.setHorizontalGridDivisions (clampGridCount (state.getProperty (horizontalGridCount),
                                                      ZRKClickableWavetable::defaultHorizontalGridDivisions, maxHorizontalGridCount));
    table.setVerticalGridDivisions (clampGridCount (state.getProperty (verticalGridCount),
                                                    ZRKClickableWavetable::defaultVerticalGridDivisions, maxVerticalGridCount));
}
