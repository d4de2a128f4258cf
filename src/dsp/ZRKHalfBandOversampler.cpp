/*
 * Raises a block to 2^n times the host rate and brings it back through a chain of half-band
 * stages, each doubling or halving the rate. The constructor designs the filters and fixes the
 * latency, and prepare() sizes the buffers before any audio runs. upsample() leaves its result in
 * the last stage buffer and returns a view of it; the caller works on that view in place, and
 * downsample() then reads the same memory, so the two calls go in pairs with equal block lengths.
 */
#include "dsp/ZRKHalfBandOversampler.h"

#include <cmath>

namespace
{
    /**
        The half-band designs of juce::dsp::Oversampling, per quality: transition widths and
        stop-band depths of the up- and down-sampling filters. The first stage, which sees the
        whole band, gets half the transition widths; each later stage a deeper stop band.
    */
    struct FilterSet
    {
        float upTransitionWidth, downTransitionWidth;
        float upStopbandDecibels, downStopbandDecibels;
        float decibelsPerStage;
    };

    constexpr FilterSet standardFilters { 0.12f, 0.15f, -70.0f, -60.0f, 8.0f };
    constexpr FilterSet maximumQualityFilters { 0.10f, 0.12f, -90.0f, -75.0f, 10.0f };
    constexpr float firstStageWidthScale = 0.5f;

    /** JUCE's integer-latency delay keeps at least this much delay for its Thiran interpolation. */
    constexpr float shortestLatencyDelay = 0.618f;

    std::unique_ptr<ZRKHalfBandStage> makeStage (const FilterSet& filters, int stage)
    {
        // With the standard set, stage 0 designs its up filter with a width of 0.12 x 0.5 = 0.06
        // at -70 dB; stage 1 uses the full 0.12 at -70 + 8 = -62 dB.
        const auto widthScale = stage == 0 ? firstStageWidthScale : 1.0f;
        const auto deeper = filters.decibelsPerStage * static_cast<float> (stage);

        return std::make_unique<ZRKHalfBandStage> (
            ZRKHalfBandFilter (filters.upTransitionWidth * widthScale, filters.upStopbandDecibels + deeper),
            ZRKHalfBandFilter (filters.downTransitionWidth * widthScale, filters.downStopbandDecibels + deeper));
    }
}

ZRKHalfBandOversampler::ZRKHalfBandOversampler (int channels, int factorExponent, Quality quality, Latency latency)
    : numChannels (juce::jmax (1, channels))
{
    const auto& filters = quality == Quality::maximum ? maximumQualityFilters : standardFilters;

    // An exponent of 0 or less builds no stage, and both directions then just copy the block.
    for (int stage = 0; stage < juce::jlimit (0, maxFactorExponent, factorExponent); ++stage)
        stages.push_back (makeStage (filters, stage));

    // Needs the finished stages, since the delay is worked out from their filters' latencies.
    if (latency == Latency::integer)
        latencyDelaySamples = _integerLatencyDelay();
}

// Sums one direction's latency in host samples. A filter's delay counts samples at its stage's
// higher rate, so it is divided by the total factor reached there: delays of 41 and 11 in two
// stages give 41 / 2 + 11 / 4 = 23.25.
float ZRKHalfBandOversampler::_pathLatency (float (ZRKHalfBandStage::*filterLatency)() const noexcept) const noexcept
{
    auto latency = 0.0f;
    auto stageFactor = 1.0f;

    for (const auto& stage : stages)
    {
        stageFactor *= 2.0f;
        latency += ((*stage).*filterLatency)() / stageFactor;
    }

    return latency;
}

float ZRKHalfBandOversampler::_integerLatencyDelay() const noexcept
{
    const auto latency = _pathLatency (&ZRKHalfBandStage::getUpsamplingLatency) + _pathLatency (&ZRKHalfBandStage::getDownsamplingLatency);
    const auto delay = 1.0f - (latency - std::floor (latency));

    // A whole latency leaves exactly 1 here and needs no delay. The exact comparison holds because
    // the latencies are whole numbers divided by powers of two, which floats of this size
    // represent without rounding.
    if (delay == 1.0f)
        return 0.0f;

    return delay < shortestLatencyDelay ? delay + 1.0f : delay;
}

float ZRKHalfBandOversampler::getUpsamplingLatency() const noexcept
{
    return _pathLatency (&ZRKHalfBandStage::getUpsamplingLatency);
}

float ZRKHalfBandOversampler::getDownsamplingLatency() const noexcept
{
    // The delay runs at the end of downsample(), so it counts towards this direction; the two
    // getters together give the full round trip.
    return _pathLatency (&ZRKHalfBandStage::getDownsamplingLatency) + latencyDelaySamples;
}

