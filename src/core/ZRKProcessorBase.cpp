/*
 * Wires a graph that passes audio and MIDI straight through at construction, then runs each host
 * block through it. A block reads the transport, serves pending graph requests, gathers the input
 * into a two-channel scratch buffer, lets the graph render there in place, copies the result back
 * and ends at the fade gate. prepareToPlay sizes that scratch buffer and so has to come before the
 * first block. Fades are started under the callback lock; a fade-out is completed inside
 * processBlock, which wakes the waiting thread and suspends processing until the next fade-in.
 */
#include "core/ZRKProcessorBase.h"

#include "core/ZRKApproximatelyEqual.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKLogger.h"
#include "core/ZRKProcessingSettings.h"
#include "core/ZRKSessionState.h"
#include "core/ZRKThreadPoolManagerInterface.h"
#include "graph/AudioGraphIOProcessor.h"
#include "graph/ZRKAudioGraphManager.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "services/ZRKCheckForUpdateJob.h"

namespace
{
    constexpr int numProcessingChannels = 2;

    /** The graph's play configuration until the host prepares it. */
    constexpr double initialGraphSampleRate = 44100.0;
    constexpr int initialGraphBlockSize = 512;

    /** Products sharing this code base that check for updates their own way. */
    const juce::StringArray& productsWithoutUpdateCheck()
    {
        static const juce::StringArray names { "Vrex Lite", "Halvorn Player", "Halvorn Demo", "Halvorn Education" };
        return names;
    }
}

ZRKProcessorBase::ZRKProcessorBase()
{
    _buildGraph();
    startUpdateCheck();
}

void ZRKProcessorBase::_buildGraph()
{
    using IOProcessor = HalvornAudio::AudioProcessorGraph::AudioGraphIOProcessor;
    auto& graph = getGraph();

    // Nothing is prepared here: the host's prepare builds the render sequence.
    graph.setPlayConfigDetails (numProcessingChannels, numProcessingChannels, initialGraphSampleRate, initialGraphBlockSize);
    graph.clear();
    // Paired with the call after the last connection. A return added in between would leave
    // rebuilds switched off.
    graph.setRebuildsEnabled (false);

    // Node ids are positions in the node list, counted from 1, so nodes are added in id order.
    // The product's nodes go between the MIDI input and the audio output; until they exist, the
    // audio and MIDI pass straight from the inputs to the outputs.
    const auto audioIn = graph.addNode (std::make_unique<IOProcessor> (IOProcessor::audioInputNode))->nodeID;
    const auto midiIn = graph.addNode (std::make_unique<IOProcessor> (IOProcessor::midiInputNode))->nodeID;
    const auto audioOut = graph.addNode (std::make_unique<IOProcessor> (IOProcessor::audioOutputNode))->nodeID;
    const auto midiOut = graph.addNode (std::make_unique<IOProcessor> (IOProcessor::midiOutputNode))->nodeID;
    const auto id = [] (HalvornAudio::AudioProcessorGraph::NodeID nodeId) { return static_cast<int> (nodeId.uid); };

    graph.addConnection (id (audioIn), 0, id (audioOut), 0, true);
    graph.addConnection (id (midiIn), HalvornAudio::AudioProcessorGraph::midiChannelIndex,
                         id (midiOut), HalvornAudio::AudioProcessorGraph::midiChannelIndex, false);
    graph.setRebuildsEnabled (true);
}

ZRKProcessorBase::~ZRKProcessorBase()
{
    // The host's releaseResources does nothing in this class, so the graph's resources are given
    // up here.
    getGraph().releaseResources();
}

void ZRKProcessorBase::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    const auto* mainInput = getBus (true, 0);
    const auto* mainOutput = getBus (false, 0);

    getLogStream().beginEntry (ZRKLogger::info)
        .appendText ("prepareToPlay: sampleRate=").appendString (juce::String (sampleRate, 2))
        .appendText (" blockSize=").appendInt (maximumBlockSize)
        .appendText (" inputs=").appendInt (mainInput != nullptr ? mainInput->getNumberOfChannels() : 0)
        .appendText (" outputs=").appendInt (mainOutput != nullptr ? mainOutput->getNumberOfChannels() : 0)
        .appendText (" oversampling=").appendInt (getProcessingSettings()->getOversamplingExponent())
        .appendText (" nonRealtime=").appendInt (isNonRealtime() ? 1 : 0);

    fadeOut.prepare (static_cast<float> (sampleRate), static_cast<float> (maximumBlockSize));

    auto& graph = getGraph();
    // The offline flag goes in first, so that the graph already has it while preparing.
    graph.setNonRealtime (isNonRealtime());
    graph.prepareToPlay (sampleRate, maximumBlockSize);
    // The latency is reported on the next line, so a rebuild flagged by this prepare needs no
    // second report from _serveGraphRequests.
    graph.sequenceRebuilt = false;
    setLatencySamples (graph.getLatencySamples());

    loadMeter.reset (sampleRate, maximumBlockSize);
    inputBuffer.setSize (numProcessingChannels, juce::jmax (1, maximumBlockSize));
    // Reads back the latency set above, so it has to follow setLatencySamples.
    bypassDelay.prepare (getLatencySamples());
}

