/*
 * Follows each channel's envelope, turns it into decibels, reads the output level from the chosen
 * curve and scales the sample by the difference. The curve must be chosen before setParameters,
 * which derives the ratio, the knee edges and two envelope limits from it and its arguments.
 * processBlock uses those limits to skip the logarithm and the power where the gain is known to be
 * 1. After either process call, levelDb and gain describe the last sample.
 */
#include "engine/dynamics/ZRKDynamicsProcessor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    /**
        How far below the knee (dB) an envelope must lie to skip the logarithm: far more than the
        rounding of the float decibel conversion, so such a level is surely below the knee.
    */
    constexpr double quietMarginDb = 0.001;
}

void ZRKDynamicsProcessor::setParameters (float attackSeconds, float releaseSeconds, float newThresholdDb,
                                          float newRatio, float newKneeHalfWidthDb) noexcept
{
    leftDetector.setTimes (attackSeconds, releaseSeconds);
    rightDetector.setTimes (attackSeconds, releaseSeconds);

    ratio = curve == limiterCurve ? limiterRatio : newRatio;
    // The knee formulas build on this: a ratio of 4 gives -0.75 and a ratio of 1 gives 0. The
    // ratio must not be 0.
    slope = 1.0f / ratio - 1.0f;
    thresholdDb = newThresholdDb;
    kneeHalfWidthDb = newKneeHalfWidthDb;
    kneeLowDb = thresholdDb - kneeHalfWidthDb;
    kneeHighDb = thresholdDb + kneeHalfWidthDb;
    // Caps the two upward curves only; 6 dB is a gain of about 2.
    maxBoostDb = 6.0f;

    // The power is recomputed only when the knee's lower edge moves. An edge at -20 dB gives a
    // limit of about 0.09999, just under the exact 0.1.
    if (! quietEnvelopeKnown || kneeLowDb != quietEnvelopeKneeDb)
    {
        quietEnvelopeKnown = true;
        quietEnvelopeKneeDb = kneeLowDb;
        const auto quietDb = static_cast<double> (kneeLowDb) - quietMarginDb;

        // At or below the floor every level reads as the floor, which may sit inside the knee.
        quietEnvelope = quietDb > static_cast<double> (floorDb) ? static_cast<float> (std::pow (10.0, quietDb / 20.0)) : 0.0f;
    }

    if (! loudEnvelopeKnown || kneeHighDb != loudEnvelopeKneeDb)
    {
        loudEnvelopeKnown = true;
        loudEnvelopeKneeDb = kneeHighDb;
        const auto loudDb = static_cast<double> (kneeHighDb) + quietMarginDb;

        // Beyond the float range no envelope is loud enough (the conversion gives infinity).
        loudEnvelope = static_cast<float> (std::pow (10.0, std::max (loudDb, static_cast<double> (floorDb)) / 20.0));
    }
}

// Expects an envelope of 0 or more. The floor keeps minus infinity out of the subtraction in
// _gainFor.
float ZRKDynamicsProcessor::_toDecibels (float envelope) noexcept
{
    if (envelope == 0.0f)
        return floorDb;

    return std::max (20.0f * std::log10 (envelope), floorDb);
}

float ZRKDynamicsProcessor::_gainFor (float levelDecibels) const noexcept
{
    const auto outputDecibels = computeOutputLevel (levelDecibels);

    // Where the curve passes the level through, the gain is 10^0 = 1: no need for the power.
    if (outputDecibels == levelDecibels)
        return 1.0f;

    // The factor 0.05 is 1/20: a level of -8 dB with an output of -17 dB gives 10^-0.45, about
    // 0.355.
    return std::pow (10.0f, (outputDecibels - levelDecibels) * 0.05f);
}

void ZRKDynamicsProcessor::processStereo (float& left, float& right) noexcept
{
    const auto envelopeLeft = leftDetector.processSample (left);
    const auto envelopeRight = rightDetector.processSample (right);
    _applyEnvelopes (envelopeLeft, envelopeRight, left, right);
}

