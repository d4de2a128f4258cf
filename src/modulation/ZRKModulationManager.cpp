/*
 * Turns edits of a modulation connection into graph edges and properties of the destination node,
 * and reads them back from those same two places. The operations on a connection first resolve the
 * parameter index into a Target, test its parameter for null and work through it from there. The
 * slot picks the input channel: one block of inputs takes the modulation itself, the block after
 * it the depth. Removals end with the highlight state, which asks the graph and so has to come
 * after the edge is gone. Property setters write silently; telling anyone is a separate call.
 */
#include "modulation/ZRKModulationManager.h"

#include <cmath>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "services/ZRKEditKind.h"
#include "tables/ZRKChannelNameMaps.h"
#include "tables/ZRKPalette.h"

namespace
{
    /** A new connection's amount, unless the parameter sits so high that it would leave the range. */
    constexpr float firstAmount = 0.25f;

    const juce::String presetLoadFinished { "PRESET_LOAD_FINISHED" };

    // Amounts are signed, from full negative to full positive. The property setters store what
    // they are given, so a computed sum is limited here first: 0.7 + 0.6 becomes 1.
    float clampAmount (float amount) { return juce::jlimit (-1.0f, 1.0f, amount); }
}

ZRKModulationManager::Listener::Listener (ZRKProcessorInterface* processorInterface) : processor (processorInterface)
{
    if (auto* manager = processor->getModulationManager())
        manager->addListener (this);
}

ZRKModulationManager::Listener::~Listener()
{
    // Looked up afresh, so that a listener which finds no manager any more has nothing to
    // unregister from.
    if (auto* manager = processor->getModulationManager())
        manager->removeListener (this);
}

//==============================================================================
ZRKModulationManager::ZRKModulationManager (ZRKProcessorInterface* processorInterface)
    : ZRKMessageListener (processorInterface),
      ZRKProcessorAccess (processorInterface),
      matrixState (std::make_unique<ZRKModulationMatrixState> (processorInterface)),
      highlightState (std::make_unique<ZRKModulationHighlightState> (processorInterface)),
      quickViewState (std::make_unique<ZRKModulatorQuickViewState> (processorInterface))
{
    const auto& palette = ZRKPalette::get();
    emphasisedStyle = { palette.yellow1, palette.yellow2 };
    normalStyle = { palette.purple2, palette.blue3 };
    bypassedStyle = { palette.grey4, palette.grey5 };

    handler = [this] (const ZRKMessage* message)
    {
        if (message->name == presetLoadFinished)
            highlightState->resetToDefaultHighlight();
    };

    // Subscribing comes last, once the handler and the highlight state it uses are both in place.
    subscribe (presetLoadFinished);
}

ZRKModulationManager::~ZRKModulationManager()
{
    // The three states go while the rest of the manager is still whole. Their getters dereference
    // these pointers, so nothing may call them from here on.
    quickViewState.reset();
    highlightState.reset();
    matrixState.reset();
    // Calls still waiting for the message thread are dropped before the list they belong to is
    // destroyed.
    listeners.cancelPostedCalls();
}

//==============================================================================
int ZRKModulationManager::Target::slotChannel (int slot) const noexcept
{
    return firstChannel + slot;
}

int ZRKModulationManager::Target::depthChannel (int slot) const noexcept
{
    // The depth inputs follow the block of slot inputs: with a first channel of 10 and six slots,
    // slot 2 has its modulation at 12 and its depth at 10 + 6 + 2 = 18. The slot is that of the
    // connection being modulated, not that of the modulator driving the depth.
    return firstChannel + ZRKChannelNameMaps::numModulatorSlots + slot;
}

juce::Identifier ZRKModulationManager::Target::propertyId (int kind, int slot) const
{
    return parameter->getDefinition().getModulationPropertyID (kind, slot);
}

juce::var ZRKModulationManager::Target::getProperty (int kind, int slot, const juce::var& absent) const
{
    // A node is looked up only once the parameter is known, so this one test also keeps propertyId
    // from a null parameter.
    return node != nullptr ? node->getNodeState().getProperty (propertyId (kind, slot), absent) : absent;
}

