/*
 * Both detectors smooth a rectified or squared input with a one-pole recursion that picks its
 * speed by whether the target lies above or below the envelope. State is loaded into locals,
 * advanced per sample and stored at the end, so a signal may be split into blocks. The onset
 * detector compares such an envelope with a slower one.
 */
#include "dsp_collection/analysis/EnvelopeDetectors.h"

#include <algorithm>
#include <cmath>

namespace DspCollection
{
    namespace
    {
        /** Added to every follower target so an envelope never decays to subnormal values: the
            single-precision values of 1e-15 and, for the power of the RMS mode, 1e-30. */
        constexpr float targetFloor = 1e-15f;
        // This is the square of targetFloor, so after the square root the RMS mode settles at the
        // same 1e-15 in silence.
        constexpr float powerTargetFloor = 1e-30f;
        constexpr float onsetScale = 1.4f;

        // A time of 4 gives 0.25, so a step from 0 to 1 reaches 0.25, then 0.4375. Times of 1 or
        // less give 1, and the envelope jumps straight to its target.
        float _coefficient (float time)
        {
            return 1.0f / std::max (1.0f, time);
        }
    }

    void envelopeFollower (const float* input, float* envelope, float* state, int N,
                           float attackTime, float releaseTime, EnvelopeFollowerMode mode)
    {
        const float attack = _coefficient (attackTime);
        const float release = _coefficient (releaseTime);
        float env = state[0];

        for (int t = 0; t < N; ++t)
        {
            const float x = input[t];
            float target;

            if (mode == magnitudeEnvelope)
                target = std::abs (x) + targetFloor;
            else if (mode == powerEnvelope)
                target = x * x + targetFloor;
            else
                target = x * x + powerTargetFloor;

            env += (target - env) * (env < target ? attack : release);
            envelope[t] = (mode == magnitudeEnvelope || mode == powerEnvelope) ? env : std::sqrt (env);
        }

        // The state is stored before any square root, so the RMS mode resumes in power.
        state[0] = env;
    }

    void onsetDetectionFunction (const float* input, float* onset, float* state, int N,
                                 float attackTime, float releaseTime, float holdLength, float bias)
    {
        const float attack = _coefficient (attackTime);
        const float release = _coefficient (releaseTime);
        float fast = state[0];
        float slow = state[1];
        float hold = state[2];

        for (int t = 0; t < N; ++t)
        {
            const float e = std::abs (input[t]) + targetFloor;
            fast += (e - fast) * (e > fast ? attack : release);

            if (hold > 0.0f)
            {
                // Pinning slow to fast makes the onset 0 during the hold when bias is not
                // negative, so one attack does not retrigger at once.
                slow = fast;
                hold -= 1.0f;
            }
            else
            {
                slow += (fast - slow) * release;
            }

            // With no bias, fast at twice slow gives 1.4 and starts a hold; the threshold of 1 is
            // crossed at a ratio of about 1.71.
            const float value = std::max (0.0f, (fast / (slow + bias) - 1.0f) * onsetScale);
            onset[t] = value;

            if (value > 1.0f)
                hold = holdLength;
        }

        state[0] = fast;
        state[1] = slow;
        state[2] = hold;
    }
}
