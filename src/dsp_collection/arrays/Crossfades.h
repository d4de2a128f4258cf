#pragma once

/**
    Blends of two buffers and an affine remapping of one. The blends write into v, which holds the
    start of the fade, while w holds its end. A count of zero or less writes nothing.
*/
namespace DspCollection
{
    /** v[i] = v[i] + (w[i] - v[i]) t with t running from 0 to 1 by repeated addition of
        1/(n - 1) in double; one sample gives the midpoint. */
    void crossfadeLinear (float* v, const float* w, int n);

    /** v[i] = cos (i d) v[i] + sin (i d) w[i] with d = (pi/2)/(n - 1), the gains from a rotation
        recurrence; one sample gives (v + w) / sqrt 2. */
    void crossfadeEqualPower (float* v, const float* w, int n);

    /** v[i] = v[i] + (w[i] - v[i]) m[i]: weight 0 keeps v, weight 1 takes w. */
    void mixByWeights (float* v, const float* w, const float* m, int n);

    /**
        Maps v affinely so that the source value c lands on the target a and d on b, and returns
        the offset of the map. When c and d are closer than the guard value the slope is their
        difference itself and the offset (a + b)/2, so c = d maps every finite value to (a + b)/2.
    */
    float rescaleRange (float* v, int n, float a, float b, float c, float d);
}
