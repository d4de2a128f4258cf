#include "modulation/ZRKMorphingLFONode.h"

#include <algorithm>
#include <cmath>

#include "graph/ZRKNodeType.h"
#include "modulation/ZRKModulatorOutput.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKTempoSync.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    /** The status nibble of a note-on on any channel. */
    constexpr int noteOnNibble = 0x90;
}

ZRKMorphingLFONode::ZRKMorphingLFONode (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorNodeBase (ZRKVrexNodeId::lfo, ZRKNodeType::morphingLFO,
                            ZRKModulatorOutput::makeBuses<BusesProperties> (ZRKVrexNodeId::lfo), processorInterface)
{
}

ZRKMorphingLFONode::~ZRKMorphingLFONode() = default;

void ZRKMorphingLFONode::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    ZRKProcessorNodeBase::prepareToPlay (sampleRate, maximumBlockSize);
    lfo.prepare (static_cast<float> (sampleRate), static_cast<float> (maximumBlockSize));
    resetVoices();
}

void ZRKMorphingLFONode::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedLock lock (getCallbackLock());
    beginBlock (buffer);
    readLfoParameters();

    const auto retrigger = _getRetrigger();

    // The MIDI buffer is walked in place: collecting its events would allocate on the audio thread.
    if (retrigger == retriggerLoop || retrigger == retriggerOneShot)
    {
        for (const auto metadata : midi)
        {
            const auto* data = metadata.data;

            if (metadata.numBytes >= 3 && (data[0] & 0xf0) == noteOnNibble && data[2] != 0)
            {
                lfo.phase = 0.0;
                lfo.advanceRandomLevels();
            }
        }
    }

    const auto value = lfo.getNextValue (buffer.getNumSamples());
    ZRKModulatorOutput::publishBlockValue (*this, buffer, value, false);
}

template <typename Read>
void ZRKMorphingLFONode::_readRows (Read&& read) noexcept
{
    retriggerValue = read (midiTriggerRow);
    rateValue = read (rateRow);
    typeValue = read (typeRow);
    randomizeValue = read (randomizeRow);
}

void ZRKMorphingLFONode::readParametersFromSources()
{
    _readRows ([this] (int row) { return getParameterHandler().getModulatedValue (row); });
}

void ZRKMorphingLFONode::readParametersForBlock (juce::AudioBuffer<float>& buffer)
{
    _readRows ([this, &buffer] (int row) { return getParameterHandler().getModulatedValueFromBuffer (row, buffer); });
}

void ZRKMorphingLFONode::readParametersForVoice (int voice)
{
    _readRows ([this, voice] (int row) { return getParameterHandler().getModulatedValueForVoiceSlot (row, voice); });
}

void ZRKMorphingLFONode::readParametersForVoiceNoteLevel (int voice)
{
    _readRows ([this, voice] (int row) { return getParameterHandler().getModulatedValueForVoiceSlot2 (row, voice); });
}

void ZRKMorphingLFONode::readLfoParameters() noexcept
{
    auto& handler = getParameterHandler();
    const auto* rateParameter = handler.getParameter (rateRow);
    const auto* typeParameter = handler.getParameter (typeRow);

    if (rateParameter != nullptr && rateParameter->getSelectedMappingIndex() > 0)
    {
        const auto nodeRate = getSampleRate();
        const auto samplesPerCycle = ZRKTempoSync::syncIndexToSecondsInverted (nodeRate, static_cast<int> (std::round (rateValue)),
                                                                              static_cast<double> (getEffectiveBpm()));

        if (samplesPerCycle > 0.0)
            rateValue = static_cast<float> (nodeRate / samplesPerCycle);
    }

    lfo.mode = _getRetrigger() == retriggerOneShot ? ZRKMorphingLFO::oneShot : ZRKMorphingLFO::loop;
    lfo.singleShape = typeParameter != nullptr && typeParameter->getSelectedMappingIndex() > 0;

    if (lfo.singleShape)
        lfo.shapeIndex = static_cast<int> (std::round (typeValue));

    lfo.morph = typeValue;
    lfo.randomize = randomizeValue;
    lfo.rate = rateValue;
}

juce::int64 ZRKMorphingLFONode::_getHostSamplePosition() noexcept
{
    if (! blockSamplePosition.has_value())
    {
        auto* head = getPlayHead();
        const auto position = head != nullptr ? head->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();

        if (! position.hasValue())
            return lastBlockSamplePosition.value_or (0);

        const auto samples = position->getTimeInSamples();
        blockSamplePosition = samples.hasValue() ? *samples : 0;
    }

    return *blockSamplePosition;
}

double ZRKMorphingLFONode::getHostMatchedPhase() noexcept
{
    const auto samplesPerCycle = getSampleRate() / static_cast<double> (rateValue);

    if (! (samplesPerCycle > 0.0) || ! std::isfinite (samplesPerCycle))
        return lfo.phase;

    const auto cycles = std::fmod (static_cast<double> (_getHostSamplePosition()), samplesPerCycle) / samplesPerCycle;
    return std::clamp (cycles - std::floor (cycles), 0.0, ZRKMorphingLFO::maxLoopPhase);
}

void ZRKMorphingLFONode::resetProcessingState()
{
    readLfoParameters();

    if (_getRetrigger() == freeRunning)
        lfo.phase = getHostMatchedPhase();

    publishedOutput = lfo.getNextValue (0.0);
}

void ZRKMorphingLFONode::syncToTransport (bool)
{
    if (_getRetrigger() == freeRunning)
        lfo.phase = getHostMatchedPhase();
}
