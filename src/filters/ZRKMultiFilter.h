#pragma once

#include <array>
#include <cmath>

#include "dsp/ZRKDSPBase.h"
#include "filters/ZRKIIRDesign.h"

/**
    A stereo multi-mode IIR filter with twelve response types and a stereo spread of its
    frequency. Frequency (multiplicative ramp), Q, linear gain and spread (linear ramps) are the
    four smoothed values of the base; while any of them ramps the coefficients are designed anew
    for every sample, otherwise not at all.

    StageCount 0 runs one section per channel; StageCount 1 runs two identical sections in
    cascade (with Q 0.70710677 a lowpass or highpass is then a fourth-order Linkwitz-Riley).
*/
template <int StageCount, typename SectionType>
class ZRKMultiFilter : public ZRKDSPBase<4>
{
public:
    static_assert (StageCount == 0 || StageCount == 1, "one or two stages per channel");

    static constexpr std::size_t numStages = StageCount + 1;

    /** Indices of the smoothed values. */
    enum ValueIndex
    {
        frequencyValue = 0,
        qValue = 1,
        gainValue = 2,
        spreadValue = 3
    };

    /** Butterworth Q, as a single-precision constant. */
    static constexpr float butterworthQ = 0.70710677f;

    ZRKMultiFilter() noexcept
    {
        smoothedValues[frequencyValue].isMultiplicative = true;

        for (std::size_t stage = 0; stage < numStages; ++stage)
        {
            sections[2 * stage].coefficients = &coefficientsLeft;
            sections[2 * stage + 1].coefficients = &coefficientsRight;
        }
    }

    /** Resets ramps and state and becomes a lowpass at 22000 Hz, Q 0.70710677, designed at the next sample. */
    void prepare (float newSampleRate, float newBlockSize) override
    {
        ZRKDSPBase<4>::prepare (newSampleRate, newBlockSize);
        clearState();

        constexpr float maxFrequencyOfNyquist = 0.995f;
        constexpr float defaultFrequency = 22000.0f;
        maxFrequency = 0.5f * newSampleRate * maxFrequencyOfNyquist;
        type = zrkLowpass;

        smoothedValues[frequencyValue].setValueImmediately (defaultFrequency);
        smoothedValues[qValue].setValueImmediately (butterworthQ);
        smoothedValues[gainValue].setValueImmediately (1.0f);
        smoothedValues[spreadValue].setValueImmediately (0.0f);
        needsUpdate = true;
    }

    /**
        Sets the response type and the targets of frequency (clamped to 1 Hz ... Nyquist), Q,
        spread and gain (decibels; -100 dB or below is silence). A changed target ramps.
    */
    void setParameters (int newType, float frequency, float q, float spread, float gainDecibels) noexcept
    {
        constexpr float silenceDecibels = -100.0f;
        const auto gain = gainDecibels > silenceDecibels ? std::pow (10.0f, gainDecibels * 0.05f) : 0.0f;
        _setValues (newType, frequency, q, spread, gain);
    }

    /** A Butterworth filter of newType at frequency with no spread and unity gain (crossovers). */
    void setTypeAndFrequency (int newType, float frequency) noexcept
    {
        _setValues (newType, frequency, butterworthQ, 0.0f, 1.0f);
    }

    /** Filters one stereo sample in place, designing first when something changed. */
    void processSample (float& left, float& right) noexcept
    {
        if (needsUpdate || coefficientState != 1)
        {
            coefficientState = 1;
            updateCoefficients();
        }

        for (std::size_t stage = 0; stage < numStages; ++stage)
        {
            left = sections[2 * stage].processSample (left);
            right = sections[2 * stage + 1].processSample (right);
        }
    }

    /** processSample over two arrays of numSamples; a settled filter runs without per-sample checks. */
    void processBlock (float* left, float* right, int numSamples) noexcept
    {
        int i = 0;

        while (i < numSamples && (needsUpdate || coefficientState != 1))
        {
            processSample (left[i], right[i]);
            ++i;
        }

        if (i >= numSamples)
            return;

        if constexpr (numStages == 2)
            SectionType::processStereoBlockCascade (sections[0], sections[1], sections[2], sections[3], left + i, right + i, numSamples - i);
        else
            SectionType::processStereoBlock (sections[0], sections[1], left + i, right + i, numSamples - i);
    }