void ZRKProcessorBase::releaseResources()
{
    // Buffers and graph stay prepared until the next prepareToPlay or destruction.
}

void ZRKProcessorBase::setNonRealtime (bool isNonRealtime) noexcept
{
    juce::AudioProcessor::setNonRealtime (isNonRealtime);
    getGraph().setNonRealtime (isNonRealtime);
}

void ZRKProcessorBase::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // startFadeOut waits only once this is set: before the first block there is no sign of an
    // audio thread that could finish the ramp.
    hasProcessed.store (true);
    // Cleared ahead of _readPlayHead, which may set it again, so a jump is visible for one block
    // only.
    transportJumped.store (false);
    bypassDelay.markStale();

    if (loadMeter.isEnabled())
        loadMeter.beginBlock();

    const juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();
    jassert (numSamples <= inputBuffer.getNumSamples()); // hosts promise no more than the prepared block
    // If 512 samples were prepared and 600 arrive, a release build runs 512 through the graph
    // instead of writing past inputBuffer.
    const auto numProcessed = juce::jmin (numSamples, inputBuffer.getNumSamples());

    // Output channels without a matching input may arrive holding leftover data. With one input
    // and two outputs, channel 1 is cleared.
    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    // The play head comes first because _serveGraphRequests compares the hostIsPlaying value it
    // stores.
    _readPlayHead (numSamples);
    _serveGraphRequests();

    auto graphBuffer = _gatherInput (buffer, numProcessed);
    auto& graph = getGraph();
    graph.setPlayHead (getPlayHead());
    graph.processBlock (graphBuffer, midi);

    // The graph has rendered into inputBuffer, so the result must be copied back. A mono host
    // buffer receives channel 0 alone.
    for (int ch = 0; ch < juce::jmin (buffer.getNumChannels(), numProcessingChannels); ++ch)
        buffer.copyFrom (ch, 0, graphBuffer, ch, 0, numProcessed);

    // Measured before the fade gate, so a block counts by its level ahead of the ramp. A block of
    // 512 samples at 48000 Hz adds about 0.0107 seconds.
    if (! buffer.hasBeenCleared() && buffer.getMagnitude (0, numSamples) > 0.0f)
        getAnalyticsManager()->reportAudibleTime (static_cast<float> (numSamples / getSampleRate()));

    _runFadeGate (buffer, numSamples);

    loadMeter.endBlock();
}

// Bypassed blocks skip the graph, the fade gate and the play head. expectedPlayPosition therefore
// stands still, and the first normal block after a longer bypass during playback can count as a
// jump.
void ZRKProcessorBase::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    bypassDelay.process (buffer, getTotalNumInputChannels());
}

void ZRKProcessorBase::_readPlayHead (int numSamples) noexcept
{
    auto* hostPlayHead = getPlayHead();
    const auto position = hostPlayHead != nullptr ? hostPlayHead->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();

    // Without a position, the last tempo, playing state and expected position stay in force.
    if (! position.hasValue())
        return;

    if (const auto bpm = position->getBpm())
        hostBpm.store (static_cast<float> (*bpm));

    hostIsPlaying = position->getIsPlaying();

    // Leaves expectedPlayPosition where playback stopped, so resuming from the same place is not a
    // jump.
    if (! hostIsPlaying)
        return;

    // A host that gives no sample time reads as 0 in every block, which with a steady block size
    // never looks like a jump.
    const auto start = position->getTimeInSamples().orFallback (0);
    const auto end = start + numSamples;

    // Tolerates one block of drift either way. With 512 samples and an expected position of 10000,
    // a start of 10400 passes, while 10600 (10088 is past 10000) and 9000 (its end, 9512, falls
    // short) are jumps. Negative starts, as in a pre-roll, are never jumps.
    if (start >= 0 && (expectedPlayPosition < start - numSamples || expectedPlayPosition > end))
    {
        transportJumped.store (true);
        // Happens before this block is rendered, so the graph starts the new position from a reset
        // state.
        getGraph().reset();
    }

    // Updated after a jump too, so one relocation is reported once.
    expectedPlayPosition = end;
}

