#pragma once

#include <complex>

#include "filters/ZRKMorphResponseSnapshot.h"

/** The morph filter's frequency response, evaluated for one published state. */
namespace ZRKMorphFilterResponse
{
    /**
        The complex response of both channels at a frequency (Hz): each section's transfer
        function on the unit circle, combined with the type's topology and crossfade at the
        state's morph; 1 for a state without a known type. A display reads the state once and
        evaluates every frequency of it. Allocates nothing.
    */
    void evaluate (const ZRKMorphResponseSnapshot::Values& state, float frequency,
                   std::complex<float>& left, std::complex<float>& right) noexcept;
}
