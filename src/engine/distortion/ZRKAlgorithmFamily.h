#pragma once

#include <array>
#include <cstring>

#include "dsp/ZRKDSPBase.h"
#include "engine/distortion/ZRKReductionFunctionBase.h"

/**
    A family of six stateless laws with the family's amount ramp (ramp 0). The bank selects a
    member; every call advances the amount one step per (stereo) sample and runs the selected law.
*/
template <typename FunctionBase>
class ZRKAlgorithmFamily : public ZRKDSPBase<1>
{
public:
    static constexpr int numMembers = 6;

    /** Selects member (limited to 0 … 5); a change swaps the law at once. */
    void selectMember (int member) noexcept
    {
        const auto m = juce::jlimit (0, numMembers - 1, member);

        if (m != selectedMember)
        {
            selectedMember = m;
            selected = algorithms[m];
        }
    }

    /** One amount step; the selected law on one sample. */
    void processSample (float& sample) noexcept
    {
        selected->process (sample, smoothedValues[0].getNextValue());
    }

    /** One amount step; the selected law on both samples with that amount. */
    void processStereo (float& a, float& b) noexcept
    {
        const auto amount = smoothedValues[0].getNextValue();
        selected->process (a, amount);
        selected->process (b, amount);
    }

    /** numSamples of processStereo (or of processSample when b is null), in chunks of maxChunk. */
    void processBlock (float* a, float* b, int numSamples) noexcept
    {
        float rampAmounts[maxChunk];

        for (int start = 0; start < numSamples; start += maxChunk)
        {
            const auto n = std::min (maxChunk, numSamples - start);
            const auto* amounts = _nextAmounts (rampAmounts, n);
            selected->processBlock (a + start, amounts, n);

            if (b != nullptr)
                selected->processBlock (b + start, amounts, n);
        }
    }

    /**
        processBlock() on a and b, and other's processBlock() on otherA and otherB, where other has
        the same member selected and otherA and otherB start as copies of a and b: each family
        steps its own amount, and the law runs both at once (ZRKReductionFunctionBase::processPair).
    */
    void processPairBlock (ZRKAlgorithmFamily& other, float* a, float* b, float* otherA, float* otherB, int numSamples) noexcept
    {
        jassert (other.selectedMember == selectedMember);
        float rampAmounts[maxChunk], otherRampAmounts[maxChunk];

        for (int start = 0; start < numSamples; start += maxChunk)
        {
            const auto n = std::min (maxChunk, numSamples - start);
            const auto* amounts = _nextAmounts (rampAmounts, n);
            const auto* otherAmounts = other._nextAmounts (otherRampAmounts, n);
            selected->processPair (a + start, amounts, otherA + start, otherAmounts, n);

            if (b != nullptr)
                selected->processPair (b + start, amounts, otherB + start, otherAmounts, n);
        }
    }

    /** The longest run a law object gets at once. */
    static constexpr int maxChunk = 64;

    /** The selected member, numMembers while none is. */
    int selectedMember = numMembers;

    /** The six laws in member order; deleted last first. */
    juce::OwnedArray<FunctionBase> algorithms;

    /** The selected law; null until a member is selected. */
    FunctionBase* selected = nullptr;

private:
    /**
        The amounts of the next n samples: while the ramp moves, its next values written to
        rampAmounts; once it has settled, settledAmounts, rewritten only when the settled value
        changes, so that a settled chunk costs no writes.
    */
    const float* _nextAmounts (float* rampAmounts, int n) noexcept
    {
        auto& ramp = smoothedValues[0];

        if (ramp.isSmoothing())
        {
            ramp.fillNextValues (rampAmounts, n);
            return rampAmounts;
        }

        const auto value = ramp.getTargetValue();

        if (std::memcmp (&value, settledAmounts.data(), sizeof (value)) != 0)
            settledAmounts.fill (value);

        return settledAmounts.data();
    }

    /** Every entry holds the same value: the last settled amount. */
    std::array<float, maxChunk> settledAmounts {};
};
