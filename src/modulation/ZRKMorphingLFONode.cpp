/*
 * Runs the LFO as a graph node, one value per block. readRows stores the raw row values,
 * readLfoParameters converts them and hands them to the oscillator, and processBlock then applies
 * note-ons, advances the wave and publishes value and shape. The order matters: the conversion
 * overwrites rateValue in place, so readRows has to refill it before each conversion, and the host
 * phase needs the converted rate.
 */
#include "modulation/ZRKMorphingLFONode.h"

#include <algorithm>
#include <cmath>

#include "graph/ZRKNodeType.h"
#include "modulation/ZRKModulatorOutput.h"
#include "parameters/ZRKParameter.h"
#include "tables/ZRKVrexNodeId.h"

ZRKMorphingLFONode::ZRKMorphingLFONode (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorNodeBase (ZRKVrexNodeId::lfo, ZRKNodeType::morphingLFO,
                            ZRKModulatorOutput::makeBuses<BusesProperties> (ZRKVrexNodeId::lfo), processorInterface)
{
    // Gives readers of the published shape a valid state before any block has run.
    publishedShape.publish (lfo.getShapeState());
}

ZRKMorphingLFONode::~ZRKMorphingLFONode() = default;

void ZRKMorphingLFONode::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    ZRKProcessorNodeBase::prepareToPlay (sampleRate, maximumBlockSize);
    lfo.prepare (static_cast<float> (sampleRate), static_cast<float> (maximumBlockSize));
    resetVoices();
    // Published again because prepare has just drawn new random levels.
    publishedShape.publish (lfo.getShapeState());
}

void ZRKMorphingLFONode::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedLock lock (getCallbackLock());

    if (! beginBlock (buffer))
        return;

    readLfoParameters();

    const auto retrigger = _getRetrigger();

    if (retrigger == retriggerLoop || retrigger == retriggerOneShot)
    {
        // Every note-on moves the random levels on, so a chord of three advances them three times,
        // though the phase simply ends at 0.
        for (auto noteOns = ZRKModulatorOutput::countRetriggeringNoteOns (midi); noteOns > 0; --noteOns)
        {
            lfo.phase = 0.0;
            lfo.advanceRandomLevels();
        }
    }

    // The phase advances by the whole block before the wave is read, so after a note-on the value
    // belongs to one block past phase 0, wherever in the block the note fell.
    const auto value = lfo.getNextValue (buffer.getNumSamples());
    ZRKModulatorOutput::publishBlockValue (*this, buffer, value, false);
    publishedShape.publish (lfo.getShapeState());
}

void ZRKMorphingLFONode::readRows (const ZRKRowReader& read)
{
    retriggerValue = read (midiTriggerRow);
    rateValue = read (rateRow);
    typeValue = read (typeRow);
    randomizeValue = read (randomizeRow);
}

void ZRKMorphingLFONode::readLfoParameters() noexcept
{
    auto& handler = getParameterHandler();
    const auto* rateParameter = handler.getParameter (rateRow);
    const auto* typeParameter = handler.getParameter (typeRow);

    // With a mapping index above 0 the row holds a division index, which Hz replaces here. A
    // second call without a fresh readRows would take those Hz for an index.
    if (rateParameter != nullptr && rateParameter->getSelectedMappingIndex() > 0)
        rateValue = ZRKModulatorOutput::tempoSyncedRateHz (getSampleRate(), rateValue, getEffectiveBpm());

    lfo.mode = _getRetrigger() == retriggerOneShot ? ZRKMorphingLFO::oneShot : ZRKMorphingLFO::loop;
    lfo.singleShape = typeParameter != nullptr && typeParameter->getSelectedMappingIndex() > 0;

    // The type row has two readings: a shape number here, or a morph position, which the LFO
    // ignores while singleShape is set.
    if (lfo.singleShape)
        lfo.shapeIndex = static_cast<int> (std::round (typeValue));

    lfo.morph = typeValue;
    lfo.randomize = randomizeValue;
    lfo.rate = rateValue;
}

double ZRKMorphingLFONode::getHostMatchedPhase() noexcept
{
    // rateValue must be in Hz: 2 Hz at 48000 makes a 24000-sample cycle, so position 30000 gives
    // phase 0.25. A rate of 0 leaves the phase as it is.
    const auto position = ZRKModulatorOutput::readHostSamplePosition (getPlayHead(), blockSamplePosition, lastBlockSamplePosition);
    return ZRKModulatorOutput::hostMatchedPhase (position, getSampleRate() / static_cast<double> (rateValue), lfo.phase);
}

void ZRKMorphingLFONode::resetProcessingState()
{
    readLfoParameters();

    if (_getRetrigger() == freeRunning)
        lfo.phase = getHostMatchedPhase();

    // Zero samples reads the wave at the current phase without moving it.
    publishedOutput = lfo.getNextValue (0.0);
    publishedShape.publish (lfo.getShapeState());
}

// The jump flag makes no difference. Retriggered modes keep the phase that their note-ons started.
void ZRKMorphingLFONode::syncToTransport (bool)
{
    if (_getRetrigger() == freeRunning)
        lfo.phase = getHostMatchedPhase();
}