void ZRKModulationManager::Target::setProperty (int kind, int slot, const juce::var& value) const
{
    // The null undo manager keeps the write out of any undo history; what a removal needs for its
    // undo is in the record it returns.
    if (node != nullptr)
        node->getNodeState().setProperty (propertyId (kind, slot), value, nullptr);
}

ZRKModulationManager::Target ZRKModulationManager::_target (int parameterIndex) const
{
    Target target;
    auto* parameters = owner != nullptr ? owner->getParameterManager() : nullptr;
    target.parameter = parameters != nullptr ? parameters->getParameter (parameterIndex) : nullptr;
    target.graph = owner != nullptr ? owner->getGraphManager() : nullptr;

    if (target.parameter == nullptr || target.graph == nullptr)
    {
        // Clearing the parameter lets callers test one pointer for both: a target with a parameter
        // has a graph as well.
        target.parameter = nullptr;
        return target;
    }

    const auto& definition = target.parameter->getDefinition();
    target.nodeId = definition.nodeId;
    target.firstChannel = definition.firstModulationChannel;
    target.modulatable = definition.isModulatable;
    // The node can still be null here. Reads then give their default and writes do nothing, while
    // the graph calls go by the node id.
    target.node = target.graph->getNodeForId (target.nodeId);
    return target;
}

bool ZRKModulationManager::_isConnected (const Target& target, int slot) const
{
    // Asks for the edge from this very modulator into its own input of the parameter; a depth edge
    // does not count. A null parameter ends the test before the graph is touched.
    return target.parameter != nullptr && target.modulatable
        && target.graph->isConnected (ZRKModulatorSlot::toNodeId (slot), 0, target.nodeId, target.slotChannel (slot));
}

// Needs a target with a graph, so callers test the parameter first. Example: slot 1 already
// modulates a parameter of slot 2's node. Asking for slot 2 on a parameter of slot 1's node finds
// the path from node 1 to node 2, and the new edge would close it.
bool ZRKModulationManager::_closesLoop (const Target& target, int sourceSlot) const
{
    // The parameter's node reaching the modulator (or being it) makes the new edge close a loop.
    return target.graph->hasPathBetween (target.nodeId, ZRKModulatorSlot::toNodeId (sourceSlot));
}

void ZRKModulationManager::_countEdit (int editKind) const
{
    if (auto* analytics = owner != nullptr ? owner->getAnalyticsManager() : nullptr)
        analytics->countEdit (editKind);
}

//==============================================================================
void ZRKModulationManager::addModulatorConnection (int parameterIndex, int slot, bool notify)
{
    const auto target = _target (parameterIndex);

    // An existing connection is not turned away here, as it is in canAddModulatorConnection;
    // adding it again would set its amount anew.
    if (target.parameter == nullptr || ! target.modulatable || _closesLoop (target, slot))
        return;

    _countEdit (ZRKEditKind::ModulationCreated);
    target.graph->addConnection (ZRKModulatorSlot::toNodeId (slot), 0, target.nodeId, target.slotChannel (slot), false);

    const auto value = target.parameter->getValue();
    // The first amount may not push the parameter past 1: a value of 0.5 gets 0.25, a value of 0.9
    // gets 1 - 0.9 = 0.1, and a value of 1 gets 0.
    const auto amount = value + firstAmount > 1.0f ? 1.0f - value : firstAmount;
    setModulationAmount (parameterIndex, slot, clampAmount (amount));

    // Without notify the parameter sends nothing, but the selection below can still reach the
    // highlight listeners.
    if (notify)
        target.parameter->sendModulatorConnectionChangedMessage (slot);

    highlightState->setSelectedModulator (slot);
}

