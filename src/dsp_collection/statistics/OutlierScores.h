#pragma once

namespace DspCollection
{
    /**
        Robust outlier scores: scores[i] = |values[i] - median| / threshold - 1 with the threshold
        k 5.18 MAD (the raw median absolute deviation), so a positive score marks a value beyond
        the threshold, by how many thresholds. Returns the number of positive scores; when the
        threshold is not above the guard value (no spread, k <= 0) every score is -1 and the result
        0. values is unchanged; n <= 0 writes nothing and returns 0.
    */
    int madOutlierScores (float* scores, const float* values, int n, float k);
}
