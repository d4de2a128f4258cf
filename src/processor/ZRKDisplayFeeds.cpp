/*
 * Gives the displays one place to read levels, scope, spectrum, filter and modulator data from the
 * running graph. Each call looks its node up afresh by id and falls back to a neutral value, null
 * or false when the graph or the node is missing, so a view can ask at any time. Pointers returned
 * here lead into the node itself and must not be kept beyond its life. StagePreview stands apart:
 * it shapes samples with a stage of its own.
 */
#include "processor/ZRKDisplayFeeds.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "engine/nodes/ZRKEnvelopeFollowerNode.h"
#include "engine/nodes/ZRKVrexFilterNode.h"
#include "engine/nodes/ZRKVrexInputNode.h"
#include "engine/nodes/ZRKVrexOutputNode.h"
#include "engine/nodes/ZRKVrexProcessorNode.h"
#include "filters/ZRKMorphFilterResponse.h"
#include "modulation/ZRKMorphingLFONode.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    // The level reported while there is no node to ask.
    constexpr float silenceDb = -60.0f;
    constexpr int outputLevelSource = 1;
}

ZRKDisplayFeeds::ZRKDisplayFeeds (ZRKProcessorInterface& processorInterface)
    : processor (processorInterface)
{
}

template <typename Node>
Node* ZRKDisplayFeeds::_node (int nodeId) const noexcept
{
    // The cast also gives null when the id belongs to a node of another class, so callers test for
    // null only.
    auto* graph = processor.getGraphManager();
    return graph != nullptr ? dynamic_cast<Node*> (graph->getNodeForId (nodeId)) : nullptr;
}

float ZRKDisplayFeeds::getInputLevelDb() const noexcept
{
    auto* node = _node<ZRKVrexInputNode> (ZRKVrexNodeId::input);
    // Relaxed order is enough because the level is a single value with no other data to be read in
    // step with it.
    return node != nullptr ? node->inputLevelDb.load (std::memory_order_relaxed) : silenceDb;
}

float ZRKDisplayFeeds::getOutputLevelDb() const noexcept
{
    auto* node = _node<ZRKVrexOutputNode> (ZRKVrexNodeId::output);
    return node != nullptr ? node->outputLevelDb.load (std::memory_order_relaxed) : silenceDb;
}

float ZRKDisplayFeeds::getLevelDb (int source) const noexcept
{
    // Any source other than 1 reads the input level.
    return source == outputLevelSource ? getOutputLevelDb() : getInputLevelDb();
}

ZRKMultibandSnapshot ZRKDisplayFeeds::getMultibandSnapshot() const noexcept
{
    return ZRKMultibandSnapshot::read (&processor);
}

bool ZRKDisplayFeeds::updateDisplayStages()
{
    auto* node = _node<ZRKVrexProcessorNode> (ZRKVrexNodeId::processor);
    return node != nullptr && node->updateDisplayStages();
}

int ZRKDisplayFeeds::getDisplayStageCount() const noexcept
{
    auto* node = _node<ZRKVrexProcessorNode> (ZRKVrexNodeId::processor);
    return node != nullptr ? node->getDisplayStageCount() : 0;
}

const ZRKVrexProcessor* ZRKDisplayFeeds::getDisplayStage (int index) const noexcept
{
    auto* node = _node<ZRKVrexProcessorNode> (ZRKVrexNodeId::processor);

    // The bound is the size of the stage array, not the number of stages in use; callers that want
    // active stages limit the index by getDisplayStageCount.
    if (node == nullptr || index < 0 || index >= ZRKVrexProcessorNode::maxStages)
        return nullptr;

    return &node->displayStages[static_cast<size_t> (index)];
}

void ZRKDisplayFeeds::runDisplayStages (float* samples, int numSamples)
{
    auto* node = _node<ZRKVrexProcessorNode> (ZRKVrexNodeId::processor);

    if (node == nullptr)
        return;

    // Keeps the loop within the stage array whatever count the node reports.
    const auto count = juce::jlimit (0, ZRKVrexProcessorNode::maxStages, node->getDisplayStageCount());

    for (int i = 0; i < numSamples; ++i)
    {
        auto x = samples[i];

        // The sign flips after each stage, so every second stage receives the signal inverted.
        for (int j = 0; j < count; ++j)
        {
            node->displayStages[static_cast<size_t> (j)].processSample (x);
            x = -x;
        }

        // Undoes the flip left by an odd count: three stages negate three times, so the result is
        // negated once more, while two stages already cancel out. With no stages the sample passes
        // unchanged.
        samples[i] = count % 2 == 1 ? -x : x;
    }
}

