#include "processor/ZRKProcessorBase.h"

#include <cmath>

#include "core/ZRKAudioThread.h"
#include "core/ZRKBoundedMessageManagerLock.h"
#include "core/ZRKLogger.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKProcessingSettings.h"
#include "core/ZRKSessionState.h"
#include "core/ZRKThreadPoolManagerInterface.h"
#include "dsp/ZRKFiniteSamples.h"
#include "engine/samples/ZRKProcessorTestAudio.h"
#include "graph/ZRKAudioGraphManager.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "processor/ZRKProductGraph.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "services/ZRKCheckForUpdateJob.h"

namespace
{
    constexpr int numProcessingChannels = ZRKProcessorOversampling::numProcessingChannels;

    /** The graph's play configuration until the host prepares it. */
    constexpr double initialGraphSampleRate = 44100.0;
    constexpr int initialGraphBlockSize = 512;

    /** Where the oversampled output is clipped when clipping is on. */
    constexpr float oversampledClipLevel = 0.999f;

    /** The sample rates the processor plays at; a prepare outside them leaves the output silent. */
    constexpr double lowestSampleRate = 8000.0;
    constexpr double highestSampleRate = 768000.0;

    /** The largest block prepared for; a longer host block runs in parts of this size. */
    constexpr int largestBlockSize = 65536;

    /** The block size prepared for when the host names none. */
    constexpr int fallbackBlockSize = 512;

    /** Room for the host's MIDI of a block run in parts. */
    constexpr int reservedSplitMidiBytes = 512;

    /** Products sharing this code base that check for updates their own way. */
    const juce::StringArray& productsWithoutUpdateCheck()
    {
        static const juce::StringArray names { "Vrex Lite", "Halvorn Player", "Halvorn Demo", "Halvorn Education" };
        return names;
    }
}

ZRKProcessorBase::ZRKProcessorBase()
    : testAudio (std::make_unique<ZRKProcessorTestAudio> (this))
{
    startUpdateCheck();

    // Nothing is prepared here: the host's prepare builds the render sequence.
    getGraph().setPlayConfigDetails (getTotalNumInputChannels(), getTotalNumOutputChannels(), initialGraphSampleRate, initialGraphBlockSize);
    ZRKProductGraph::buildProductGraph (getGraph());
    pluginState.start();
}

ZRKProcessorBase::~ZRKProcessorBase()
{
    cancelPendingUpdate();
    getGraph().releaseResources();
}

//==============================================================================
void ZRKProcessorBase::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // Offline, the prepare reads the settings a restore made on another thread brings.
    if (pluginState.isRestorePending() && _mayPrepareHere())
        _applyRestoresWithoutDeadline();

    // The comparison is false for NaN as well: such a rate keeps the output silent, and the
    // preparation in place, until a prepare with a rate the processor plays at.
    const auto rateIsSupported = sampleRate >= lowestSampleRate && sampleRate <= highestSampleRate;
    const auto blockIsSupported = maximumBlockSize >= 1 && maximumBlockSize <= largestBlockSize;

    if (! rateIsSupported || ! blockIsSupported)
        _logUnsupportedStreamOnce (sampleRate, maximumBlockSize);

    if (! rateIsSupported)
    {
        streamUnsupported = true;
        return;
    }

    _prepare (sampleRate, maximumBlockSize < 1 ? fallbackBlockSize : juce::jmin (maximumBlockSize, largestBlockSize), true);
    streamUnsupported = false;
}

void ZRKProcessorBase::_logUnsupportedStreamOnce (double sampleRate, int maximumBlockSize)
{
    if (unsupportedStreamLogged.exchange (true))
        return;

    getLogStream().beginEntry (ZRKLogger::warn)
        .appendText ("prepareToPlay: unsupported stream sampleRate=").appendString (juce::String (sampleRate, 2))
        .appendText (" blockSize=").appendInt (maximumBlockSize)
        .appendText (": the output stays silent while the rate is unsupported; a block size outside 1 to ")
        .appendInt (largestBlockSize).appendText (" is limited");
}

