#pragma once

/**
    Discrete cosine and sine transforms of types II and III, in place and unscaled: a real FFT of
    the same length combined with a rotation of mirrored pairs of values, so no work array and no
    tables are needed. A negative sign selects type II and a non-negative one type III.

    Inversion: after type II, halve a[0], apply type III and multiply by 2/n; after type III,
    apply type II, halve a[0] and multiply by 2/n. Instantiated for float and double.
*/
namespace DspCollection
{
    /**
        sign < 0 (type II): C[k] = sum a[j] cos (pi (j + 1/2) k / n), k = 0 ... n-1.
        sign >= 0 (type III): C[k] = sum a[j] cos (pi j (k + 1/2) / n), a[0] with full weight.
        n must be a power of two of at least 2; any other n writes nothing.
    */
    template <typename Sample>
    void discreteCosineTransform (int n, int sign, Sample* a);

    /**
        sign < 0 (type II): S[k] = sum a[j] sin (pi (j + 1/2) k / n) for k = 1 ... n, with S[k]
        in a[k] for k < n and S[n] in a[0].
        sign >= 0 (type III): reads A[j] = a[j] for j = 1 ... n-1 and A[n] = a[0], and gives
        S[k] = sum over j = 1 ... n of A[j] sin (pi j (k + 1/2) / n) in a[k], k = 0 ... n-1.
        n must be a power of two of at least 2; any other n writes nothing.
    */
    template <typename Sample>
    void discreteSineTransform (int n, int sign, Sample* a);

    /** Rotates each pair (a[p], a[n-p]), 0 < p < n/2, by the cosine transform's weights and
        scales a[n/2] by 1/sqrt(2); for n > 4. */
    template <typename Sample>
    void cosineRotation (int n, Sample* a);

    /** The same rotation for the sine transform; for n > 4. */
    template <typename Sample>
    void sineRotation (int n, Sample* a);

    /** cosineRotation for n = 4 and 2, with constant weights. */
    template <typename Sample>
    void cosineRotationSmall (int n, Sample* a);

    /** sineRotation for n = 4 and 2, with constant weights. */
    template <typename Sample>
    void sineRotationSmall (int n, Sample* a);
}