ZRKModulationConnectionInfo ZRKModulationManager::removeModulatorConnection (int parameterIndex, int slot)
{
    ZRKModulationConnectionInfo info;
    const auto target = _target (parameterIndex);

    if (target.parameter == nullptr)
        return info;

    info.valid = true;
    info.parameterIndex = parameterIndex;
    info.modulatorSlot = slot;
    // The settings are read before anything is reset, and the amount before the depth goes, since
    // removeDepthModulation folds the range into it: an amount of 0.2 with a range of 0.5 would
    // read 0.7 afterwards.
    info.amount = static_cast<float> (static_cast<double> (target.getProperty (ZRKModulationPropertyKind::ModAmount, slot, 0.0)));
    info.bypassed = static_cast<bool> (target.getProperty (ZRKModulationPropertyKind::ModBypass, slot, false));
    info.bipolar = static_cast<bool> (target.getProperty (ZRKModulationPropertyKind::ModBiPolar, slot, false));
    info.remapSkew = static_cast<float> (static_cast<double> (target.getProperty (ZRKModulationPropertyKind::ModRemapSkew, slot, 0.0)));

    // The depth modulation has its own edge into its own input, which would outlive the connection
    // if only the main edge were removed.
    if (target.modulatable && target.graph->isInputChannelConnected (target.nodeId, target.depthChannel (slot)))
    {
        const auto depthSlot = ZRKModulatorSlot::fromNodeId (target.graph->getSourceNodeIdForInput (target.nodeId, target.depthChannel (slot)));
        // The returned record holds the range from before its reset. This call also sends the
        // parameter's change message itself, at a time when the main edge still exists.
        info.setDepth (removeDepthModulation (parameterIndex, depthSlot, slot));
    }

    // Has to follow the depth removal, which writes a folded amount. The flags are cleared as well
    // because addModulatorConnection sets only the amount, so a later connection of this pair
    // would inherit an old bypass.
    target.setProperty (ZRKModulationPropertyKind::ModAmount, slot, 0.0);
    target.setProperty (ZRKModulationPropertyKind::ModBypass, slot, false);
    target.setProperty (ZRKModulationPropertyKind::ModBiPolar, slot, false);
    target.setProperty (ZRKModulationPropertyKind::ModRemapSkew, slot, 0.0);

    target.graph->removeConnection (ZRKModulatorSlot::toNodeId (slot), 0, target.nodeId, target.slotChannel (slot), false);
    target.parameter->sendModulatorConnectionChangedMessage (slot);
    // Only after the edge has gone can the graph report the slot as unconnected; asked earlier, it
    // would keep its highlight.
    highlightState->sanitizeModulationHighlightState (slot);
    return info;
}

void ZRKModulationManager::addDepthModulation (int parameterIndex, int depthSlot, int slot, bool moveAmountToRange, bool notify)
{
    const auto target = _target (parameterIndex);

    // The new edge starts at the depth modulator, so that slot is tested for a loop, not the
    // connection's own.
    if (target.parameter == nullptr || _closesLoop (target, depthSlot))
        return;

    _countEdit (ZRKEditKind::DepthModulationCreated);
    target.graph->addConnection (ZRKModulatorSlot::toNodeId (depthSlot), 0, target.nodeId, target.depthChannel (slot), false);

    if (moveAmountToRange)
    {
        // The amount must be copied before it is zeroed. An amount of 0.4 becomes a range of 0.4
        // over an amount of 0, and removeDepthModulation turns that back into 0.4.
        setDepthModRange (parameterIndex, slot, getModulationAmount (parameterIndex, slot));
        setModulationAmount (parameterIndex, slot, 0.0f);
    }

    // Selects the modulator of the connection, not the one that now drives its depth.
    highlightState->setSelectedModulator (slot);

    if (notify)
        target.parameter->sendModulatorConnectionChangedMessage (slot);
}

