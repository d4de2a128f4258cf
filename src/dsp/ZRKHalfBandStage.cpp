/*
 * Resamples one channel at a time by a factor of two, working on polyphase halves: the
 * interpolator yields two phases that are woven together, the decimator consumes two phases split
 * from its input. Each stream holds the filter's history at the front with the new block directly
 * behind it, so filtering can reach back across block boundaries. Every call places the block,
 * filters it, then slides the history forward, and prepare must have sized the streams beforehand.
 */
#include "dsp/ZRKHalfBandStage.h"

#include <cstring>

#include "dsp/ZRKVectorClones.h"

namespace
{
    // Phases e0 e1 e2 and o0 o1 o2 become e0 o0 e1 o1 e2 o2.
    ZRK_VECTOR_CLONES
    void interleave (const float* even, const float* odd, float* output, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            output[2 * i] = even[i];
            output[2 * i + 1] = odd[i];
        }
    }

    ZRK_VECTOR_CLONES
    void deinterleave (const float* input, float* even, float* odd, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            even[i] = input[2 * i];
            odd[i] = input[2 * i + 1];
        }
    }
}

ZRKHalfBandStage::ZRKHalfBandStage (ZRKHalfBandFilter up, ZRKHalfBandFilter down)
    : upFilter (std::move (up)), downFilter (std::move (down))
{
}

void ZRKHalfBandStage::prepare (int numChannels, int maximumSamples)
{
    upStreams.setSize (numChannels, upFilter.getHistoryLength() + maximumSamples);
    evenStreams.setSize (numChannels, downFilter.getHistoryLength() + maximumSamples);
    oddStreams.setSize (numChannels, downFilter.getOddHistoryLength() + maximumSamples);
    // Shared by all channels, since nothing in it outlives one upsample call.
    upPhases.setSize (2, maximumSamples);
    // setSize leaves the contents undefined, and the first block must filter against silence.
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
    // The ranges overlap when the block is shorter than the history: with history 20 and block 8,
    // samples 8 to 27 move to 0 to 19. Hence memmove, not memcpy.
    std::memmove (stream, stream + numSamples, sizeof (float) * static_cast<size_t> (historyLength));
}

void ZRKHalfBandStage::upsample (int channel, const float* input, float* output, int numSamples) noexcept
{
    jassert (numSamples + upFilter.getHistoryLength() <= upStreams.getNumSamples());

    const auto history = upFilter.getHistoryLength();
    auto* stream = upStreams.getWritePointer (channel);
    std::memcpy (stream + history, input, sizeof (float) * static_cast<size_t> (numSamples));

    auto* even = upPhases.getWritePointer (0);
    auto* odd = upPhases.getWritePointer (1);
    upFilter.interpolate (stream + history, even, odd, numSamples);
    interleave (even, odd, output, numSamples);
    _keepHistory (stream, history, numSamples);
}

void ZRKHalfBandStage::downsample (int channel, const float* input, float* output, int numSamples) noexcept
{
    jassert (numSamples + downFilter.getHistoryLength() <= evenStreams.getNumSamples());

    const auto evenHistory = downFilter.getHistoryLength();
    const auto oddHistory = downFilter.getOddHistoryLength();
    auto* even = evenStreams.getWritePointer (channel);
    auto* odd = oddStreams.getWritePointer (channel);

    deinterleave (input, even + evenHistory, odd + oddHistory, numSamples);
    downFilter.decimate (even + evenHistory, odd + oddHistory, output, numSamples);
    // Only after decimate, because this overwrites the old history the filter reads.
    _keepHistory (even, evenHistory, numSamples);
    _keepHistory (odd, oddHistory, numSamples);
}
