/*
 * Runs the low, mid and high bands through two filters each, in series and in place. After
 * prepare, setCrossoverFrequencies gives the six member filters one common pair of edges, and
 * processBlock then takes one of two routes: filter by filter while some member still needs new
 * coefficients, or a single joint loop once none does. Both routes work on the same members, so
 * the filter state carries over when the route changes from one block to the next.
 */
#include "filters/ZRKMBRefilterFilter.h"

// Call setCrossoverFrequencies afterwards, because the reset also drops the edges set before.
void ZRKMBRefilterFilter::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<0>::prepare (newSampleRate, newBlockSize);
    prepareMember (lowBandAllpassLow, newSampleRate, newBlockSize);
    prepareMember (lowBandAllpassHigh, newSampleRate, newBlockSize);
    prepareMember (midBandHighpass, newSampleRate, newBlockSize);
    prepareMember (midBandLowpass, newSampleRate, newBlockSize);
    prepareMember (highBandAllpassLow, newSampleRate, newBlockSize);
    prepareMember (highBandAllpassHigh, newSampleRate, newBlockSize);
}

void ZRKMBRefilterFilter::setCrossoverFrequencies (float lowHz, float highHz) noexcept
{
    // All six members take their edges from this one pair; a band set to another f1 or f2 would
    // gain a phase that the other two lack.
    const ZRKCrossoverFrequencies crossovers (lowHz, highHz);
    // The lowpass and highpass of a fourth-order Linkwitz-Riley crossover sum to a second-order
    // allpass with the Butterworth Q, so one allpass stage at this Q stands for a whole crossover.
    constexpr auto q = ZRKSingleStageFilter::butterworthQ;
    lowBandAllpassLow.setParameters (zrkAllpass, crossovers.low, q, 0.0f, 0.0f);
    lowBandAllpassHigh.setParameters (zrkAllpass, crossovers.high, q, 0.0f, 0.0f);
    // The mid band needs no allpass: its highpass at f1 and lowpass at f2 already turn the phase
    // as the allpasses at those frequencies do.
    midBandHighpass.setTypeAndFrequency (zrkHighpass, crossovers.low);
    midBandLowpass.setTypeAndFrequency (zrkLowpass, crossovers.high);
    highBandAllpassLow.setParameters (zrkAllpass, crossovers.low, q, 0.0f, 0.0f);
    highBandAllpassHigh.setParameters (zrkAllpass, crossovers.high, q, 0.0f, 0.0f);
}

void ZRKMBRefilterFilter::processBlock (float* lowLeft, float* lowRight, float* midLeft, float* midRight,
                                        float* highLeft, float* highRight, int numSamples) noexcept
{
    // Decided once per block, so a single gliding member sends all three bands down the
    // filter-by-filter route.
    if (_isSettled())
    {
        _processSettledBlock (lowLeft, lowRight, midLeft, midRight, highLeft, highRight, numSamples);
        return;
    }

    lowBandAllpassLow.processBlock (lowLeft, lowRight, numSamples);
    lowBandAllpassHigh.processBlock (lowLeft, lowRight, numSamples);
    midBandHighpass.processBlock (midLeft, midRight, numSamples);
    midBandLowpass.processBlock (midLeft, midRight, numSamples);
    highBandAllpassLow.processBlock (highLeft, highRight, numSamples);
    highBandAllpassHigh.processBlock (highLeft, highRight, numSamples);
}

bool ZRKMBRefilterFilter::_isSettled() const noexcept
{
    return ! (lowBandAllpassLow.needsCoefficientUpdate() || lowBandAllpassHigh.needsCoefficientUpdate()
              || midBandHighpass.needsCoefficientUpdate() || midBandLowpass.needsCoefficientUpdate()
              || highBandAllpassLow.needsCoefficientUpdate() || highBandAllpassHigh.needsCoefficientUpdate());
}

void ZRKMBRefilterFilter::_processSettledBlock (float* lowLeft, float* lowRight, float* midLeft, float* midRight,
                                                float* highLeft, float* highRight, int numSamples) noexcept
{
    using Lanes = ZRKIIRFilter::Lanes;
    using Quad = ZRKIIRFilter::Quad;

    // The outer bands' allpasses run side by side in one four-lane vector and the mid band's pair
    // beside them, all in one loop, so that the recursions overlap and every section's state
    // stays in registers.
    ZRKSingleStageFilter::PairedRun first (lowBandAllpassLow, highBandAllpassLow);
    // Lanes 0 and 1 carry the low band and lanes 2 and 3 the high band; they can share a vector
    // because both bands need the same two allpass frequencies.
    ZRKSingleStageFilter::PairedRun second (lowBandAllpassHigh, highBandAllpassHigh);
    ZRKDoubleStageFilter::StereoRun highpass (midBandHighpass), lowpass (midBandLowpass);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto y = second.process (first.process (Quad { static_cast<double> (lowLeft[i]), static_cast<double> (lowRight[i]),
                                                             static_cast<double> (highLeft[i]), static_cast<double> (highRight[i]) }));
        const auto mid = lowpass.process (highpass.process (Lanes { static_cast<double> (midLeft[i]), static_cast<double> (midRight[i]) }));
        // Samples return to float only here, after both filters of a band.
        lowLeft[i] = static_cast<float> (y[0]);
        lowRight[i] = static_cast<float> (y[1]);
        highLeft[i] = static_cast<float> (y[2]);
        highRight[i] = static_cast<float> (y[3]);
        midLeft[i] = static_cast<float> (mid[0]);
        midRight[i] = static_cast<float> (mid[1]);
    }
}

// Each filter is tested by itself, so one with finite state keeps its history and its band plays
// on without a break.
void ZRKMBRefilterFilter::clearNonFiniteState() noexcept
{
    lowBandAllpassLow.clearStateIfNonFinite();
    lowBandAllpassHigh.clearStateIfNonFinite();
    midBandHighpass.clearStateIfNonFinite();
    midBandLowpass.clearStateIfNonFinite();
    highBandAllpassLow.clearStateIfNonFinite();
    highBandAllpassHigh.clearStateIfNonFinite();
}
