#pragma once

/**
    Harmonic checks on a magnitude spectrum of h = n / 2 bins (n the transform length): each
    harmonic is searched for the largest magnitude within 5 % of its expected bin. A harmonic whose
    search starts at bin 0 or below is skipped (bin 0); once a search starts beyond the spectrum,
    that harmonic and all higher ones get bin h - 1.
*/
namespace DspCollection
{
    /** The bin of harmonic 1, 4, 6 or 2 of the candidate frequency (cycles per sample), chosen
        by which set of the first twelve harmonics carries the energy, so that a candidate an
        octave or more off is corrected. */
    int correctHarmonicOctave (const float* magnitude, int n, float candidate);

    /**
        Inharmonicity coefficient B of the partials f_k = k f0 (1 + B (k^2 - 1)) of a fundamental
        f0 (in the units of binFrequencies), from the peaks of harmonics 1 ... K, whose bins are
        written to peakBins; from the sixth harmonic on, the search follows the running estimate.
        K < 1 gives 0 and writes nothing.
    */
    float estimateInharmonicity (int* peakBins, int K, const float* magnitude, const float* binFrequencies,
                                 int n, float f0);
}
