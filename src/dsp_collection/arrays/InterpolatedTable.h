#pragma once

/**
    Reads a table with a 32-bit fixed-point phase and linear interpolation (a wavetable or
    resampling reader). The table holds 2^b intervals as 2^b + 1 floats, the last a guard point
    (a copy of entry 0 for a periodic table), for b from 1 to 30. The phase carries the index in
    its top b bits and the fraction below; positions are given and returned in table entries and
    wrap modulo 2^b.
*/
namespace DspCollection
{
    /** The fewest and most index bits a table may have. */
    constexpr int smallestTableBits = 1;
    constexpr int largestTableBits = 30;

    /**
        Writes n interpolated values from start, advancing by increment entries per value, and
        returns the position after the last step. Positions of any size wrap; a bit count outside
        1 ... 30, or a start or increment that is not finite or so large that its phase overflows
        a float, writes nothing and returns start.
    */
    float readTableInterpolated (float* out, int n, const float* table, int bits, float start, float increment);
}
