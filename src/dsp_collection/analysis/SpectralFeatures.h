#pragma once

/**
    Frame descriptors of a spectrum of n values (bin k at k / (2n) cycles per sample; magnitudes
    or powers as the caller chooses). Bin 0 (DC) is left out of the sums. The flux routines keep
    a caller-owned state of n values, zero at start: element 0 a running value, elements
    1 ... n - 1 the previous spectrum.
*/
namespace DspCollection
{
    /** Geometric over arithmetic mean of the bins from round (2n min (edge1, edge2)) to
        round (2n max (edge1, edge2)) (edges in cycles per sample), each bin clamped into
        1 ... n - 1; 1 for a band without energy or a spectrum with no bin besides DC. */
    float bandSpectralFlatness (const float* powerSpectrum, int n, float edge1, float edge2);

    /** The frequency below which the given fraction of the spectrum's sum lies, interpolated
        within the bin that crosses it; 0 when the fraction of the sum is below the smallest
        normal float, 0.5 when no bin reaches it. */
    float spectralRolloff (const float* spectrum, int n, float fraction);

    /** The frequency above which the given fraction of the sum lies, searched from the top;
        0.5 for a negligible fraction of the sum, 0 when no bin reaches it. */
    float spectralRolloffFromTop (const float* spectrum, int n, float fraction);

    /** sqrt |1 - cos| of the angle between this spectrum and the previous one (0 when either has
        no energy); state[0] keeps the norm. n < 1 gives 0 and leaves the state alone. */
    float spectralFluxCosine (const float* spectrum, float* state, int n);

    /** 1.44 ln of the summed absolute difference to the previous spectrum over its running mean
        (state[0]), or 0 when that is negative. n < 1 gives 0 and leaves the state alone. */
    float spectralFluxLog (const float* spectrum, float* state, int n);
}
