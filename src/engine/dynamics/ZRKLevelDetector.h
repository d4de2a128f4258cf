#pragma once

#include <cmath>

/**
    A one-channel branching peak detector: a one-pole follower of the rectified signal with
    separate attack and release coefficients, softly flushed to zero near silence.
*/
struct ZRKLevelDetector
{
    /** The smallest normal float. */
    static constexpr float smallestNormal = 1.17549435e-38f;

    /** Below this envelope (about -95.9 dBFS) the flush starts pulling the envelope down. */
    static constexpr float flushThreshold = 1.6e-5f;

    /** The float just below 1. */
    static constexpr float belowOne = 0.99999988f;

    /**
        Recomputes the coefficients for the given times (seconds) when time × rate changed:
        exp(timeFactor / (time × rate)), or 0 for a non-positive product.
    */
    void setTimes (float attackSeconds, float releaseSeconds) noexcept
    {
        _updateCoefficient (attackSeconds * sampleRate, attackSamples, attackCoefficient);
        _updateCoefficient (releaseSeconds * sampleRate, releaseSamples, releaseCoefficient);
    }

    /** One detector step; returns the new envelope. A non-finite sample counts as silence. */
    float processSample (float x) noexcept
    {
        x = std::isfinite (x) ? std::abs (x) : 0.0f;
        const auto c = x > envelope ? attackCoefficient : releaseCoefficient;
        envelope = x + (envelope - x) * c;

        if (envelope < smallestNormal)
            envelope = 0.0f;
        else if (envelope <= flushThreshold)
            envelope = envelope * ((envelope - smallestNormal) * belowOne / flushThreshold);

        return envelope;
    }

    /** The numerator of the coefficient exponent. */
    float timeFactor = -2.0f;

    /** The detector state and output (linear amplitude). */
    float envelope = 0.0f;

    /** What the owner copies into envelope when it re-prepares. */
    float resetValue = 0.0f;

    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;

    /** The time × rate products the coefficients were computed for; -1 forces the first computation. */
    float attackSamples = -1.0f;
    float releaseSamples = -1.0f;

    /** Written by the owner at prepare. */
    float sampleRate = 0.0f;

private:
    void _updateCoefficient (float samples, float& cachedSamples, float& coefficient) const noexcept
    {
        if (samples == cachedSamples)
            return;

        cachedSamples = samples;
        coefficient = samples > 0.0f ? std::exp (timeFactor / samples) : 0.0f;
    }
};