void ZRKProcessorBase::_prepare (double sampleRate, int maximumBlockSize, bool logSettings)
{
    const juce::ScopedLock serialised (prepareLock);
    auto* settings = getProcessingSettings();

    if (logSettings)
    {
        const auto* mainInput = getBus (true, 0);
        const auto* mainOutput = getBus (false, 0);

        getLogStream().beginEntry (ZRKLogger::info)
            .appendText ("prepareToPlay: sampleRate=").appendString (juce::String (sampleRate, 2))
            .appendText (" blockSize=").appendInt (maximumBlockSize)
            .appendText (" inputs=").appendInt (mainInput != nullptr ? mainInput->getNumberOfChannels() : 0)
            .appendText (" outputs=").appendInt (mainOutput != nullptr ? mainOutput->getNumberOfChannels() : 0)
            .appendText (" oversampling=").appendInt (settings->getOversamplingExponent())
            .appendText (" nonRealtime=").appendInt (isNonRealtime() ? 1 : 0);
    }

    // A full prepare reads both settings afresh, so it serves any change still waiting for a block.
    settings->oversamplingChanged = false;
    settings->blockSizeChanged = false;

    preparedSampleRate = sampleRate;
    preparedBlockSize = juce::jmax (1, maximumBlockSize);

    oversampling.prepare (sampleRate, preparedBlockSize, settings->getOversamplingExponent());

    {
        const juce::SpinLock::ScopedLockType gate (fadeLock);
        fadeOut.prepare (static_cast<float> (sampleRate), static_cast<float> (maximumBlockSize));
    }

    getGraph().setNonRealtime (isNonRealtime());
    _prepareGraph();

    loadMeter.reset (sampleRate, maximumBlockSize);
    testAudio->prepare (sampleRate);
    inputBuffer.setSize (numProcessingChannels, preparedBlockSize);
    blockSplitter.prepare (reservedSplitMidiBytes);

    _updateLatency();
}

void ZRKProcessorBase::_prepareGraph()
{
    const auto graphBlockSize = oversampling.getInternalBlockSize (getProcessingSettings()->getInternalBlockSizeIndex());
    internalBlockSize = graphBlockSize;
    getGraph().prepareToPlay (oversampling.getOversampledRate(), graphBlockSize);
}

void ZRKProcessorBase::_updateLatency()
{
    auto& graph = getGraph();
    graph.latencyChanged = false;

    const auto latency = oversampling.getReportedLatency (graph.getLatencySamples());
    reportedLatency = latency;
    setLatencySamples (latency);

    // The new line is built here, outside the audio path, and swapped in between two blocks.
    ZRKBypassDelay newDelay;
    newDelay.prepare (latency);

    const juce::ScopedLock sl (getCallbackLock());
    std::swap (bypassDelay, newDelay);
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

bool ZRKProcessorBase::_mayPrepareHere() const noexcept
{
    // No real-time deadline applies on the message thread or while rendering offline.
    return juce::MessageManager::existsAndIsCurrentThread() || isNonRealtime();
}

void ZRKProcessorBase::handleAsyncUpdate()
{
    // Lock order here: the prepare lock, then the callback lock. The audio thread, which holds
    // the callback lock, only ever tries the prepare lock, so the two never wait on each other.
    if (reprepareRequested.load())
    {
        preparing = true;
        reprepareRequested = false;

        // Waits out the block in progress; the blocks after it see `preparing` and stay silent.
        {
            const juce::ScopedLock sl (getCallbackLock());
        }

        {
            const juce::ScopedLock serialised (prepareLock);
            _serveSettingChanges();
        }

        preparing = false;
    }

    if (latencyUpdateRequested.exchange (false))
    {
        const juce::ScopedLock serialised (prepareLock);
        _updateLatency();
    }
}

void ZRKProcessorBase::_tryInPlace (std::atomic<bool>& deferredRequest, void (ZRKProcessorBase::*work)())
{
    if (_mayPrepareHere() && ! deferredRequest.load())
    {
        const juce::ScopedTryLock serialised (prepareLock);

        if (serialised.isLocked())
        {
            (this->*work)();
            return;
        }
    }

    if (! deferredRequest.exchange (true))
        triggerAsyncUpdate();
}

void ZRKProcessorBase::_serveSettingChanges()
{
    auto* settings = getProcessingSettings();
    const auto wholeProcessor = settings->oversamplingChanged.exchange (false);
    const auto graphOnly = settings->blockSizeChanged.exchange (false);

    if (! wholeProcessor && ! graphOnly)
        return;

    if (wholeProcessor)
    {
        _prepare (preparedSampleRate, preparedBlockSize, false);
    }
    else
    {
        _prepareGraph();
        _updateLatency();
    }

    // The signal path restarted from its reset state: it comes back with a fade-in, not a click.
    const juce::SpinLock::ScopedLockType gate (fadeLock);
    fadeOut.startFadeInFromSilence();
}

//==============================================================================
void ZRKProcessorBase::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const ZRKAudioThread::ScopedMarker audioThread (! _mayPrepareHere());
    hasProcessed.store (true);
    transportJumped.store (false);
    bypassDelay.markStale();

    _readPlayHead (buffer.getNumSamples());

    if (loadMeter.isEnabled())
        loadMeter.beginBlock();

    const juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();
    const auto inputIsClear = buffer.hasBeenCleared();

    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    if (pluginState.isRestorePending() && _mayPrepareHere())
        _applyRestoresWithoutDeadline();

    auto* settings = getProcessingSettings();

    if (settings->oversamplingChanged.load() || settings->blockSizeChanged.load())
        _tryInPlace (reprepareRequested, &ZRKProcessorBase::_serveSettingChanges);

    if (reprepareRequested.load() || preparing.load() || streamUnsupported.load() || oversampling.getMaximumBlockSize() == 0)
    {
        // Until the message thread has prepared the new set-up (or before any prepare, or after
        // a prepare at a rate the processor does not play at) the output is silent; MIDI passes.
        buffer.clear();
        loadMeter.endBlock();
        return;
    }

    _serveGraphRequests();

    {
        const juce::SpinLock::ScopedLockType gate (fadeLock);
        fadeOut.setLatencySamples (reportedLatency.load());
    }

    auto& graph = getGraph();
    graph.setPlayHead (getPlayHead());

    if (numSamples <= oversampling.getMaximumBlockSize())
        _processChunk (buffer, midi, numSamples, inputIsClear);
    else
        _processSplit (buffer, midi, inputIsClear);

    loadMeter.endBlock();
}

