#include "engine/nodes/ZRKVrexInputNode.h"

#include "engine/nodes/ZRKVrexFilterNode.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "engine/dynamics/ZRKBlockLevel.h"
#include "engine/nodes/ZRKMultibandSnapshot.h"
#include "engine/nodes/ZRKNodeBuses.h"
#include "graph/ZRKNodeType.h"
#include "parameters/ZRKParameter.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    constexpr int driveRow = 0;

    /** The drive never mutes above this level, whatever its mapping. */
    constexpr float highestFloorDecibels = -24.0f;

    /** The drive fades in linearly over this many decibels above its floor. */
    constexpr float fadeRangeDecibels = 12.0f;
}

ZRKVrexInputNode::ZRKVrexInputNode (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorNodeBase (ZRKVrexNodeId::input, ZRKNodeType::input, makeNodeBuses<BusesProperties> (ZRKVrexNodeId::input), processorInterface)
{
    // Each prepared stream starts at the first block's drive and crossovers, without a ramp: the
    // band splitter and refilter whose phase the dry copy follows start at theirs too.
    driveGain.startsAtFirstTargets = true;

    for (auto* align : { &splitAlign, &filterAlign, &refilterAlign })
        align->startsAtFirstTargets = true;
}

ZRKVrexInputNode::~ZRKVrexInputNode() = default;

void ZRKVrexInputNode::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    ZRKProcessorNodeBase::prepareToPlay (sampleRate, maximumBlockSize);
    const auto rate = static_cast<float> (sampleRate);
    const auto maximumBlock = static_cast<float> (maximumBlockSize);
    driveGain.prepare (rate, maximumBlock);

    for (auto* align : { &splitAlign, &filterAlign, &refilterAlign })
        align->prepare (rate, maximumBlock);

    resetVoices();
}

void ZRKVrexInputNode::resetProcessingState()
{
    for (auto* align : { &splitAlign, &filterAlign, &refilterAlign })
    {
        align->allpassLow.clearState();
        align->allpassHigh.clearState();
    }
}

void ZRKVrexInputNode::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedLock lock (getCallbackLock());

    if (! beginBlock (buffer))
        return;

    driveGain.setGainDecibels (driveDb);

    const auto* drive = getParameterHandler().getParameter (driveRow);
    const auto mappingStart = drive != nullptr ? drive->getSelectedMapping().start : highestFloorDecibels;
    driveGain.minDecibels = juce::jmin (highestFloorDecibels, mappingStart);
    driveGain.fadeStartDecibels = driveGain.minDecibels + fadeRangeDecibels;

    // The graph's render buffer holds the fourteen input channels, so the dry copy has its place.
    jassert (buffer.getNumChannels() >= 4);
    const auto numSamples = buffer.getNumSamples();
    buffer.setNotClear();
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    auto* dryLeft = buffer.getWritePointer (2);
    auto* dryRight = buffer.getWritePointer (3);

    juce::FloatVectorOperations::copy (dryLeft, left, numSamples);
    juce::FloatVectorOperations::copy (dryRight, right, numSamples);
    _alignDryCopy (dryLeft, dryRight, numSamples);

    driveGain.processBlock (left, right, numSamples);

    inputLevelDb.exchange (ZRKBlockLevel::decibels (buffer, numSamples));
}

void ZRKVrexInputNode::_alignDryCopy (float* left, float* right, int numSamples) noexcept
{
    const auto multiband = ZRKMultibandSnapshot::read (getOwner());

    if (! multiband.active)
        return;

    // The node's own bypass mirror, not the graph manager's query, which takes the edit lock.
    const auto* filterNode = dynamic_cast<const ZRKVrexFilterNode*> (getOwner()->getGraphManager()->getNodeForId (ZRKVrexNodeId::filter));
    const bool filterSplits = filterNode != nullptr && filterNode->multibandFilter.get() && ! filterNode->isNodeBypassed();
    const bool wetIsSplit = multiband.distortion || multiband.feedback;

    for (auto* align : { &splitAlign, &filterAlign, &refilterAlign })
        align->setCrossoverFrequencies (multiband.crossover1, multiband.crossover2);

    splitAlign.processBlock (left, right, numSamples);

    if (multiband.refilter && wetIsSplit)
        refilterAlign.processBlock (left, right, numSamples);

    if (filterSplits && wetIsSplit)
        filterAlign.processBlock (left, right, numSamples);

    // A NaN or infinity would stay in an allpass's state for good.
    for (auto* align : { &splitAlign, &filterAlign, &refilterAlign })
        align->clearNonFiniteState();
}

void ZRKVrexInputNode::readRows (const ZRKRowReader& read)
{
    driveDb = read (driveRow);
}