    /**
        A settled filter's sections held for a loop that runs several filters side by side, one
        stereo sample at a time, so that their recursions overlap: the same arithmetic as
        processBlock, with each stage's output rounded to float as it is there. The state goes
        back to the sections when the run ends.
    */
    class StereoRun
    {
    public:
        explicit StereoRun (ZRKMultiFilter& filterToRun) noexcept
            : filter (filterToRun),
              first (filterToRun.sections[0], filterToRun.sections[1]),
              second (filterToRun.sections[2 * numStages - 2], filterToRun.sections[2 * numStages - 1])
        {
            jassert (! filterToRun.needsCoefficientUpdate());
        }

        ~StereoRun()
        {
            first.storeState (filter.sections[0], filter.sections[1]);

            if constexpr (numStages == 2)
                second.storeState (filter.sections[2], filter.sections[3]);
        }

        /** Filters one stereo sample; the result is float-exact. */
        typename SectionType::Lanes process (typename SectionType::Lanes x) noexcept
        {
            auto y = SectionType::roundToFloat (first.processSample (x));

            if constexpr (numStages == 2)
                y = SectionType::roundToFloat (second.processSample (y));

            return y;
        }

    private:
        ZRKMultiFilter& filter;
        typename SectionType::StereoPair first, second;

        JUCE_DECLARE_NON_COPYABLE (StereoRun)
    };

    /**
        Two settled filters of this kind that read their own inputs, held for a loop that runs
        both side by side in one four-lane vector (left 1, right 1, left 2, right 2): the same
        arithmetic as a StereoRun of each, in half the instructions where AVX2 is there.
    */
    class PairedRun
    {
    public:
        PairedRun (ZRKMultiFilter& firstFilter, ZRKMultiFilter& secondFilter) noexcept
            : filters { &firstFilter, &secondFilter },
              first (firstFilter.sections[0], firstFilter.sections[1], secondFilter.sections[0], secondFilter.sections[1]),
              second (firstFilter.sections[2 * numStages - 2], firstFilter.sections[2 * numStages - 1],
                      secondFilter.sections[2 * numStages - 2], secondFilter.sections[2 * numStages - 1])
        {
            jassert (! firstFilter.needsCoefficientUpdate() && ! secondFilter.needsCoefficientUpdate());
        }

        ~PairedRun()
        {
            for (std::size_t stage = 0; stage < numStages; ++stage)
            {
                const auto& lanes = stage == 0 ? first : second;
                lanes.storeState (filters[0]->sections[2 * stage], filters[0]->sections[2 * stage + 1],
                                  filters[1]->sections[2 * stage], filters[1]->sections[2 * stage + 1]);
            }
        }

        /** Filters one stereo sample of each filter; the results are float-exact. Always inlined, as every Quad function. */
        ZRK_ALWAYS_INLINE typename SectionType::Quad process (typename SectionType::Quad x) noexcept
        {
            auto y = SectionType::roundToFloat (first.processSample (x));

            if constexpr (numStages == 2)
                y = SectionType::roundToFloat (second.processSample (y));

            return y;
        }

    private:
        std::array<ZRKMultiFilter*, 2> filters;
        typename SectionType::StereoPairs first, second;

        JUCE_DECLARE_NON_COPYABLE (PairedRun)
    };