void ZRKProcessorBase::_applyRestoresWithoutDeadline()
{
    // Without a deadline (offline, or on the message thread), a restore the host made on another
    // thread is in place for the next prepare and block, the same however late the message thread
    // would get to it: it is applied here, with the message thread parked for the moment (or in
    // place on it). One that does not park in time leaves it to be applied there, and the blocks
    // after do not wait for it again until the host restores once more.
    const auto restores = pluginState.getNumRestores();

    if (restores == restoresGivenUpOn.load())
        return;

    blockWaitsForRestore = true;

    {
        const ZRKBoundedMessageManagerLock messageThreadParked (pendingRestoreWaitMilliseconds);

        if (messageThreadParked.lockWasGained())
            pluginState.applyPendingRestores();
        else
            restoresGivenUpOn = restores;
    }

    blockWaitsForRestore = false;
}

void ZRKProcessorBase::_processSplit (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool inputIsClear) noexcept
{
    // A host block longer than the prepared size runs in parts of that size; what the parts
    // produce replaces the host's events.
    const auto result = passMidiOutput.load() ? ZRKBlockSplitter::MidiResult::replaceAllEvents
                                              : ZRKBlockSplitter::MidiResult::keepBlockEvents;

    blockSplitter.process (buffer, midi, oversampling.getMaximumBlockSize(), result,
                           [this, inputIsClear] (juce::AudioBuffer<float>& part, juce::MidiBuffer& partMidi, int length)
                           { _processChunk (part, partMidi, length, inputIsClear); });
}

void ZRKProcessorBase::_processChunk (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int numSamples, bool inputIsClear) noexcept
{
    auto input = _gatherInput (buffer, numSamples, inputIsClear);
    testAudio->renderBlock (input);
    auto upsampled = oversampling.upsample (input, numSamples);
    auto& graphMidi = oversampling.midiIntoGraph (midi, numSamples);

    getGraph().processBlock (upsampled, graphMidi);

    oversampling.downsample (buffer, numSamples);

    if (passMidiOutput.load())
        oversampling.midiOutOfGraph (midi, numSamples);

    if (oversampling.getFactor() >= 2 && clipOversampledOutput.load())
        for (int ch = 0; ch < juce::jmin (numProcessingChannels, buffer.getNumChannels()); ++ch)
            juce::FloatVectorOperations::clip (buffer.getWritePointer (ch), buffer.getReadPointer (ch),
                                               -oversampledClipLevel, oversampledClipLevel, numSamples);

    if (! buffer.hasBeenCleared() && buffer.getMagnitude (0, numSamples) > 0.0f)
        getAnalyticsManager()->reportAudioGenerated (static_cast<float> (numSamples * oversampling.getFactor() / oversampling.getOversampledRate()));

    _runFadeGate (buffer, numSamples);
}

void ZRKProcessorBase::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const ZRKAudioThread::ScopedMarker audioThread (! _mayPrepareHere());
    bypassDelay.process (buffer, getTotalNumInputChannels());
}

void ZRKProcessorBase::_readPlayHead (int numSamples) noexcept
{
    auto* hostPlayHead = getPlayHead();
    const auto position = hostPlayHead != nullptr ? hostPlayHead->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();

    if (! position.hasValue())
        return;

    if (const auto bpm = position->getBpm())
        hostBpm.store (static_cast<float> (*bpm));

    hostIsPlaying = position->getIsPlaying();

    if (! hostIsPlaying)
        return;

    const auto start = position->getTimeInSamples().orFallback (0);
    const auto end = start + numSamples;

    if (start >= 0 && (expectedPlayPosition < start - numSamples || expectedPlayPosition > end))
    {
        transportJumped.store (true);
        getGraph().reset();
    }

    expectedPlayPosition = end;
}

