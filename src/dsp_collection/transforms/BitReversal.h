#pragma once

/**
    The bit-reversal permutations that put the transforms' results in natural order. rev (k)
    reverses the log2 (P) low bits of k for a permutation of P entries; the reversed index is
    advanced by a reversed-carry increment instead of being reversed anew for every k. The complex
    permutations move whole points (pairs of reals). Instantiated for float and double.
*/
namespace DspCollection
{
    /** Exchanges points z[k] and z[rev (k)] of the n/2 points of n reals (n a power of two). */
    template <typename Sample>
    void bitReverseComplex (int n, Sample* a);

    /** The permutation of bitReverseComplex, with every point conjugated, those that stay in place included. */
    template <typename Sample>
    void bitReverseConjugate (int n, Sample* a);

    /** The bit-reversal permutation of 16 points. */
    template <typename Sample>
    void bitReverse16 (Sample* a);

    /** The bit-reversal permutation of 8 points. */
    template <typename Sample>
    void bitReverse8 (Sample* a);

    /** out[k] = in[rev ((16 - k) mod 16)] on 16 points: bit reversal and index negation in one pass. */
    template <typename Sample>
    void bitReverse16Negated (Sample* a);

    /** out[k] = in[rev ((8 - k) mod 8)] on 8 points. */
    template <typename Sample>
    void bitReverse8Negated (Sample* a);

    /** Exchanges a[k] and a[rev (k)] for the n reals; does nothing unless n is a power of two. */
    template <typename Sample>
    void bitReverseReal (int n, Sample* a);
}
