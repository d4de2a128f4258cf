#pragma once

/** Search of an ascending float sequence. */
namespace DspCollection
{
    /**
        The largest position whose value is <= x (the last of a run of equal values), by halving
        in about log2 n steps whatever the data; 0 when x is below values[0], when x is NaN and
        when n <= 1 (values is then not read).
    */
    int searchSortedFloor (const float* values, float x, int n);
}
