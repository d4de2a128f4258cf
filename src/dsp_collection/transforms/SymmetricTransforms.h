#pragma once

/**
    Transforms of real symmetric and antisymmetric data, in place and unscaled: the type I
    cosine transform on n + 1 values and the type I sine transform on n - 1 values. Both halve the
    problem repeatedly down to type III transforms and a real bit reversal, with no work array
    and no tables. Instantiated for float and double.
*/
namespace DspCollection
{
    /**
        C[k] = sum over j = 0 ... n of a[j] cos (pi j k / n), k = 0 ... n, every term with full
        weight; reads and writes the n + 1 values a[0 ... n]. Inverse: halve a[0] and a[n],
        transform, halve a[0] and a[n] again and multiply by 2/n.
        n must be a power of two of at least 2; any other n writes nothing.
    */
    template <typename Sample>
    void symmetricCosineTransform (int n, Sample* a);

    /**
        S[k] = sum over j = 1 ... n-1 of a[j] sin (pi j k / n) in a[k], k = 1 ... n-1; a[0] is
        ignored and set to 0. Transforming twice gives n/2 times the input.
        n must be a power of two of at least 2; any other n writes nothing.
    */
    template <typename Sample>
    void antisymmetricSineTransform (int n, Sample* a);
}