ZRKDepthModulationInfo ZRKModulationManager::removeDepthModulation (int parameterIndex, int depthSlot, int slot)
{
    ZRKDepthModulationInfo info;
    const auto target = _target (parameterIndex);

    if (target.parameter == nullptr)
        return info;

    // Both values are read before either is overwritten; the range also goes back to the caller
    // unfolded.
    const auto amount = getModulationAmount (parameterIndex, slot);
    const auto range = getDepthModRange (parameterIndex, slot);
    info = { depthSlot, range, true };

    setDepthModRange (parameterIndex, slot, 0.0f);

    // The range returns into the amount when both pull the same way.
    auto folded = amount;

    // Zero is a case of its own because its sign bit reads as positive, which would drop a
    // negative range: 0 with -0.5 gives -0.5. Otherwise 0.3 with 0.5 gives 0.8, 0.7 with 0.6 stops
    // at 1, and -0.2 with 0.5 stays -0.2, leaving the range only in the returned record.
    if (amount == 0.0f)
        folded = range;
    else if (std::signbit (amount) == std::signbit (range))
        folded = clampAmount (amount + range);

    setModulationAmount (parameterIndex, slot, folded);

    target.graph->removeConnection (ZRKModulatorSlot::toNodeId (depthSlot), 0, target.nodeId, target.depthChannel (slot), false);
    target.parameter->sendModulatorConnectionChangedMessage (slot);
    // The depth modulator is the one that lost an edge here, so its slot is checked; the
    // connection's own edge is untouched.
    highlightState->sanitizeModulationHighlightState (depthSlot);
    return info;
}

bool ZRKModulationManager::canAddModulatorConnection (int parameterIndex, int slot)
{
    const auto target = _target (parameterIndex);

    if (target.parameter == nullptr || ! target.modulatable)
        return false;

    // The loop test would not catch a repeat, because the existing edge runs from the modulator to
    // the parameter and not back.
    if (_isConnected (target, slot))
        return false;

    // Covers the loop of two nodes and a modulator's own parameters as well as longer loops.
    return ! _closesLoop (target, slot);
}

//==============================================================================
float ZRKModulationManager::getModulationAmount (int parameterIndex, int slot)
{
    const auto target = _target (parameterIndex);
    // Zero stands for an amount of 0 as well as for a missing parameter, node or property;
    // getModulatorConnection tells whether there is a connection.
    return target.parameter != nullptr ? static_cast<float> (static_cast<double> (target.getProperty (ZRKModulationPropertyKind::ModAmount, slot, 0.0))) : 0.0f;
}

void ZRKModulationManager::setModulationAmount (int parameterIndex, int slot, float amount)
{
    const auto target = _target (parameterIndex);

    // The amount is stored unclamped and without asking for an edge, so the caller answers for its
    // range.
    if (target.parameter != nullptr)
        target.setProperty (ZRKModulationPropertyKind::ModAmount, slot, static_cast<double> (amount));
}

bool ZRKModulationManager::isConnectionBypassed (int parameterIndex, int slot)
{
    const auto target = _target (parameterIndex);
    return target.parameter != nullptr && static_cast<bool> (target.getProperty (ZRKModulationPropertyKind::ModBypass, slot, false));
}

void ZRKModulationManager::setConnectionBypass (int parameterIndex, int slot, bool bypassed)
{
    const auto target = _target (parameterIndex);

    // Writes the flag only; listeners learn of it through sendConnectionBypassChangedMessage,
    // which the caller has to send.
    if (target.parameter != nullptr)
        target.setProperty (ZRKModulationPropertyKind::ModBypass, slot, bypassed);
}

bool ZRKModulationManager::isConnectionBipolar (int parameterIndex, int slot)
{
    const auto target = _target (parameterIndex);
    return target.parameter != nullptr && static_cast<bool> (target.getProperty (ZRKModulationPropertyKind::ModBiPolar, slot, false));
}

void ZRKModulationManager::setConnectionBipolar (int parameterIndex, int slot, bool bipolar)
{
    const auto target = _target (parameterIndex);

    if (target.parameter != nullptr)
        target.setProperty (ZRKModulationPropertyKind::ModBiPolar, slot, bipolar);
}

float ZRKModulationManager::getDepthModRange (int parameterIndex, int slot)
{
    const auto target = _target (parameterIndex);
    // Reads the stored range whether or not a depth edge exists; depthModValid in the connection
    // record tells the two apart.
    return target.parameter != nullptr ? static_cast<float> (static_cast<double> (target.getProperty (ZRKModulationPropertyKind::DepthModRange, slot, 0.0))) : 0.0f;
}

void ZRKModulationManager::setDepthModRange (int parameterIndex, int slot, float range)
{
    const auto target = _target (parameterIndex);

    if (target.parameter != nullptr)
        target.setProperty (ZRKModulationPropertyKind::DepthModRange, slot, static_cast<double> (range));
}

