#pragma once

#include <vector>

#include "dsp_collection/TransformReference.h"

/** Reproducible test data for the array routines. */
namespace RandomArrays
{
    /** count floats, uniform in [-1, 1); a complex array of n elements is 2n of them. */
    inline std::vector<float> randomFloats (int count, unsigned seed)
    {
        return TransformReference::convert<float> (TransformReference::randomSignal (count, seed));
    }
}
