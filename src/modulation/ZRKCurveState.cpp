#include "modulation/ZRKCurveState.h"

#include <algorithm>

#include "tables/ZRKClickableEnvelopeNodeNames.h"

namespace
{
    juce::Identifier indexedKey (const char* stem, int index)
    {
        return juce::Identifier (juce::String (stem) + juce::String (index));
    }

    float readFloat (const juce::ValueTree& state, const juce::Identifier& key)
    {
        return static_cast<float> (static_cast<double> (state.getProperty (key, 0.0)));
    }
}

juce::Identifier ZRKCurveState::endPointX (int index) { return indexedKey ("END_POINT_X_", index); }
juce::Identifier ZRKCurveState::endPointY (int index) { return indexedKey ("END_POINT_Y_", index); }
juce::Identifier ZRKCurveState::controlPointX (int index) { return indexedKey ("CONTROL_POINT_X_", index); }
juce::Identifier ZRKCurveState::controlPointY (int index) { return indexedKey ("CONTROL_POINT_Y_", index); }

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
    const auto count = std::clamp (static_cast<int> (state.getProperty (numCurves, 0)), 0, maxPoints);

    juce::Array<ZRKClickableWavetableCurve> points;
    points.ensureStorageAllocated (count);

    for (int i = 0; i < count; ++i)
        points.add ({ readFloat (state, endPointX (i)), readFloat (state, endPointY (i)),
                      readFloat (state, controlPointX (i)), readFloat (state, controlPointY (i)), 0 });

    table.setPoints (std::move (points));

    table.setHorizontalGridDivisions (state.getProperty (horizontalGridCount, ZRKClickableWavetable::defaultHorizontalGridDivisions));
    table.setVerticalGridDivisions (state.getProperty (verticalGridCount, ZRKClickableWavetable::defaultVerticalGridDivisions));
}