void ZRKProcessorBase::_serveGraphRequests() noexcept
{
    auto& graph = getGraph();

    if (graph.rebuildRequested.exchange (false))
        graph.triggerRebuild();

    // Where no deadline applies, a rebuild posted from another thread runs before this block, and
    // one the message thread is running is waited for, rather than played late: an offline
    // render plays the last edit from its next block, the same on every run.
    if (_mayPrepareHere())
        graph.runPendingRebuild();

    if (graph.latencyChanged.exchange (false))
        _tryInPlace (latencyUpdateRequested, &ZRKProcessorBase::_updateLatency);

    // Every prepared node re-reads its parameters once after a change of the session's tempo
    // scalar; the first block always counts as one.
    auto* settings = getProcessingSettings();
    const auto* session = getSessionState();
    const auto tempoScalar = session != nullptr ? session->getTempoScalar() : 1.0f;

    if (tempoScalar != settings->lastTempoScalar || std::isnan (tempoScalar) || std::isnan (settings->lastTempoScalar))
    {
        graph.forEachNodeBase ([] (ZRKProcessorNodeBase& node) { if (node.isNodePrepared()) node.tempoScalarChanged = true; });
        settings->lastTempoScalar = tempoScalar;
    }

    if (hostIsPlaying != lastHostIsPlaying)
    {
        lastHostIsPlaying = hostIsPlaying;
        graph.forEachNodeBase ([playing = hostIsPlaying] (ZRKProcessorNodeBase& node) { if (node.isNodePrepared()) node.transportStateChanged (playing); });
    }
}

double ZRKProcessorBase::getTailLengthSeconds() const
{
    // Only reads: each node keeps its tail in an atomic.
    auto tail = 0.0;
    const_cast<ZRKProcessorBase&> (*this).getGraph().forEachNodeBase ([&tail] (const ZRKProcessorNodeBase& node)
                                                                     { tail = std::max (tail, node.getTailLengthSeconds()); });
    return tail;
}

juce::AudioBuffer<float> ZRKProcessorBase::_gatherInput (const juce::AudioBuffer<float>& buffer, int numSamples, bool inputIsClear) noexcept
{
    // The last enabled mono or stereo input bus feeds the two processing channels; a mono bus feeds both.
    int firstChannel = -1, secondChannel = -1;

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

        if (juce::isPositiveAndBelow (source, buffer.getNumChannels()) && ! inputIsClear)
        {
            inputBuffer.copyFrom (ch, 0, buffer, source, 0, numSamples);

            // A NaN or infinity from the host plays as silence, so it never reaches a filter's state.
            ZRKFiniteSamples::silenceNonFinite (inputBuffer.getWritePointer (ch), numSamples);
        }
        else
        {
            inputBuffer.clear (ch, 0, numSamples);
        }
    }

    return juce::AudioBuffer<float> (inputBuffer.getArrayOfWritePointers(), numProcessingChannels, numSamples);
}

void ZRKProcessorBase::_runFadeGate (juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    {
        const juce::SpinLock::ScopedLockType gate (fadeLock);

        if (! fadeOut.process (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), numSamples))
            return;

        // Suspended inside the gate's lock, so that a fade-in started meanwhile resumes it after.
        suspendedByFade = true;
        suspendProcessing (true);
    }

    fadeOutFinished.signal();
}

void ZRKProcessorBase::startFadeIn()
{
    auto resume = false;

    {
        const juce::SpinLock::ScopedLockType gate (fadeLock);
        fadeOut.startFadeIn();
        resume = suspendedByFade.exchange (false);
    }

    // Only a processor the fade suspended takes the callback lock here: a host calls no block of
    // it meanwhile, so no block holds the lock, and none can be waiting for this thread.
    if (resume)
        suspendProcessing (false);
}

void ZRKProcessorBase::startFadeOut()
{
    {
        const juce::SpinLock::ScopedLockType gate (fadeLock);

        if (fadeOut.getState() == ZRKFunctionalFadeOut::State::closed)
            return;

        fadeOutFinished.reset(); // a completion nobody waited for must not end this wait early
        fadeOut.startFadeOut();
    }

    // No ramp is played while a block waits for this thread to apply a restore (see processBlock).
    if (juce::MessageManager::existsAndIsCurrentThread() && hasProcessed.load() && ! blockWaitsForRestore.load())
        fadeOutFinished.wait (fadeOutWaitMilliseconds);
}

void ZRKProcessorBase::startUpdateCheck()
{
    if (productsWithoutUpdateCheck().contains (getName()))
        return;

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
