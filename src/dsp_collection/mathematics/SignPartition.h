#pragma once

/**
    Splitting a sequence by the sign of a selector sequence: entries whose selector is greater than
    0 are the positive ones, all others (zero, negative, NaN) the rest; both groups keep their
    order. Any output may be null, with these rules: at least one of positiveValues and
    positivePositions is given; when otherValues is given, the other group is written in the form
    of the positive one (its values when positiveValues is given, its positions when
    positivePositions is given, so otherPositions is needed whenever positivePositions is given);
    without otherValues only the positive group is written.
*/
namespace DspCollection
{
    /** Returns the number of positive selectors; n <= 0 returns 0 and writes nothing. */
    int partitionBySign (const float* values, const float* selector, float* positiveValues,
                         float* otherValues, int* positivePositions, int* otherPositions, int n);
}