//==============================================================================
ZRKModulationConnectionInfo ZRKModulationManager::getModulatorConnection (int parameterIndex, int slot)
{
    ZRKModulationConnectionInfo info;
    const auto target = _target (parameterIndex);

    // This also turns away a missing parameter, so the lines below can use the graph without
    // another test.
    if (! _isConnected (target, slot))
        return info;

    info.valid = true;
    info.modulatorSlot = slot;
    info.parameterIndex = parameterIndex;
    info.amount = getModulationAmount (parameterIndex, slot);
    info.bypassed = isConnectionBypassed (parameterIndex, slot);
    info.bipolar = isConnectionBipolar (parameterIndex, slot);
    info.remapSkew = static_cast<float> (static_cast<double> (target.getProperty (ZRKModulationPropertyKind::ModRemapSkew, slot, 0.0)));
    info.depthModValid = target.graph->isInputChannelConnected (target.nodeId, target.depthChannel (slot));
    // The slot means something only while depthModValid is true.
    info.depthModulatorSlot = ZRKModulatorSlot::fromNodeId (target.graph->getSourceNodeIdForInput (target.nodeId, target.depthChannel (slot)));
    info.depthModRange = getDepthModRange (parameterIndex, slot);
    return info;
}

int ZRKModulationManager::countModulatorConnections (int parameterIndex)
{
    const auto target = _target (parameterIndex);

    if (target.parameter == nullptr || ! target.modulatable)
        return 0;

    int count = 0;

    // Counts the slot inputs that have an edge, whatever its source, whereas
    // getConnectedModulatorSlots asks for each slot's own modulator.
    for (int slot = 0; slot < ZRKModulatorSlot::numSlots; ++slot)
        if (target.graph->isInputChannelConnected (target.nodeId, target.slotChannel (slot)))
            ++count;

    return count;
}

juce::Array<int> ZRKModulationManager::getConnectedModulatorSlots (int parameterIndex)
{
    const auto target = _target (parameterIndex);
    juce::Array<int> slots;

    // An unknown parameter fails this test for each slot, so the result is then empty.
    for (int slot = 0; slot < ZRKModulatorSlot::numSlots; ++slot)
        if (_isConnected (target, slot))
            slots.add (slot);

    return slots;
}

juce::Array<ZRKModulationConnectionInfo> ZRKModulationManager::collectConnectionsOfModulator (int slot)
{
    juce::Array<ZRKModulationConnectionInfo> connections;

    // With no list of connections to consult, the parameters are tried one by one. Connections
    // where the slot only drives a depth are left out, so the result can be empty although
    // modulatorHasConnections is true.
    for (int parameterIndex = 0; parameterIndex < ZRKParameterDefinition::numKinds; ++parameterIndex)
        if (_isConnected (_target (parameterIndex), slot))
            connections.add (getModulatorConnection (parameterIndex, slot));

    return connections;
}

const ZRKModulationDisplayStyle& ZRKModulationManager::getConnectionDisplayStyle (int parameterIndex, int slot)
{
    return getConnectionDisplayStyleForSlot (parameterIndex, slot, slot);
}

const ZRKModulationDisplayStyle& ZRKModulationManager::getConnectionDisplayStyleForSlot (int parameterIndex, int slot, int compareSlot)
{
    // Bypass is judged by the connection's own slot and comes before any emphasis; only the
    // highlight test uses compareSlot. The returned reference is to a member, so it lasts no
    // longer than the manager.
    if (isConnectionBypassed (parameterIndex, slot))
        return bypassedStyle;

    return compareSlot == highlightState->getEffectiveHighlightedModulator() ? emphasisedStyle : normalStyle;
}

void ZRKModulationManager::sendConnectionBypassChangedMessage (int parameterIndex, int slot)
{
    // Both numbers are captured by value, since the call may run after this method has returned.
    listeners.callExcludingOnMessageThread (nullptr, [parameterIndex, slot] (Listener& listener)
                                            { listener.connectionBypassChanged (parameterIndex, slot); });
}
