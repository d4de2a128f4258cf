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

    float timeFactor = -2.0f;
    float envelope = 0.0f;
    float resetValue = 0.0f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
    float attackSamples = -1.0f;
    float releaseSamples = -1.0f;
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
