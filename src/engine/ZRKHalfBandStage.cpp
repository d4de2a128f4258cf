/*
 * Changes one channel's rate by two in either direction, block by block, through half-band
 * filters. upsample and downsample each write the new samples behind the history kept from the
 * last call, filter from there, then move the newest samples to the front as the next history.
 * prepare has to come first, since it sizes and clears the streams that both directions use.
 */
#include "engine/ZRKHalfBandStage.h"

#include <cstring>

ZRKHalfBandStage::ZRKHalfBandStage (ZRKHalfBandFilter up, ZRKHalfBandFilter down)
    : upFilter (std::move (up)), downFilter (std::move (down))
{
}

void ZRKHalfBandStage::prepare (int numChannels, int maximumSamples)
{
    upStreams.setSize (numChannels, upFilter.getHistoryLength() + maximumSamples);
    evenStreams.setSize (numChannels, downFilter.getHistoryLength() + maximumSamples);
    oddStreams.setSize (numChannels, downFilter.getOddHistoryLength() + maximumSamples);
    reset();
}

void ZRKHalfBandStage::reset() noexcept
{
    upStreams.clear();
    evenStreams.clear();
    oddStreams.clear();
}

void ZRKHalfBandStage::_keepHistory (float* stream, int historyLength, int numSamples) noexcept
{
    // The two ranges overlap when a block is shorter than the history, hence memmove: with 30
    // samples of history and 8 new ones, 22 old samples slide down.
    std::memmove (stream, stream + numSamples, sizeof (float) * static_cast<size_t> (historyLength));
}

void ZRKHalfBandStage::upsample (int channel, const float* input, float* output, int numSamples) noexcept
{
    jassert (numSamples + upFilter.getHistoryLength() <= upStreams.getNumSamples());

    const auto history = upFilter.getHistoryLength();
    auto* stream = upStreams.getWritePointer (channel);
    std::memcpy (stream + history, input, sizeof (float) * static_cast<size_t> (numSamples));

    upFilter.interpolate (stream + history, output, numSamples);
    _keepHistory (stream, history, numSamples);
}

void ZRKHalfBandStage::downsample (int channel, const float* input, float* output, int numSamples) noexcept
{
    // One bound covers both streams, as prepare gives each its own history plus the same
    // maximumSamples.
    jassert (numSamples + downFilter.getHistoryLength() <= evenStreams.getNumSamples());

    const auto evenHistory = downFilter.getHistoryLength();
    const auto oddHistory = downFilter.getOddHistoryLength();
    auto* even = evenStreams.getWritePointer (channel);
    auto* odd = oddStreams.getWritePointer (channel);

    for (int i = 0; i < numSamples; ++i)
    {
        even[evenHistory + i] = input[2 * i];
        odd[oddHistory + i] = input[2 * i + 1];
    }

    downFilter.decimate (even + evenHistory, odd + oddHistory, output, numSamples);
    _keepHistory (even, evenHistory, numSamples);
    _keepHistory (odd, oddHistory, numSamples);
}
