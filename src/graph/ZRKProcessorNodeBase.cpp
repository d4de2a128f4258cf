/*
 * Carries what the graph's nodes share: the state tree, parameter reads, connection records and
 * the start of a block. Requests arrive as atomic flags, and beginBlock takes them at the node's
 * next block. Parameter values, whatever their source, reach a node through its one readRows hook.
 * The prepared flag gates processing: resetVoices raises it, releaseResources lowers it, and
 * beginBlock checks it before anything else. applyPresetState only fills the state tree; the
 * node's fields agree with it once readNodeState has run.
 */
#include "graph/ZRKProcessorNodeBase.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKAudioThread.h"
#include "core/ZRKModulationRoutingInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "graph/ZRKNodeType.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKNodePropertyKeys.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexNodeNames.h"

namespace
{
    /**
        Names each multi-mapping parameter's mapping in use in the node state: after the tree was
        emptied, the switches bound to those properties (and the next saved preset) must show what
        the node plays.
    */
    void writeSelectedMappings (ZRKNodeHandler_Parameters& handler, juce::ValueTree& state)
    {
        for (int row = 0; row < handler.getNumRows(); ++row)
            if (auto* parameter = handler.getParameter (row); parameter != nullptr && parameter->getDefinition().hasMultipleMappings)
                state.setProperty (juce::Identifier (parameter->getDefinition().selectedMappingPropertyName),
                                   parameter->getSelectedMappingIndex(), nullptr);
    }
    const juce::Identifier& subPresetNameId() { return ZRKNodePropertyKeys::get()[ZRKNodePropertyKeys::subPresetName]; }

    /** The sub-preset name a node starts with and returns to on a modulator reset. */
    const char* const defaultSubPresetName = "DEFAULT";
}

ZRKProcessorNodeBase::ZRKProcessorNodeBase (int id, int type, BusesProperties buses, ZRKProcessorInterface* processorInterface)
    : ZRKProcessorNodeDeepBase (buses),
      ZRKProcessorAccess (processorInterface),
      nodeId (id),
      nodeType (type),
      nodeState (juce::Identifier (ZRKVrexNodeNames::identifierFor (id)))
{
    inputConnections = std::vector<ZRKNodeConnectionRecord> (static_cast<size_t> (juce::jmax (0, getTotalNumInputChannels())));
    outputConnections = std::vector<ZRKNodeConnectionRecord> (static_cast<size_t> (juce::jmax (0, getTotalNumOutputChannels())));
    parameterHandler = std::make_unique<ZRKNodeHandler_Parameters> (*this, ZRKNodeType::numParameterRows (type));
    voicedMods = std::make_unique<ZRKNodeHandler_VoicedMods> (*this);
    nodeState.setProperty (subPresetNameId(), defaultSubPresetName, nullptr);
}

void ZRKProcessorNodeBase::resetNodeState()
{
    // Whatever the host does with the processor's own suspension, no block of this node runs
    // while its tree is emptied and read back into the fields its blocks use.
    suspendProcessing (true);

    // Backwards, so that removing a child shifts none still to be visited: with three children the
    // indices are 2, 1, 0.
    for (int child = nodeState.getNumChildren(); --child >= 0;)
        nodeState.removeChild (child, nullptr);

    nodeState.removeAllProperties (nullptr);
    nodeState.setProperty (subPresetNameId(), defaultSubPresetName, nullptr);
    // The order matters. Defaults go into the emptied tree first, and readNodeState then carries
    // them into the fields. Where the tree holds no mapping at that point,
    // restoreParameterValueTypes falls back on the default one, and writeSelectedMappings puts the
    // indices in use back into the tree.
    initialiseNodeState();
    readNodeState (false);
    writeSelectedMappings (*parameterHandler, nodeState);
    suspendProcessing (false);
}


ZRKProcessorNodeBase::~ZRKProcessorNodeBase()
{
    // Both were given a reference to this node. Left to the automatic order they would outlive
    // nodeState, which is declared after them and so destroyed first.
    parameterHandler.reset();
    voicedMods.reset();
}

//==============================================================================
void ZRKProcessorNodeBase::prepareToPlay (double sampleRate, int)
{
    ZRKAudioThread::assertNotAudioThread();
    parameterHandler->prepare();

    for (auto& ring : outputHistories)
        ring->prepare (sampleRate);
}

void ZRKProcessorNodeBase::releaseResources()
{
    // Only the flag falls; rows and rings are kept. The next beginBlock then prepares the node or,
    // on the audio thread, asks for a rebuild.
    prepared = false;
}

