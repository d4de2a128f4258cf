#pragma once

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

    /** A stored grid count brought into minGridCount..maximum; a missing value gives the fallback. */
    int clampGridCount (const juce::var& value, int fallback, int maximum);

    /** The four keys of point i: END_POINT_X_i, END_POINT_Y_i, CONTROL_POINT_X_i, CONTROL_POINT_Y_i. */
    juce::Identifier endPointX (int index);
    juce::Identifier endPointY (int index);
    juce::Identifier controlPointX (int index);
    juce::Identifier controlPointY (int index);

    /**
        Writes the name, the point count, each point's four keys and the grid counts, in that
        order. Keys of points beyond the count, left from a longer curve, stay.
    */
    void write (const ZRKClickableWavetable& table, const juce::var& envelopeName, juce::ValueTree& target);

    /** Whether the name is one of the curve keys: the name, the count, a point key or a grid count. */
    bool isCurveKey (const juce::Identifier& name);

    /**
        Whether a tree is a whole curve preset: a "CurvePreset" with a point count from 1 to
        maxPoints and, for every counted point, all four keys holding finite numbers. Anything
        else is refused whole, so a damaged file never reaches the curve.
    */
    bool isCompleteCurvePreset (const juce::ValueTree& tree);

    /**
        Gives the table the points and grid counts a state holds: a missing or non-positive count
        is 0 points (the table then keeps its samples), a count above maxPoints is capped,
        missing and non-finite values read as 0 and the points are made a valid curve
        (ZRKCurveRepair); missing grid counts read as 16 and 8, and grid counts are clamped.
    */
    void read (const juce::ValueTree& state, ZRKClickableWavetable& table);
}
