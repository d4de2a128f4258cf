#pragma once

/**
    In-place descending quicksort that carries a companion index array through every exchange.
    The first entry of each range is the pivot and both scans stop at values equal to it, so the
    sort is not stable; it needs no work memory. The smaller part of each partition is sorted by
    recursion and the larger one by the loop, which bounds the recursion depth by log2 n even on
    sorted input (where the comparisons grow as n^2 / 2).
*/
namespace DspCollection
{
    /** indices[k] = k, then sorts values[0 .. n - 1] descending with the indices; afterwards
        indices[k] tells where the k-th largest value stood. n <= 0 writes nothing. */
    void sortDescendingWithIndex (float* values, int* indices, int n);

    /** Sorts values[first .. last] (inclusive) descending, applying every exchange to indices
        too; an empty or single-entry range, or a negative first, changes nothing. */
    void sortDescendingRange (float* values, int* indices, int last, int first);
}