    /** Advances the four smoothed values one step and designs both channels' coefficients. */
    void updateCoefficients() noexcept
    {
        const auto frequency = smoothedValues[frequencyValue].getNextValue();
        const auto q = static_cast<double> (smoothedValues[qValue].getNextValue());
        const auto gain = static_cast<double> (smoothedValues[gainValue].getNextValue());
        const auto spread = smoothedValues[spreadValue].getNextValue();

        auto leftFrequency = frequency;
        auto rightFrequency = frequency;

        if (spread > 0.0f)
        {
            leftFrequency = frequency - 0.5f * frequency * spread;
            rightFrequency = frequency + 2.0f * frequency * spread;
        }
        else if (spread < 0.0f)
        {
            leftFrequency = frequency - 2.0f * frequency * spread;
            rightFrequency = frequency + 0.5f * frequency * spread;
        }

        leftFrequency = _clampDesignFrequency (leftFrequency);
        rightFrequency = _clampDesignFrequency (rightFrequency);

        const auto rate = static_cast<double> (sampleRate);
        designIIRCoefficients (coefficientsLeft, type, rate, static_cast<double> (leftFrequency), q, gain);

        if (rightFrequency == leftFrequency)
            coefficientsRight = coefficientsLeft;
        else
            designIIRCoefficients (coefficientsRight, type, rate, static_cast<double> (rightFrequency), q, gain);

        for (auto& section : sections)
            section.clearStateOnOrderChange();

        needsUpdate = _isAnyValueRamping();
    }

    /** Clears the state of every section (the filter restarts from silence); settings stay. */
    void clearState() noexcept
    {
        for (auto& section : sections)
            section.clearState();
    }

    /** Clears the state when a NaN or infinity got into it, where it would stay for good; settings stay. */
    void clearStateIfNonFinite() noexcept
    {
        for (const auto& section : sections)
        {
            if (! (std::isfinite (section.s1) && std::isfinite (section.s2)))
            {
                clearState();
                return;
            }
        }
    }

    int getType() const noexcept { return type; }

    /** True when the next sample designs new coefficients. */
    bool needsCoefficientUpdate() const noexcept { return needsUpdate || coefficientState != 1; }

    /** The highest design frequency: 0.995 x Nyquist once prepared. */
    float getMaxFrequency() const noexcept { return maxFrequency; }

    /** The coefficient sets of the left and right channel, shared by that channel's stages. */
    ZRKIIRFilter::Coefficients coefficientsLeft;
    ZRKIIRFilter::Coefficients coefficientsRight;

    /** Left stage 1, right stage 1, left stage 2, right stage 2 (stage 2 only when StageCount is 1). */
    std::array<SectionType, numStages * 2> sections;

private:
    void _setValues (int newType, float frequency, float q, float spread, float gain) noexcept
    {
        constexpr float lowestFrequency = 1.0f;  // Hz
        frequency = frequency < lowestFrequency ? lowestFrequency : std::min (frequency, halfSampleRate);

        const std::array<float, 4> targets { frequency, q, gain, spread };
        bool anyValueJumped = false;

        for (size_t i = 0; i < targets.size(); ++i)
        {
            anyValueJumped = anyValueJumped || ! (smoothedValues[i].getTargetValue() == targets[i]);
            setSmoothedTarget (static_cast<int> (i), targets[i]);
        }

        if (newType != type)
        {
            type = newType;
            needsUpdate = true;
        }

        // Without smoothing a changed value jumps, and only a redesign brings it in.
        if (_isAnyValueRamping() || (! smoothingEnabled && anyValueJumped))
            needsUpdate = true;
    }

    float _clampDesignFrequency (float frequency) const noexcept
    {
        constexpr float lowestDesignFrequency = 2.5f;  // Hz
        return frequency < lowestDesignFrequency ? lowestDesignFrequency : std::min (frequency, maxFrequency);
    }

    bool _isAnyValueRamping() const noexcept
    {
        for (const auto& value : smoothedValues)
            if (value.isSmoothing())
                return true;

        return false;
    }

    int type = zrkLowpass;
    bool needsUpdate = true;
    int coefficientState = 2;   // 1 once a processing path has designed the coefficients
    float maxFrequency = 22027.951f;  // 0.999 x 22050 until the first prepare

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMultiFilter)
};

/** The one-stage filter: 12 dB/octave lowpass and highpass. */
using ZRKSingleStageFilter = ZRKMultiFilter<0, ZRKIIRFilter>;

/** The two-stage filter: 24 dB/octave lowpass and highpass, Linkwitz-Riley at Q 0.70710677. */
using ZRKDoubleStageFilter = ZRKMultiFilter<1, ZRKIIRFilter>;
