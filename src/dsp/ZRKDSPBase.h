#pragma once

#include <array>
#include <cmath>

#include "dsp/ZRKDualSmoothedValue.h"

/**
    Base of every DSP block: the rate and maximum block size the block runs at, and N parameter
    ramps. prepare() is where a block sizes everything, so processing never touches the heap.

    Owners set each ramp once per block through setSmoothedTarget(); after every prepare() each
    ramp reads 1.0 until the owner's next targets, which it ramps to (or, for a block that
    startsAtFirstTargets, jumps to).
*/
template <int NumSmoothedValues>
class ZRKDSPBase
{
public:
    static_assert (NumSmoothedValues >= 0 && NumSmoothedValues <= 4, "a block holds at most four ramps");

    static constexpr int numSmoothedValues = NumSmoothedValues;

    /** 256 samples at 44.1 kHz, as a single-precision constant widened to double. */
    static constexpr double rampSeconds = static_cast<double> (256.0f / 44100.0f);

    virtual ~ZRKDSPBase() = default;

    /**
        Stores the rate and block size and resets every ramp to 1.0 with the standard length.
        Overrides call this first.
    */
    virtual void prepare (float newSampleRate, float newBlockSize)
    {
        sampleRate = newSampleRate;
        halfSampleRate = 0.5f * newSampleRate;
        blockSize = newBlockSize;

        const auto steps = getRampSteps (newSampleRate);

        for (auto& value : smoothedValues)
        {
            value.reset (steps);
            value.setValueImmediately (1.0f);
        }

        firstTargetsPending = startsAtFirstTargets ? allRamps : 0u;
        prepared = true;
    }

    /** The standard ramp length in samples: 255 at 44.1 kHz, 278 at 48 kHz. */
    static int getRampSteps (float rate) noexcept
    {
        return static_cast<int> (std::floor (static_cast<double> (rate) * rampSeconds));
    }

    /**
        Ramps value index to newValue, or jumps there while smoothing is disabled or when this is
        the ramp's first target after a prepare of a block that startsAtFirstTargets.
    */
    void setSmoothedTarget (int index, float newValue) noexcept
    {
        auto& value = smoothedValues[static_cast<size_t> (index)];
        const auto jump = ! smoothingEnabled || isFirstTargetPending (index);
        firstTargetsPending &= ~rampBit (index);

        if (jump)
            value.setValueImmediately (newValue);
        else
            value.setTargetValue (newValue);
    }

    /** True until ramp index gets its first target after a prepare of a block that startsAtFirstTargets. */
    bool isFirstTargetPending (int index) const noexcept { return (firstTargetsPending & rampBit (index)) != 0; }

    bool isPrepared() const noexcept { return prepared; }
    float getSampleRate() const noexcept { return sampleRate; }
    float getHalfSampleRate() const noexcept { return halfSampleRate; }
    float getBlockSize() const noexcept { return blockSize; }

    /** The block's parameter ramps. */
    std::array<ZRKDualSmoothedValue, static_cast<size_t> (NumSmoothedValues)> smoothedValues;

    /** When false, setSmoothedTarget jumps instead of ramping (the single-cycle display's stages). */
    bool smoothingEnabled = true;

    /**
        When true, every prepare lets each ramp jump to its first target instead of ramping there
        from where prepare left it: a block whose settings are known only at its first block then
        starts at them, and a prepare makes no transient. Composite blocks pass it on to their
        members (prepareMember).
    */
    bool startsAtFirstTargets = false;

protected:
    /** Prepares a member block with this block's startsAtFirstTargets. */
    template <typename Member>
    void prepareMember (Member& member, float newSampleRate, float newBlockSize)
    {
        member.startsAtFirstTargets = startsAtFirstTargets;
        member.prepare (newSampleRate, newBlockSize);
    }

    static constexpr float defaultSampleRate = 44100.0f;

    bool prepared = false;
    float blockSize = 0.0f;
    float sampleRate = defaultSampleRate;
    float halfSampleRate = defaultSampleRate * 0.5f;

private:
    static constexpr unsigned allRamps = (1u << NumSmoothedValues) - 1u;
    static constexpr unsigned rampBit (int index) noexcept { return 1u << index; }

    /** One bit per ramp still waiting for its first target since the last prepare. */
    unsigned firstTargetsPending = 0;
};
