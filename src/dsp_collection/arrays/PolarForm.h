#pragma once

/**
    Conversions of complex arrays (n elements as 2n floats, real part first) to and from polar
    form, in single precision without scaling against overflow. A count of zero or less writes
    nothing.
*/
namespace DspCollection
{
    /** out[k] = sqrt (re^2 + im^2). */
    void complexMagnitude (float* out, const float* z, int n);

    /** out[k] = re^2 + im^2. */
    void complexMagnitudeSquared (float* out, const float* z, int n);

    /** out[k] = atan2 (im, re) in radians. */
    void complexPhase (float* out, const float* z, int n);

    /** z[k] = (magnitude[k] cos (phase[k]), magnitude[k] sin (phase[k])). */
    void complexFromPolar (float* z, const float* magnitude, const float* phase, int n);

    /** z[k] keeps its phase and takes magnitude[k]; a zero element stays zero. */
    void complexSetMagnitude (float* z, const float* magnitude, int n);
}
