#pragma once

namespace DspCollection
{
    /**
        Adds the n values to counts[0 .. bins - 1], the bins splitting lo .. hi evenly; the upper
        edge hi belongs to the last bin. Counts are added to, never cleared. Returns the number of
        values not counted (below lo, above hi, or NaN). n <= 0 returns 0; bins <= 0 counts nothing
        and returns n, since there is no bin to write.
    */
    int histogramCount (const float* values, int* counts, int n, int bins, float lo, float hi);
}