void ZRKProcessorNodeBase::processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    // The audio thread leaves a bypassed node alone: it may be being prepared for its return, and
    // the graph manager releases the nodes it bypasses itself.
    if (! prepared.load() || ZRKAudioThread::isAudioThread())
        return;

    if (auto* graph = owner->getGraphManager())
        graph->releaseNode (nodeId);
}

void ZRKProcessorNodeBase::reset()
{
    resetPending = true;
}

void ZRKProcessorNodeBase::readParametersFromSources()
{
    readRows (ZRKRowReader (getParameterHandler(), ZRKRowReader::Source::sources));
}

void ZRKProcessorNodeBase::readParametersForBlock (juce::AudioBuffer<float>& buffer)
{
    readRows (ZRKRowReader (getParameterHandler(), ZRKRowReader::Source::block, &buffer));
}

void ZRKProcessorNodeBase::readParametersForVoice (int voice)
{
    readRows (ZRKRowReader (getParameterHandler(), ZRKRowReader::Source::voice, nullptr, voice));
}

void ZRKProcessorNodeBase::readParametersForVoiceNoteLevel (int voice)
{
    readRows (ZRKRowReader (getParameterHandler(), ZRKRowReader::Source::voiceNoteLevel, nullptr, voice));
}

void ZRKProcessorNodeBase::transportStateChanged (bool isPlaying)
{
    if (isPlaying)
        refreshPending = true;
    else
        transportStopPending = true;
}

juce::String ZRKProcessorNodeBase::getDisplayName()
{
    return ZRKVrexNodeNames::displayNameFor (nodeId);
}

//==============================================================================
bool ZRKProcessorNodeBase::beginBlock (juce::AudioBuffer<float>& buffer) noexcept
{
    if (! prepared.load())
    {
        auto* graph = owner->getGraphManager();

        // The audio thread never prepares: the node stays silent and the next rebuild, off the
        // audio thread, prepares it and hands it over.
        if (ZRKAudioThread::isAudioThread())
        {
            if (graph != nullptr)
                graph->requestRebuild();

            buffer.clear();
            return false;
        }

        if (graph != nullptr)
            graph->prepareNode (nodeId);
    }

    refreshHook();

    // This block's cached tempo and position become the previous block's. getEffectiveBpm then
    // finds its cache empty and asks the host again.
    lastBlockBpm = std::exchange (blockBpm, std::nullopt);
    lastBlockSamplePosition = std::exchange (blockSamplePosition, std::nullopt);

    // The single | makes both exchanges run. With || a raised first flag would leave the second
    // one up, and the same refresh would run again in the next block.
    if (refreshPending.exchange (false) | tempoScalarChanged.exchange (false))
    {
        // The reset value goes out before the sources are read, so a node reading this output
        // meanwhile can tell that this pass has published nothing yet. resetProcessingState comes
        // last because it works on the values just read.
        publishedOutput = publishedOutputResetValue;
        readParametersFromSources();
        resetProcessingState();
    }

    // This comes before the block read, so a node aligns itself with the values from the refresh
    // above or from its last block.
    if (resetPending.exchange (false) | resyncPending.exchange (false))
        syncToTransport (owner->hasTransportJumped());

    readParametersForBlock (buffer);

    if (transportStopPending.exchange (false))
        transportStopped();

    return true;
}

float ZRKProcessorNodeBase::getEffectiveBpm() noexcept
{
    // The scalar is applied on return and never cached with the tempo, so a change of it counts at
    // once: a host tempo of 100 with a scalar of 2 gives 200.
    const auto* session = owner->getSessionState();
    const auto scalar = session != nullptr ? session->getTempoScalar() : 1.0f;

    if (! blockBpm.has_value())
    {
        const auto position = getPlayHead() != nullptr ? getPlayHead()->getPosition()
                                                       : juce::Optional<juce::AudioPlayHead::PositionInfo>();

        if (! position.hasValue())
            return scalar * lastBlockBpm.value_or (defaultBpm);

        // A position without a tempo counts as 120 for the whole block, not as the previous
        // block's tempo.
        const auto bpm = position->getBpm();
        blockBpm = bpm.hasValue() ? static_cast<float> (*bpm) : defaultBpm;
    }

    return scalar * *blockBpm;
}

