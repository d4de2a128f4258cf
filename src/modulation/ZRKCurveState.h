#pragma once

#include <optional>

#include <juce_data_structures/juce_data_structures.h>

#include "modulation/ZRKClickableWavetable.h"
#include "modulation/ZRKCurveRepair.h"

/**
    The curve state: the node-state keys (also the properties of a "CurvePreset" tree) that hold
    a drawn curve, its name and its editor grid, and the writer and reader of those keys.
*/
namespace ZRKCurveState
{
    inline const juce::Identifier numCurves { "NUM_CURVES" };
    inline const juce::Identifier horizontalGridCount { "HORIZONTAL_GRID_COUNT" };
    inline const juce::Identifier verticalGridCount { "VERTICAL_GRID_COUNT" };
    inline const juce::Identifier curvePresetType { "CurvePreset" };

    /** A damaged or hostile state cannot make a reader build more points than the table has samples. */
    inline constexpr int maxPoints = ZRKCurveRepair::maxPoints;
    static_assert (maxPoints == static_cast<int> (ZRKClickableWavetable::defaultTableSize));

    /** The grid counts a state may set; the largest are the finest the editor's grid menus offer. */
    inline constexpr int minGridCount = 1;
    inline constexpr int maxHorizontalGridCount = 96;
    inline constexpr int maxVerticalGridCount = 48;

    /** A curve as a state stores it: its points and its grid counts. */
    struct Curve
    {
        juce::Array<ZRKClickableWavetableCurve> points;
        int horizontalGridCount = ZRKClickableWavetable::defaultHorizontalGridDivisions;
        int verticalGridCount = ZRKClickableWavetable::defaultVerticalGridDivisions;
    };

    /** The triangle of a new curve on the 16 by 8 grid. */
    Curve makeDefaultCurve();

    /** The four keys of point i: END_POINT_X_i, END_POINT_Y_i, CONTROL_POINT_X_i, CONTROL_POINT_Y_i. */
    juce::Identifier endPointX (int index);
    juce::Identifier endPointY (int index);
    juce::Identifier controlPointX (int index);
    juce::Identifier controlPointY (int index);

    /**
        Writes the name, the point count, each point's four keys and the grid counts, in that
        order. Keys of points beyond the count, left from a longer curve, stay.
    */
    void write (const Curve& curve, const juce::var& envelopeName, juce::ValueTree& target);

    /** Writes the table's curve. */
    void write (const ZRKClickableWavetable& table, const juce::var& envelopeName, juce::ValueTree& target);

    /** Whether the name is one of the curve keys: the name, the count, a point key or a grid count. */
    bool isCurveKey (const juce::Identifier& name);

    /**
        The curve a state or a "CurvePreset" tree holds, checked whole: the point count is a whole
        number from 1 to maxPoints, every counted point has its four keys, each a finite number
        (a number, or a text that is one number and nothing else), and a grid count, when there is
        one, is a whole number (then clamped). Anything else gives no curve and, when asked, the
        reason: a damaged file or host state never reaches the curve in part.
    */
    std::optional<Curve> parse (const juce::ValueTree& state, juce::String* problem = nullptr);

    /**
        Gives the table the curve a state holds, made a valid curve (ZRKCurveRepair), and returns
        true; a state whose curve parse refuses gives the table the default curve and returns false.
    */
    bool read (const juce::ValueTree& state, ZRKClickableWavetable& table, juce::String* problem = nullptr);
}
