/*
 * Runs a stereo block through two filters in series, choosing for each block between two
 * whole-block passes and one interleaved loop.
 */
#include "filters/ZRKSingleStageSeries.h"

ZRKSingleStageSeries::ZRKSingleStageSeries (ZRKSingleStageFilter& firstFilter, ZRKSingleStageFilter& secondFilter) noexcept
    : first (firstFilter), second (secondFilter)
{
}

void ZRKSingleStageSeries::processBlock (float* left, float* right, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // A StereoRun never designs coefficients, so one pending update in either filter rules out the
    // interleaved loop.
    if (first.needsCoefficientUpdate() || second.needsCoefficientUpdate())
    {
        first.processBlock (left, right, numSamples);
        second.processBlock (left, right, numSamples);
        return;
    }

    _processSettled (left, right, numSamples);
}

void ZRKSingleStageSeries::_processSettled (float* left, float* right, int numSamples) noexcept
{
    // Their destructors write the filter state back, so the next block continues from it.
    ZRKSingleStageFilter::StereoRun firstRun (first), secondRun (second);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto y = secondRun.process (firstRun.process (ZRKIIRFilter::Lanes { static_cast<double> (left[i]), static_cast<double> (right[i]) }));
        left[i] = static_cast<float> (y[0]);
        right[i] = static_cast<float> (y[1]);
    }
}