//==============================================================================
void ZRKProcessorNodeBase::resetParameterToDefault (ZRKParameter& parameter, bool resetMapping)
{
    ZRKAudioThread::assertNotAudioThread();
    const auto& definition = parameter.getDefinition();

    if (definition.isModulatable)
    {
        auto* graph = owner->getGraphManager();
        auto* modulation = owner->getModulationRouting();

        // Slot n is fed by output 0 of the node whose id is lfo + n and arrives at channel
        // firstModulationChannel + n. Slots without that connection are passed over.
        for (int slot = 0; slot < ZRKNodeHandler_Parameters::numSlots; ++slot)
            if (graph != nullptr && modulation != nullptr
                && graph->isConnected (slot + ZRKVrexNodeId::lfo, 0, definition.nodeId, definition.firstModulationChannel + slot))
                modulation->disconnectModulator (parameter.getKind(), slot);
    }

    if (resetMapping && definition.hasMultipleMappings)
    {
        // The index goes to the state as well as to the parameter, or a later
        // restoreParameterValueTypes would bring the old mapping back. The value is set after
        // this, with the default mapping already in force.
        nodeState.setProperty (juce::Identifier (definition.selectedMappingPropertyName), definition.defaultMappingIndex, nullptr);
        parameter.setCurrentMappingSkipModel (definition.defaultMappingIndex);
    }

    parameter.setValueNotifyingHost (parameter.getDefaultValue());
}

void ZRKProcessorNodeBase::ensureSingleModulationOutput()
{
    // Growing an empty list with resize would add a null pointer, which prepareToPlay would
    // dereference; hence the push first. The resize then only drops extra rings and keeps the
    // first.
    if (outputHistories.empty())
        outputHistories.push_back (std::make_unique<ZRKOutputHistoryRing>());

    outputHistories.resize (1);
}

void ZRKProcessorNodeBase::resetVoices()
{
    voicedMods->resetVoiceValues();
    prepared = true;
}

//==============================================================================
void ZRKProcessorNodeBase::applyPresetState (juce::ValueTree state, bool restoringHostState)
{
    ZRKAudioThread::assertNotAudioThread();

    // The caller's tree is a preset or a saved state: the values kept here must not end up in it.
    auto incoming = state.createCopy();

    if (! restoringHostState)
    {
        if (auto* parameters = owner->getParameterManager())
            parameters->keepLockedMappings (incoming, nodeId, false);

        if (auto* session = owner->getSessionState())
        {
            auto& sessionTree = session->getTree();
            const juce::Identifier lockListType (ZRKSessionState::lockedPropsPrefix + juce::String (nodeId));
            // Each node has its own list in the session tree, its type name ending in the node id.
            // A node without one gets an empty list, which locks nothing.
            auto lockList = sessionTree.getChildWithName (lockListType);

            if (! lockList.isValid())
            {
                lockList = juce::ValueTree (lockListType);
                sessionTree.appendChild (lockList, nullptr);
            }

            for (int i = 0; i < lockList.getNumProperties(); ++i)
            {
                const auto name = lockList.getPropertyName (i);

                // A name listed as false, or one the node state does not hold, leaves the preset's
                // value: with A listed as true and B as false, only A keeps its live value.
                if (static_cast<bool> (lockList.getProperty (name)) && nodeState.hasProperty (name))
                    incoming.setProperty (name, nodeState.getProperty (name), nullptr);
            }
        }
    }

    // This replaces everything in the tree, so the locked values had to be merged beforehand. The
    // tree object itself stays, and with it the bindings made to it, such as cached values.
    nodeState.copyPropertiesAndChildrenFrom (incoming, nullptr);
}

void ZRKProcessorNodeBase::restoreParameterValueTypes()
{
    if (prepared.load())
        parameterHandler->prepare();

    for (int row = 0; row < parameterHandler->getNumRows(); ++row)
    {
        auto* parameter = parameterHandler->getParameter (row);

        if (parameter == nullptr || parameter->getDefinition().mappings.size() < 2)
            continue;

        const auto& definition = parameter->getDefinition();
        const auto* stored = nodeState.getPropertyPointer (juce::Identifier (definition.selectedMappingPropertyName));
        parameter->setCurrentMappingSkipModel (stored != nullptr ? static_cast<int> (*stored) : definition.defaultMappingIndex);
    }
}

//==============================================================================
void ZRKProcessorNodeBase::updateConnectionList (bool outputSide, bool remove, int channel, HalvornAudio::GraphNodeAndChannel otherEnd)
{
    auto& records = outputSide ? outputConnections : inputConnections;

    if (! juce::isPositiveAndBelow (channel, static_cast<int> (records.size())))
        return;

    records[static_cast<size_t> (channel)].update (remove, otherEnd);
    parameterHandler->updateModulatedRows();
}

const ZRKNodeConnectionRecord* ZRKProcessorNodeBase::getConnectionRecord (bool outputSide, int channel) const noexcept
{
    const auto& records = outputSide ? outputConnections : inputConnections;
    // The lists are sized once, in the constructor, so this pointer stays valid as long as the
    // node.
    return juce::isPositiveAndBelow (channel, static_cast<int> (records.size())) ? &records[static_cast<size_t> (channel)] : nullptr;
}