void ZRKHalfBandOversampler::prepare (int maximumHostBlockSize)
{
    maximumBlockSize = juce::jmax (1, maximumHostBlockSize);
    // At least one buffer even without stages, because the pass-through case keeps its copy in the
    // front one.
    stageBuffers.resize (juce::jmax<size_t> (1, stages.size()));

    auto lowerRateSamples = maximumBlockSize;

    for (size_t stage = 0; stage < stages.size(); ++stage)
    {
        // A stage is prepared with its input length, while its buffer holds the doubled output:
        // for 512 host samples and two stages, the buffers hold 1024 and 2048.
        stages[stage]->prepare (numChannels, lowerRateSamples);
        lowerRateSamples *= 2;
        stageBuffers[stage].setSize (numChannels, lowerRateSamples);
    }

    if (stages.empty())
        stageBuffers.front().setSize (numChannels, maximumBlockSize);

    latencyDelay.prepare ({ 0.0, static_cast<juce::uint32> (maximumBlockSize), static_cast<juce::uint32> (numChannels) });
    latencyDelay.setDelay (latencyDelaySamples);
    reset();
}

void ZRKHalfBandOversampler::reset() noexcept
{
    for (auto& stage : stages)
        stage->reset();

    for (auto& buffer : stageBuffers)
        buffer.clear();

    latencyDelay.reset();
}

int ZRKHalfBandOversampler::_samplesToProcess (size_t numSamples) const noexcept
{
    // The buffers hold the prepared block; the callers split longer host blocks.
    jassert (numSamples <= static_cast<size_t> (maximumBlockSize));
    // In a release build a longer block is cut to the prepared length, so the samples past it are
    // neither read nor written.
    return static_cast<int> (juce::jmin (numSamples, static_cast<size_t> (maximumBlockSize)));
}

int ZRKHalfBandOversampler::_channelsToProcess (size_t channels) const noexcept
{
    jassert (channels <= static_cast<size_t> (numChannels));
    return static_cast<int> (juce::jmin (channels, static_cast<size_t> (numChannels)));
}

juce::dsp::AudioBlock<float> ZRKHalfBandOversampler::upsample (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    if (! isReady())
        return {};

    const auto channels = _channelsToProcess (input.getNumChannels());
    auto numSamples = _samplesToProcess (input.getNumSamples());

    if (stages.empty())
    {
        for (int ch = 0; ch < channels; ++ch)
            stageBuffers.front().copyFrom (ch, 0, input.getChannelPointer (static_cast<size_t> (ch)), numSamples);

        // The view covers every prepared channel, even when the input brought fewer.
        return juce::dsp::AudioBlock<float> (stageBuffers.front()).getSubBlock (0, static_cast<size_t> (numSamples));
    }

    for (int ch = 0; ch < channels; ++ch)
        stages.front()->upsample (ch, input.getChannelPointer (static_cast<size_t> (ch)), stageBuffers.front().getWritePointer (ch), numSamples);

    for (size_t stage = 1; stage < stages.size(); ++stage)
    {
        // Counts the samples going into this stage, which the stage before has just doubled.
        numSamples *= 2;

        for (int ch = 0; ch < channels; ++ch)
            stages[stage]->upsample (ch, stageBuffers[stage - 1].getReadPointer (ch), stageBuffers[stage].getWritePointer (ch), numSamples);
    }

    // numSamples is still the last stage's input length, hence the doubling: 512 host samples
    // through two stages end with 1024 here and a view of 2048.
    return juce::dsp::AudioBlock<float> (stageBuffers.back()).getSubBlock (0, static_cast<size_t> (numSamples * 2));
}

void ZRKHalfBandOversampler::downsample (juce::dsp::AudioBlock<float>& output) noexcept
{
    if (! isReady())
        return;

    const auto channels = _channelsToProcess (output.getNumChannels());
    const auto numSamples = _samplesToProcess (output.getNumSamples());

    if (stages.empty())
    {
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::copy (output.getChannelPointer (static_cast<size_t> (ch)), stageBuffers.front().getReadPointer (ch), numSamples);

        return;
    }

    // Each stage writes over the up-sampled block of the stage before it, down to the host block.
    auto lowerRateSamples = numSamples << (stages.size() - 1);

    // Stops before stage 0, whose output goes to the host block rather than to a stage buffer.
    for (auto stage = stages.size() - 1; stage > 0; --stage)
    {
        for (int ch = 0; ch < channels; ++ch)
            stages[stage]->downsample (ch, stageBuffers[stage].getReadPointer (ch), stageBuffers[stage - 1].getWritePointer (ch), lowerRateSamples);

        lowerRateSamples /= 2;
    }

    for (int ch = 0; ch < channels; ++ch)
    {
        auto* samples = output.getChannelPointer (static_cast<size_t> (ch));
        stages.front()->downsample (ch, stageBuffers.front().getReadPointer (ch), samples, numSamples);

        if (latencyDelaySamples > 0.0f)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                // One push and one pop per sample keep the delay constant, and each channel has
                // its own line, so its state carries over from block to block.
                latencyDelay.pushSample (ch, samples[i]);
                samples[i] = latencyDelay.popSample (ch);
            }
        }
    }
}
