#pragma once

/**
    Pitch of a frame x of n samples from its autocorrelation r[k] = sum x[j] x[j + k], the head
    and tail energies H[k] (of x[0 ... n - 1 - k]) and T[k] (of x[k ... n - 1]) and the difference
    function d[k] = H[k] + T[k] - 2 r[k] = sum (x[j] - x[j + k])^2, over the lags 1 ... h - 1,
    h = n / 2. The chosen lag g is refined by the parabola through its neighbours.
*/
namespace DspCollection
{
    /** How estimatePitch picks the period. The peak methods search from the first lag of
        negative autocorrelation; any value besides these four runs the trough method with its
        search starting there too. */
    enum PitchMethod : int
    {
        /** The autocorrelation peak of the largest r / (H + T). */
        normalisedCorrelationPeak = 0,
        /** The autocorrelation peak of the largest r^2 / (H T). */
        squaredCorrelationPeak = 1,
        /** As squaredCorrelationPeak, but after the first clearly periodic peak only the next few
            peaks compete, weighted down with their distance: a guard against octave errors. */
        octaveGuardedPeak = 2,
        /** The lowest trough of the cumulative-mean-normalised difference, weighted up towards
            long lags, searched from lag 1. */
        differenceTrough = 3
    };

    /** The outcome of estimatePitch. */
    struct PitchEstimate
    {
        /** 1 / the refined period, in cycles per sample. */
        float frequency;
        /** How well the frame repeats at that period, from 0 to 1. */
        float clarity;
    };

    /**
        Estimates the period of the frame. When nothing qualifies the search's first lag stays the
        result, with the clarity of its own refinement (0 for the trough method, whose lag 1 is
        left unrefined). The refinement reads the tables one or two lags beyond h - 1 where the
        result lies at their end; they are formed for the lags up to h + 1. A frame of fewer than
        4 samples (no lag to search) or of more than 2^29 (beyond the transform) gives
        frequency 0 and clarity 0.
    */
    PitchEstimate estimatePitch (const float* x, int n, PitchMethod method);
}
