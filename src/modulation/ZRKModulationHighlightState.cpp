/*
 * Keeps four modulator slots, with -1 for none, and resolves them into the one slot that counts as
 * emphasised. A setter stores its slot and then notifies; the callback carries no value, so a
 * listener has to query the state. Whether a slot has connections is asked of the graph at each
 * call and not cached, so an answer can change without a setter running.
 */
#include "modulation/ZRKModulationHighlightState.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulatorSlot.h"

ZRKModulationHighlightState::Listener::Listener (ZRKProcessorInterface* processorInterface) : processor (processorInterface)
{
    if (auto* manager = processor->getModulationManager())
        manager->getHighlightState().addListener (this);
}

ZRKModulationHighlightState::Listener::~Listener()
{
    // The manager is fetched again and not kept from the constructor, so a null one by now is
    // simply skipped.
    if (auto* manager = processor->getModulationManager())
        manager->getHighlightState().removeListener (this);
}

//==============================================================================
ZRKModulationHighlightState::ZRKModulationHighlightState (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface)
{
}

void ZRKModulationHighlightState::_notify()
{
    listeners.callExcludingOnMessageThread (nullptr, [] (Listener& listener) { listener.modulationHighlightStateChanged(); });
}

bool ZRKModulationHighlightState::modulatorHasConnections (int slot) const
{
    auto* graph = owner != nullptr ? owner->getGraphManager() : nullptr;
    const auto* node = graph != nullptr ? graph->getNodeForId (ZRKModulatorSlot::toNodeId (slot)) : nullptr;
    // Output 0 is where the manager's amount and depth edges both start, so a slot that only
    // drives a depth counts as connected too.
    const auto* output = node != nullptr ? node->getConnectionRecord (true, 0) : nullptr;
    return output != nullptr && output->connected.load();
}

int ZRKModulationHighlightState::getEffectiveHighlightedModulator() const
{
    if (ZRKModulatorSlot::isValid (highlightedModulator) && modulatorHasConnections (highlightedModulator))
        return highlightedModulator;

    // The selected slot is taken without asking for connections: with no highlight, 2 selected and
    // 4 shown, the result is 2.
    if (selectedModulator != -1)
        return selectedModulator;

    if (ZRKModulatorSlot::isValid (shownModulator) && modulatorHasConnections (shownModulator))
        return shownModulator;

    return defaultModToHighlight;
}

void ZRKModulationHighlightState::setHighlightedModulator (int slot)
{
    if (! ZRKModulatorSlot::isValid (slot) || ! modulatorHasConnections (slot) || slot == highlightedModulator)
        return;

    highlightedModulator = slot;
    // The shown slot outlasts the highlight, so the emphasis can stay on it after
    // unhighlightModulator.
    shownModulator = slot;
    _notify();
}

void ZRKModulationHighlightState::unhighlightModulator (int slot)
{
    // A late call for an earlier slot must not end its successor's highlight: with 3 highlighted,
    // a call for 1 does nothing.
    if (slot != highlightedModulator)
        return;

    highlightedModulator = -1;
    _notify();
}

void ZRKModulationHighlightState::setDefaultModToHighlight (int slot)
{
    defaultModToHighlight = slot;
    _notify();
}

void ZRKModulationHighlightState::resetToDefaultHighlight()
{
    highlightedModulator = -1;
    shownModulator = defaultModToHighlight;
    _notify();
}

void ZRKModulationHighlightState::setSelectedModulator (int slot)
{
    // Both fields must match, because a slot that is merely highlighted still has to become the
    // selected one.
    if (slot == highlightedModulator && slot == selectedModulator)
        return;

    highlightedModulator = slot;
    selectedModulator = slot;
    _notify();
}

void ZRKModulationHighlightState::resetSelectedModulator()
{
    selectedModulator = -1;
    _notify();
}

void ZRKModulationHighlightState::sanitizeModulationHighlightState (int slot)
{
    if (ZRKModulatorSlot::isValid (slot) && modulatorHasConnections (slot))
        return;

    if (highlightedModulator == slot)
        highlightedModulator = -1;

    if (shownModulator == slot)
        shownModulator = -1;

    _notify();
}