float ZRKDisplayFeeds::getDistortionTrimDb() const noexcept
{
    auto* node = _node<ZRKVrexProcessorNode> (ZRKVrexNodeId::processor);
    return node != nullptr ? node->getDisplayTrimDb() : 0.0f;
}

float ZRKDisplayFeeds::getDriveDb() const noexcept
{
    auto* parameters = processor.getParameterManager();
    // The value comes from the parameter manager, yet the input node must exist too; otherwise the
    // drive reads 0 dB.
    return parameters != nullptr && _node<ZRKVrexInputNode> (ZRKVrexNodeId::input) != nullptr
             ? parameters->getModulatedPlainValue (ZRKParameterKind::inputGain)
             : 0.0f;
}

void ZRKDisplayFeeds::getMorphFilterResponseAt (const ZRKMorphResponseSnapshot::Values& state, float frequency,
                                                std::complex<float>& left, std::complex<float>& right) noexcept
{
    // Works from the snapshot passed in and not from the node, so a whole curve can be drawn from
    // one consistent state.
    ZRKMorphFilterResponse::evaluate (state, frequency, left, right);
}

const ZRKOscilloscope* ZRKDisplayFeeds::getOscilloscope() const noexcept
{
    auto* node = _node<ZRKVrexOutputNode> (ZRKVrexNodeId::output);
    return node != nullptr ? &node->oscilloscope : nullptr;
}

void ZRKDisplayFeeds::setScopeConsumerActive (juce::Component* view, bool showing)
{
    if (auto* node = _node<ZRKVrexOutputNode> (ZRKVrexNodeId::output))
        node->oscilloscope.setDisplayComponentActive (view, showing);
}

bool ZRKDisplayFeeds::readScopeFrame()
{
    auto* node = _node<ZRKVrexOutputNode> (ZRKVrexNodeId::output);
    // Reads from the same FIFO whose display buffer getScopeFrame returns, so call this first and
    // redraw when it gives true.
    return node != nullptr && node->oscilloscope.getFifo().readFrame();
}

const juce::AudioBuffer<float>* ZRKDisplayFeeds::getScopeFrame() const noexcept
{
    auto* node = _node<ZRKVrexOutputNode> (ZRKVrexNodeId::output);
    // Points at the FIFO's own buffer, not at a copy.
    return node != nullptr ? &node->oscilloscope.getFifo().getDisplayBuffer() : nullptr;
}

juce::Path* ZRKDisplayFeeds::getScopeTrace() const noexcept
{
    auto* node = _node<ZRKVrexOutputNode> (ZRKVrexNodeId::output);
    return node != nullptr ? &node->oscilloscope.tracePath : nullptr;
}

float ZRKDisplayFeeds::getScopeTraceGain() const noexcept
{
    auto* node = _node<ZRKVrexOutputNode> (ZRKVrexNodeId::output);
    // A gain of 1 leaves the trace unscaled when there is no output node.
    return node != nullptr ? node->oscilloscope.amplitudeScale : 1.0f;
}

int ZRKDisplayFeeds::getScopePointsPerPixel() const noexcept
{
    auto* node = _node<ZRKVrexOutputNode> (ZRKVrexNodeId::output);
    return node != nullptr ? node->oscilloscope.pointsPerPixel : 1;
}

void ZRKDisplayFeeds::setSpectrumDisplayBounds (juce::Component* view, juce::Rectangle<int> bounds, bool showing)
{
    auto* node = _node<ZRKVrexOutputNode> (ZRKVrexNodeId::output);

    // The analyser is a separate object that may be absent while the node exists, so both are
    // tested.
    if (node != nullptr && node->analyser != nullptr)
        node->analyser->spectrumSetDisplayBounds (view, bounds, showing);
}

bool ZRKDisplayFeeds::copySpectrumPathIfNew (juce::Path& destination)
{
    auto* node = _node<ZRKVrexOutputNode> (ZRKVrexNodeId::output);
    return node != nullptr && node->analyser != nullptr && node->analyser->copyPathIfNew (destination);
}

