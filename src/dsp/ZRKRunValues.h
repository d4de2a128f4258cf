#pragma once

/**
    The values a run of samples takes from a smoothed parameter, as a block loop reads them:
    Ramping while the ramp moves (one value per sample), Settled once it has settled (the same
    value for every sample, so that what depends on it alone is worked out once per run). A loop
    templated on either reads values[i] and does the same arithmetic per sample for both.
*/
struct ZRKRunValues
{
    /** One value per sample. */
    struct Ramping
    {
        const float* values;
        float operator[] (int i) const noexcept { return values[i]; }
    };

    /** The same value for every sample. */
    struct Settled
    {
        float value;
        float operator[] (int) const noexcept { return value; }
    };
};
