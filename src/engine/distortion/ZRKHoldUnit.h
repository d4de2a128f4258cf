#pragma once

#include <algorithm>
#include <limits>

#include "dsp/ZRKDSPBase.h"

/**
    What the noise and sample-rate units share: the amount ramp (ramp 0), the law type and the
    hold state that lets a law repeat or hold values from one sample to the next.
*/
class ZRKHoldUnit : public ZRKDSPBase<1>
{
public:
    static constexpr int numTypes = 6;

    /** Blocks run in chunks of this many samples: a sequential pass for the clock, the holds and
        the random draws, and vectorisable passes for the arithmetic around them. */
    static constexpr int chunkSize = 64;

    /**
        Runs a block chunk by chunk: each chunk's smoothed amounts are filled, then handed with the
        chunk's samples to processChunk (samples, amounts, length). A type outside 0 to 5 leaves
        the samples untouched.
    */
    template <typename ChunkFunction>
    void forEachChunk (float* samples, int numSamples, ChunkFunction&& processChunk) noexcept
    {
        if (type < 0 || type >= numTypes)
            return;

        float amounts[chunkSize];

        for (int start = 0; start < numSamples; start += chunkSize)
        {
            const auto n = std::min (chunkSize, numSamples - start);
            smoothedValues[0].fillNextValues (amounts, n);
            processChunk (samples + start, amounts, n);
        }
    }

    /**
        A hold length of period/44100 seconds in samples at rate; a non-finite period ends the hold
        at once. Written without a branch so that block loops over it vectorise.
    */
    static int holdLengthAt (float period, float rate) noexcept
    {
        const auto finite = std::abs (period) <= std::numeric_limits<float>::max();
        const auto length = static_cast<int> (std::nearbyint (static_cast<double> (finite ? period : 0.0f) / referenceRate * static_cast<double> (rate)));
        return finite ? length : 0;
    }

    /**
        What a hold keeps of value: the value when finite, 0 otherwise, so that one bad input
        sample cannot repeat for ever. A comparison, so that block loops over it vectorise.
    */
    static float keptByHold (float value) noexcept
    {
        return std::abs (value) <= std::numeric_limits<float>::max() ? value : 0.0f;
    }

    /** The base prepare, then the hold state cleared. */
    void prepare (float newSampleRate, float newBlockSize) override
    {
        ZRKDSPBase<1>::prepare (newSampleRate, newBlockSize);
        clearHoldState();
        const auto period = std::nearbyint (referenceRate / static_cast<double> (newSampleRate));
        decisionPeriod = period >= 0.0 && period < 65536.0 ? static_cast<int> (period) : 1; // a rate of 0 gives no usable period
        cachedClockRate = -1.0f;
    }

    /** Restarts the unit from silence (the single-cycle display does so before each drawing). */
    void clearHoldState() noexcept
    {
        heldValue = 0.0f;
        holdCounter = 0;
        phase = 0.0f;
    }

    /** The law, 0 to 5; any other value leaves samples untouched. */
    int type = 0;

    /** The value the hold and repeat effects hold. */
    float heldValue = 0.0f;

    /** Samples counted in the running hold period. */
    int holdCounter = 0;

    /** The hold clock, 0 to 1. */
    float phase = 0.0f;

protected:
    /** The rate at which the hold clocks and periods were tuned. */
    static constexpr double referenceRate = 44100.0;

    /** Advances the hold clock by 1/(1 + kb·fs/44100); true when it wraps past 1. */
    bool _advanceClock (float kb) noexcept
    {
        // The increment only changes with the amount, so it is recomputed only then.
        if (! (kb == cachedClockRate))
        {
            cachedClockRate = kb;
            clockIncrement = sampleRate / (sampleRate / static_cast<float> (referenceRate) * kb + 1.0f) / sampleRate;
        }

        phase += clockIncrement;

        if (phase >= 1.0f)
        {
            phase -= 1.0f;
            return true;
        }

        return false;
    }

    /** Counts one sample of the repeat-decision period (rint(44100/fs) samples). */
    void _countDecisionPeriod() noexcept
    {
        holdCounter = holdCounter + 1 < decisionPeriod ? holdCounter + 1 : 0;
    }

    /** Holds value as keptByHold() keeps it. */
    void _hold (float value) noexcept
    {
        heldValue = keptByHold (value);
    }

    /** The triangle of the hold clock: 0 at the wrap, 0.5 halfway. */
    float _clockTriangle() const noexcept
    {
        return phase < 0.5f ? phase : 1.0f - phase;
    }

    /** rint(44100/fs): the repeat laws decide once per this many samples (0 and 1 both mean every sample). */
    int decisionPeriod = 1;

    /** The clock rate k·b the increment was last computed for; negative forces a recomputation. */
    float cachedClockRate = -1.0f;
    float clockIncrement = 0.0f;
};