const ZRKFrequencyAnalyzer* ZRKDisplayFeeds::getAnalyser() const noexcept
{
    auto* node = _node<ZRKVrexOutputNode> (ZRKVrexNodeId::output);
    return node != nullptr ? node->analyser.get() : nullptr;
}

ZRKNoteLockTarget* ZRKDisplayFeeds::getNoteLockTarget (int nodeId) const noexcept
{
    // The lookup goes through the concrete class, which then converts to the common target type.
    // Other ids have no note lock and give null.
    if (nodeId == ZRKVrexNodeId::filter)
        return _node<ZRKVrexFilterNode> (nodeId);

    if (nodeId == ZRKVrexNodeId::processor)
        return _node<ZRKVrexProcessorNode> (nodeId);

    return nullptr;
}

int ZRKDisplayFeeds::getTunedDelayNote() const noexcept
{
    constexpr int middleC = 60;
    auto* node = _node<ZRKVrexProcessorNode> (ZRKVrexNodeId::processor);
    return node != nullptr ? node->getTunedDelayNote() : middleC;
}

ZRKDisplayFeeds::FollowerReading ZRKDisplayFeeds::getFollowerReading() const noexcept
{
    FollowerReading reading;

    // Level and gain are two separate loads and may stem from different updates. Without the node
    // the reading keeps its default values.
    if (auto* node = _node<ZRKEnvelopeFollowerNode> (ZRKVrexNodeId::follower))
        reading = { node->publishedLevel.load (std::memory_order_relaxed),
                    node->publishedGainDecibels.load (std::memory_order_relaxed),
                    node->floorDecibels, node->ceilingDecibels };

    return reading;
}

bool ZRKDisplayFeeds::copyLfoState (ZRKMorphingLFO& into) const
{
    // On false the caller's LFO is left untouched.
    auto* node = _node<ZRKMorphingLFONode> (ZRKVrexNodeId::lfo);

    if (node == nullptr)
        return false;

    // The published copy, never the node's callback lock: the audio thread takes that lock
    // blocking, so a display holding it could make a block wait.
    into.setShapeState (node->readPublishedShape());
    return true;
}

void ZRKDisplayFeeds::resetModulatorState (int nodeId)
{
    auto* graph = processor.getGraphManager();
    auto* node = graph != nullptr ? graph->getNodeForId (nodeId) : nullptr;

    // Only ids from lfo to macro2 are reset, which relies on the modulators' ids being contiguous;
    // a new modulator has to fall inside that range.
    if (node == nullptr || nodeId < ZRKVrexNodeId::lfo || nodeId > ZRKVrexNodeId::macro2)
        return;

    node->resetNodeState();
}

ZRKDisplayFeeds::FilterResponseState ZRKDisplayFeeds::getFilterResponseState() const noexcept
{
    FilterResponseState state;

    if (auto* node = _node<ZRKVrexFilterNode> (ZRKVrexNodeId::filter))
    {
        // Tells a missing node, whose other fields are mere defaults, from one that has been read.
        state.available = true;
        state.prepared = node->isNodePrepared();
        state.mix = node->publishedMix.load (std::memory_order_relaxed);
        state.iir = node->iirResponse.read();
        state.morph = node->morphFilter.getResponseSnapshot().read();
    }

    return state;
}

//==============================================================================
ZRKDisplayFeeds::StagePreview::StagePreview()
    : stage (std::make_unique<ZRKVrexProcessor>())
{
    // This stage belongs to the preview alone, so running it cannot disturb the audio. Smoothing
    // is off because a preview must show the final shape from its first sample.
    stage->prepare (sampleRate, blockSize);
    stage->disableSmoothing();
}

ZRKDisplayFeeds::StagePreview::~StagePreview() = default;

void ZRKDisplayFeeds::StagePreview::process (float* samples, int numSamples, int type, float split) noexcept
{
    constexpr float fullShape = 1.0f;

    for (auto* summer : { &stage->summerLeft, &stage->summerRight })
    {
        // Both channels get the same split, set at once instead of ramped, so it holds for the
        // whole run.
        summer->smoothCrossfade = true;
        summer->smoothedValues[0].setValueImmediately (split);
    }

    // Positive and negative halves use the same type at full shape.
    stage->positiveBank.setAlgorithm (fullShape, type);
    stage->negativeBank.setAlgorithm (fullShape, type);
    // Clears the hold left by the previous run, so that earlier samples do not leak into this
    // preview.
    stage->resetDegradationHold();
    stage->processBlock (samples, numSamples);
}