void ZRKDynamicsProcessor::processBlock (float* left, float* right, float* gainLeft, float* gainRight, int numSamples) noexcept
{
    // A level below the knee passes the downward curves unchanged, and one above it the
    // downward expander and the upward compressor, so its gain is exactly 1.
    const auto belowKneeIsUnity = (curve == compressorCurve || curve == limiterCurve) && kneeHalfWidthDb >= 0.0f;
    const auto aboveKneeIsUnity = (curve == expanderCurve || curve == upwardCompressorCurve) && kneeHalfWidthDb >= 0.0f;
    const auto quiet = belowKneeIsUnity ? quietEnvelope : 0.0f;
    // The fallbacks 0 and infinity make both tests fail for ordinary envelopes, so a curve without
    // a shortcut takes the full path.
    const auto loud = aboveKneeIsUnity ? loudEnvelope : std::numeric_limits<float>::infinity();
    auto lastWasQuiet = false;
    float lastEnvelopes[2] { 0.0f, 0.0f };

    for (int i = 0; i < numSamples; ++i)
    {
        const auto envelopeLeft = leftDetector.processSample (left[i]);
        const auto envelopeRight = rightDetector.processSample (right[i]);
        // Both channels must lie on the same side, since a linked pair takes its gain from the
        // louder one. The detectors run before this test because their state has to advance on
        // every sample.
        lastWasQuiet = (envelopeLeft < quiet && envelopeRight < quiet) || (envelopeLeft >= loud && envelopeRight >= loud);

        if (lastWasQuiet)
        {
            lastEnvelopes[0] = envelopeLeft;
            lastEnvelopes[1] = envelopeRight;
            gainLeft[i] = 1.0f;
            gainRight[i] = 1.0f;
            continue;
        }

        _applyEnvelopes (envelopeLeft, envelopeRight, left[i], right[i]);
        gainLeft[i] = gain[0];
        gainRight[i] = gain[1];
    }

    // The shortcut leaves levelDb and gain stale, so they are brought up to date once if the block
    // ended on it. An empty block changes nothing.
    if (lastWasQuiet)
    {
        levelDb[0] = _toDecibels (lastEnvelopes[0]);
        levelDb[1] = _toDecibels (lastEnvelopes[1]);
        gain[0] = 1.0f;
        gain[1] = 1.0f;
    }
}

void ZRKDynamicsProcessor::_applyEnvelopes (float envelopeLeft, float envelopeRight, float& left, float& right) noexcept
{
    levelDb[0] = _toDecibels (envelopeLeft);
    levelDb[1] = _toDecibels (envelopeRight);

    if (stereoLinked)
    {
        // The louder channel sets one gain for both, which keeps the stereo balance: levels of -10
        // and -30 dB both get the gain for -10.
        const auto g = _gainFor (std::max (levelDb[0], levelDb[1]));
        gain[0] = g;
        gain[1] = g;
    }
    else
    {
        gain[0] = _gainFor (levelDb[0]);
        gain[1] = _gainFor (levelDb[1]);
    }

    left *= gain[0];
    right *= gain[1];
}

float ZRKDynamicsProcessor::computeOutputLevel (float x) const noexcept
{
    const auto t = thresholdDb;
    const auto r = ratio;
    const auto w = kneeHalfWidthDb;
    const auto s = slope;
    const auto b = maxBoostDb;
    // Requiring w > 0 also protects the divisions by 4w below.
    const auto inKnee = w > 0.0f && kneeLowDb <= x && x <= kneeHighDb;

    switch (curve)
    {
        case compressorCurve:
        case limiterCurve:
        {
            if (inKnee)
            {
                // d runs from 0 to 2w across the knee. With t = -20, w = 3 and ratio 4, x = -17
                // gives d = 6 and -17 - 2.25 = -19.25, the same as the straight line above the
                // knee.
                const auto d = x - t + w;
                return x + d * d * s / (4.0f * w);
            }

            if (x > kneeHighDb)
                return curve == limiterCurve ? t : t + (x - t) / r;

            return x;
        }

        case upwardCompressorCurve:
        {
            if (inKnee)
            {
                const auto d = x - t - w;
                return std::min (x + b, x - d * d * s / (4.0f * w));
            }

            // With t = -20 and ratio 4, x = -40 would rise to -25, but the boost limit holds it at
            // -34.
            return x < kneeLowDb ? std::min (x + b, t + (x - t) / r) : x;
        }

        case expanderCurve:
        {
            if (inKnee)
            {
                const auto d = x - t - w;
                // s · r equals 1 - r, or -3 for ratio 4. With t = -20 and w = 3, x = -23 gives -23
                // - 9 = -32, where the steep line begins.
                return x + d * d * s * r / (4.0f * w);
            }

            return x < t ? t + (x - t) * r : x;
        }

        case upwardExpanderCurve:
        {
            if (inKnee)
            {
                const auto d = x - t + w;
                // The same knee turned upwards: x = -17 would reach -8 with those settings, a
                // boost of 9 dB, and is held at -11.
                return std::min (x + b, x - d * d * s * r / (4.0f * w));
            }

            return x > t ? std::min (x + b, t + (x - t) * r) : x;
        }

        default:
            // An unknown curve returns the level itself, so _gainFor yields 1.
            return x;
    }
}
