#pragma once

#include "dsp_collection/transforms/ComplexValue.h"

namespace DspCollection
{
    /**
        Bin k of the discrete Fourier transform of n samples, X[k] = sum x[j] exp (-2 pi i j k / n),
        by the Goertzel recurrence in double precision. Any integer k works (bins repeat with
        period n). n < 1 gives 0.
    */
    ComplexValue<float> goertzelBin (const float* x, int n, int k);
}
