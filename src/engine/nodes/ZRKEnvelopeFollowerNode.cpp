/*
 * Reduces each block to one level, follows it with separate attack and release factors and
 * publishes the result as a 0..1 modulation value. The factors count in blocks, not samples, so
 * they depend on the block length as well as on the times and the sample rate. readRows supplies
 * the raw values, updateCoefficients turns them into seconds and factors, and processBlock then
 * moves the envelope one step.
 */
#include "engine/nodes/ZRKEnvelopeFollowerNode.h"

#include "engine/nodes/ZRKNodeBuses.h"
#include "graph/ZRKNodeType.h"
#include "modulation/ZRKModulatorOutput.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKTempoSync.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    enum FollowerRow { attackRow = 0, releaseRow, gainRow };

    /** The decibel value of silence. */
    constexpr float silenceDecibels = -100.0f;

    /** The remaining fraction of the distance after one time constant's worth of blocks (-40 dB). */
    constexpr float remainingFraction = 0.01f;
}

ZRKEnvelopeFollowerNode::ZRKEnvelopeFollowerNode (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorNodeBase (ZRKVrexNodeId::follower, ZRKNodeType::envelopeFollower,
                            makeNodeBuses<BusesProperties> (ZRKVrexNodeId::follower), processorInterface)
{
    ensureSingleModulationOutput();
}

ZRKEnvelopeFollowerNode::~ZRKEnvelopeFollowerNode() = default;

void ZRKEnvelopeFollowerNode::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    ZRKProcessorNodeBase::prepareToPlay (newSampleRate, maximumBlockSize);
    sampleRate = static_cast<float> (newSampleRate);
    envelope = 0.0f;
    _publishReading();
    resetVoices();
}

float ZRKEnvelopeFollowerNode::coefficientFor (float blockRate, float seconds) noexcept
{
    // With 100 blocks a second and 0.1 s the exponent is 1/10, giving about 0.631, and ten such
    // steps leave 0.01. A time of 0 gives a factor of 0, so the envelope jumps to the level.
    return std::pow (remainingFraction, 1.0f / (blockRate * seconds));
}

void ZRKEnvelopeFollowerNode::_computeCoefficients() noexcept
{
    const auto blockRate = sampleRate / static_cast<float> (coefficientBlockSize);
    attackCoefficient = coefficientFor (blockRate, attackSeconds);
    releaseCoefficient = coefficientFor (blockRate, releaseSeconds);
}

float ZRKEnvelopeFollowerNode::_syncedSeconds (int row, float value, float bpm) noexcept
{
    const auto* parameter = getParameterHandler().getParameter (row);

    if (parameter == nullptr || parameter->getSelectedMappingIndex() == 0)
        return value;

    const auto rate = static_cast<double> (sampleRate);
    const auto samples = ZRKTempoSync::syncIndexToSeconds (rate, juce::roundToInt (value), static_cast<double> (bpm));
    // Dropping the fraction before dividing makes the time a whole number of samples.
    return static_cast<float> (std::trunc (samples) / rate);
}

void ZRKEnvelopeFollowerNode::updateCoefficients() noexcept
{
    const auto bpm = getEffectiveBpm();
    // The seconds replace the row value they came from. With a synced row, a further call needs
    // fresh values from readRows, or the seconds would be read as a sync index.
    attackValue = _syncedSeconds (attackRow, attackValue, bpm);
    releaseValue = _syncedSeconds (releaseRow, releaseValue, bpm);

    attackSeconds = attackValue;
    releaseSeconds = releaseValue;
    gainDecibels = gainValue;
    _computeCoefficients();
}

void ZRKEnvelopeFollowerNode::resetProcessingState()
{
    // This comes first because it also sets gainDecibels, which _publishReading stores.
    updateCoefficients();
    publishedOutput = 0.0f;
    envelope = 0.0f;
    _publishReading();
}

void ZRKEnvelopeFollowerNode::_publishReading() noexcept
{
    publishedLevel.store (envelope, std::memory_order_relaxed);
    publishedGainDecibels.store (gainDecibels, std::memory_order_relaxed);
}

void ZRKEnvelopeFollowerNode::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedLock lock (getCallbackLock());

    if (! beginBlock (buffer))
        return;

    updateCoefficients();

    const auto numSamples = buffer.getNumSamples();
    const auto peakOf = [&buffer, numSamples] (int channel)
    {
        // A missing channel counts as silence but still enters the average, so a mono peak of 0.8
        // gives a level of 0.4.
        if (buffer.hasBeenCleared() || channel >= buffer.getNumChannels())
            return 0.0f;

        const auto range = juce::FloatVectorOperations::findMinAndMax (buffer.getReadPointer (channel), numSamples);
        return juce::jmax (std::abs (range.getStart()), std::abs (range.getEnd()));
    };

    const auto peakLeft = peakOf (0);
    const auto peakRight = peakOf (1);

    // updateCoefficients worked with the previous block's length, so a new length needs the
    // factors again before the envelope moves.
    if (numSamples != coefficientBlockSize)
    {
        coefficientBlockSize = numSamples;
        _computeCoefficients();
    }

    const auto level = (std::abs (peakLeft) + std::abs (peakRight)) * 0.5f;
    const auto k = level > envelope ? attackCoefficient : releaseCoefficient;
    envelope = level + (envelope - level) * k;

    // A NaN or infinity in the input would otherwise hold the envelope there for good.
    if (! std::isfinite (envelope))
        envelope = 0.0f;

    auto decibels = envelope > 0.0f ? juce::jmax (silenceDecibels, 20.0f * std::log10 (envelope)) : silenceDecibels;
    decibels += gainDecibels;

    // An envelope of 0.5 is about -6 dB and maps to 66 / 72, about 0.92. Silence enters as -100
    // dB, so gains up to 28 dB keep it at 0.
    const auto out = (juce::jlimit (floorDecibels, ceilingDecibels, decibels) - floorDecibels) / (ceilingDecibels - floorDecibels);

    ZRKModulatorOutput::publishBlockValue (*this, buffer, out, true);
    _publishReading();
}

void ZRKEnvelopeFollowerNode::readRows (const ZRKRowReader& read)
{
    attackValue = read (attackRow);
    releaseValue = read (releaseRow);
    gainValue = read (gainRow);
}