void ZRKProcessorBase::_serveGraphRequests() noexcept
{
    auto& graph = getGraph();

    if (graph.rebuildRequested.load())
    {
        graph.triggerRebuild();
        graph.rebuildRequested = false;
    }

    const auto* session = getSessionState();
    // Without a session the scalar is 1, the initial lastTempoScalar, so no change is announced.
    const auto tempoScalar = session != nullptr ? session->getTempoScalar() : 1.0f;

    if (! zrkApproximatelyEqual (tempoScalar, lastTempoScalar))
    {
        lastTempoScalar = tempoScalar;
        graph.forEachNodeBase ([] (ZRKProcessorNodeBase& node) { if (node.isNodePrepared()) node.tempoScalarChanged = true; });
    }

    // Nodes hear about starts and stops only, not about every block.
    if (hostIsPlaying != lastHostIsPlaying)
    {
        lastHostIsPlaying = hostIsPlaying;
        graph.forEachNodeBase ([playing = hostIsPlaying] (ZRKProcessorNodeBase& node) { if (node.isNodePrepared()) node.transportStateChanged (playing); });
    }

    // The exchange reads and clears in one step, so a rebuild that finishes just afterwards is
    // kept for the next block.
    if (graph.sequenceRebuilt.exchange (false))
        setLatencySamples (graph.getLatencySamples());
}

juce::AudioBuffer<float> ZRKProcessorBase::_gatherInput (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    // The last enabled mono or stereo input bus feeds the two processing channels; a mono bus feeds both.
    int firstChannel = -1, secondChannel = -1;

    // There is no early exit, so a later bus replaces an earlier one. With a stereo bus on
    // channels 0 and 1 and an enabled mono bus on channel 2, both sources become 2.
    for (int busIndex = 0; busIndex < getBusCount (true); ++busIndex)
    {
        const auto* bus = getBus (true, busIndex);
        const auto layout = bus->getCurrentLayout();

        if (! bus->isEnabled() || (layout != juce::AudioChannelSet::mono() && layout != juce::AudioChannelSet::stereo()))
            continue;

        firstChannel = bus->getChannelIndexInProcessBlockBuffer (0);
        secondChannel = layout == juce::AudioChannelSet::mono() ? firstChannel
                                                                 : bus->getChannelIndexInProcessBlockBuffer (1);
    }

    const int sources[] { firstChannel, secondChannel };

    for (int ch = 0; ch < numProcessingChannels; ++ch)
    {
        const auto source = sources[ch];

        // A source of -1, meaning no suitable bus, fails the range test and yields silence.
        if (juce::isPositiveAndBelow (source, buffer.getNumChannels()) && ! buffer.hasBeenCleared())
            inputBuffer.copyFrom (ch, 0, buffer, source, 0, numSamples);
        else
            inputBuffer.clear (ch, 0, numSamples);
    }

    // The returned buffer refers to inputBuffer's memory and owns no samples, so it must not
    // outlive the block or a resize.
    return juce::AudioBuffer<float> (inputBuffer.getArrayOfWritePointers(), numProcessingChannels, numSamples);
}

void ZRKProcessorBase::_runFadeGate (juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    // Refreshed every block because a graph rebuild can change the latency.
    fadeOut.setLatencySamples (getLatencySamples());

    if (! fadeOut.process (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), numSamples))
        return;

    fadeOutFinished.signal();
    // Stays in effect until startFadeIn lifts it.
    suspendProcessing (true);
}

void ZRKProcessorBase::startFadeIn()
{
    // Holding the lock across both calls keeps a block from running between them and sounding at
    // full level before the ramp starts. The lock is re-entrant, so suspendProcessing can take it
    // again.
    const juce::ScopedLock lock (getCallbackLock());
    suspendProcessing (false);
    fadeOut.startFadeIn();
}

void ZRKProcessorBase::startFadeOut()
{
    {
        const juce::ScopedLock lock (getCallbackLock());

        // A closed gate has no ramp left to finish, so waiting for its signal would only use up
        // the timeout.
        if (fadeOut.getState() == ZRKFunctionalFadeOut::State::closed)
            return;

        fadeOutFinished.reset(); // a completion nobody waited for must not end this wait early
        fadeOut.startFadeOut();
    }

    // The lock is released by now: the audio thread needs it to run the ramp, and holding it would
    // stall both sides until the timeout. The wait's result is ignored, so the caller continues
    // after 200 ms even if the ramp is unfinished. Other threads return at once.
    if (juce::MessageManager::existsAndIsCurrentThread() && hasProcessed.load())
        fadeOutFinished.wait (fadeOutWaitMilliseconds);
}

void ZRKProcessorBase::startUpdateCheck()
{
    if (productsWithoutUpdateCheck().contains (getName()))
        return;

    // Each call queues a new job; nothing is remembered from an earlier one.
    getThreadPoolManager()->addJob (std::make_shared<ZRKCheckForUpdateJob> (this), {}, {});
}

void ZRKProcessorBase::getStateInformation (juce::MemoryBlock& destData)
{
    pluginState.write (destData);
}

void ZRKProcessorBase::setStateInformation (const void* data, int sizeInBytes)
{
    pluginState.restore (data, sizeInBytes);
}
