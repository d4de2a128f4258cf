#pragma once

#include "engine/dynamics/ZRKLevelDetector.h"

/** The static curves of ZRKDynamicsProcessor. */
enum ZRKDynamicsCurve
{
    compressorCurve = 0,
    limiterCurve = 1,
    upwardCompressorCurve = 2,
    expanderCurve = 3,
    upwardExpanderCurve = 4
};

/**
    A stereo gain computer: two peak detectors, a static decibel curve with a soft knee and the
    per-sample gains. The output node runs it as its limiter (compressor curve, unlinked), the
    distortion node as an expander.
*/
struct ZRKDynamicsProcessor
{
    /** The ratio the limiter curve always uses. */
    static constexpr float limiterRatio = 10000000.0f;

    /** The floor of the detector levels in dB. */
    static constexpr float floorDb = -100.0f;

    /**
        Updates the detector coefficients (only when a time or the rate changed) and the curve.
        The detectors' sampleRate must be set first.
    */
    void setParameters (float attackSeconds, float releaseSeconds, float newThresholdDb, float newRatio, float newKneeHalfWidthDb) noexcept;

    /** Detects both samples, computes the gains and applies them in place. */
    void processStereo (float& left, float& right) noexcept;

    /**
        processStereo over numSamples sample pairs, keeping each sample's gains in gainLeft and
        gainRight. On the downward curves a sample whose envelopes lie safely below the knee,
        and on the downward expander and the upward compressor one whose envelopes lie safely
        above it, gets unity gain without the logarithms, which is what the curve gives it;
        levelDb and gain end as processStereo leaves them after the last sample.
    */
    void processBlock (float* left, float* right, float* gainLeft, float* gainRight, int numSamples) noexcept;

    /** The static curve: an input level in dB to an output level in dB. */
    float computeOutputLevel (float x) const noexcept;

    ZRKLevelDetector leftDetector;
    ZRKLevelDetector rightDetector;

    /** The static curve (ZRKDynamicsCurve). */
    int curve = compressorCurve;

    /** Linked: both channels get the gain of the louder one. */
    bool stereoLinked = true;

    float thresholdDb = 0.0f;
    float ratio = 1.0f;

    /** Half the width of the soft knee; 0 for a hard knee. */
    float kneeHalfWidthDb = 0.0f;

    /** The knee's edges, threshold ∓ half-width. */
    float kneeLowDb = 0.0f;
    float kneeHighDb = 0.0f;

    /** The largest gain the upward curves may apply. */
    float maxBoostDb = 6.0f;

    /** 1 / ratio - 1. */
    float slope = 0.0f;

    /** The detector levels of the last sample, left and right. */
    float levelDb[2] { 0.0f, 0.0f };

    /** The linear gains of the last sample, left and right. */
    float gain[2] { 1.0f, 1.0f };

private:
    static float _toDecibels (float envelope) noexcept;
    float _gainFor (float levelDecibels) const noexcept;
    void _applyEnvelopes (float envelopeLeft, float envelopeRight, float& left, float& right) noexcept;

    /**
        Envelopes below this give levels below the knee on the downward curves (0: none do);
        worked out again when the knee moves.
    */
    float quietEnvelope = 0.0f;
    float quietEnvelopeKneeDb = 0.0f;
    bool quietEnvelopeKnown = false;

    /**
        Envelopes at or above this give levels above the knee (on the curves that pass those
        levels through); worked out again when the knee moves.
    */
    float loudEnvelope = 0.0f;
    float loudEnvelopeKneeDb = 0.0f;
    bool loudEnvelopeKnown = false;
};
