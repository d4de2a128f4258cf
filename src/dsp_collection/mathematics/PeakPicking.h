#pragma once

/**
    Turning points of a float sequence. Positions are written from index 0 upward in ascending
    order; the caller provides room for (n - 1) / 2 of them. Fewer than three values give none.
*/
namespace DspCollection
{
    /** Local maxima: values[j] >= values[j - 1] and values[j] > values[j + 1], so a flat top is
        reported once, at its last entry. Returns the number of positions written. */
    int findPeaks (const float* values, int* positions, int n);

    /** Local minima: values[j - 1] > values[j] and values[j + 1] >= values[j], so a flat bottom is
        reported once, at its first entry. Returns the number of positions written. */
    int findTroughs (const float* values, int* positions, int n);
}
