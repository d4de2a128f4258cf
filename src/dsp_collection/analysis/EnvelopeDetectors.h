#pragma once

/**
    Sample-level detectors with attack and release times in samples (the smoothing coefficient of
    a time T is 1 / max (1, T)), each keeping its state in a caller-owned array, zero at start.
*/
namespace DspCollection
{
    /** What envelopeFollower follows; any other value follows the RMS. */
    enum EnvelopeFollowerMode : int
    {
        magnitudeEnvelope = 0,
        powerEnvelope = 1,
        rmsEnvelope = 2
    };

    /** Attack/release follower of |x|, x^2 or the RMS of x; state holds the envelope (in power
        for the RMS mode). */
    void envelopeFollower (const float* input, float* envelope, float* state, int N,
                           float attackTime, float releaseTime, EnvelopeFollowerMode mode);

    /**
        Onset detection function: max (0, 1.4 (fast / (slow + bias) - 1)) of a fast attack/release
        envelope of |x| over a slow envelope that follows it at the release rate, or is held on it
        for the hold length after every sample whose onset exceeds 1. state holds the fast
        envelope, the slow envelope and the hold counter.
    */
    void onsetDetectionFunction (const float* input, float* onset, float* state, int N,
                                 float attackTime, float releaseTime, float holdLength, float bias);
}
