/*
 * Hosts the matrix panel and its overlay, and opens, closes or resets them in answer to bus
 * messages. Everything arrives through _handleMessage, which either switches visibility or adjusts
 * the shared matrix state and has the list rebuilt. That state, reached through the list box,
 * holds the selection and filters that the overlay also reads. Hiding the view drops the selection
 * but keeps the filters; a preset load resets both.
 */
#include "ui/modulation/ZRKModMatrixView.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameterDefinition.h"
#include "services/ZRKAnalyticsManagerInterface.h"

namespace
{
    const juce::String openMessage { "OPEN_MOD_MATRIX" };
    const juce::String closeMessage { "CLOSE_MOD_MATRIX" };
    const juce::String presetLoadStarted { "PRESET_LOAD_STARTED" };
    const juce::String hideAllFloatingPanels { "HIDE_ALL_FLOATING_PANELS" };
    const juce::String selectedProcessorChanged { "SELECTED_PROCESSOR_CHANGED" };
    const juce::String modulatorSlotNodeSwapped { "MODULATOR_SLOT_NODE_SWAPPED" };

    bool belongsToNode (int parameterIndex, int nodeId)
    {
        // Unset parameters are -1, so the sign is tested before the definition is looked up.
        return parameterIndex >= 0 && ZRKParameterDefinition::forKind (parameterIndex).nodeId == nodeId;
    }
}

ZRKModMatrixView::ZRKModMatrixView (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      panel (processorInterface),
      overlay (processorInterface)
{
    // The view itself takes no clicks but its children do, so whatever the overlay's hitTest
    // refuses can reach the controls behind.
    setInterceptsMouseClicks (false, true);
    addAndMakeVisible (panel);
    // Added after the panel, so the overlay lies on top of it and sees clicks first.
    addAndMakeVisible (overlay);
    overlay.panel = &panel;
    overlay.setPanelVisibleRows = [this] (int rows) { panel.setVisibleRows (rows); };
    juce::Component::setVisible (false);

    handler = [this] (const ZRKMessage* message) { _handleMessage (*message); };

    for (const auto& name : { openMessage, closeMessage, presetLoadStarted, hideAllFloatingPanels, selectedProcessorChanged, modulatorSlotNodeSwapped })
        subscribe (name);
}

ZRKModMatrixView::~ZRKModMatrixView() = default;

void ZRKModMatrixView::setVisible (bool shouldBeVisible)
{
    // Repeated open or close messages end here, so an open matrix is not rebuilt or counted again
    // in the analytics.
    if (shouldBeVisible == isVisible())
        return;

    juce::Component::setVisible (shouldBeVisible);
    panel.listBox.setVisible (shouldBeVisible);

    if (shouldBeVisible)
    {
        panel.listBox.rebuild();
        panel.refreshHeader();

        if (auto* analytics = getOwner() != nullptr ? getOwner()->getAnalyticsManager() : nullptr)
            analytics->trackViewEvent ("panel_opened", { { "name", "Mod Matrix" } });
    }
    else
    {
        _clearSelection();
    }

    // The highlight's per-frame callback runs only while the matrix is shown.
    overlay.highlight.setCallVBlankCallback (shouldBeVisible);
}

void ZRKModMatrixView::resized()
{
    overlay.setBounds (getLocalBounds());
}

void ZRKModMatrixView::_handleMessage (const ZRKMessage& message)
{
    if (message.name == openMessage)
        setVisible (true);
    else if (message.name == closeMessage || message.name == hideAllFloatingPanels)
        setVisible (false);
    else if (message.name == presetLoadStarted)
        _presetLoadStarted();
    else if (message.name == selectedProcessorChanged)
        _processorChanged (static_cast<int> (message.value2));
    else if (message.name == modulatorSlotNodeSwapped)
        if (auto* state = panel.listBox.matrixState())
            state->migrateModulator (ZRKModulatorSlot::fromNodeId (static_cast<int> (message.value1)),
                                     ZRKModulatorSlot::fromNodeId (static_cast<int> (message.value2)));
}

void ZRKModMatrixView::_presetLoadStarted()
{
    setVisible (false);

    if (auto* state = panel.listBox.matrixState())
    {
        state->setModulatorIDFilter (-1);
        state->setParameterIDFilter (-1);
    }

    // Needed although hiding also clears the selection: if the view was already hidden, setVisible
    // returned early and cleared nothing.
    _clearSelection();
    // Emptied first, so the rebuild collects the rows afresh and does not refresh those of the
    // previous preset.
    panel.listBox.clearRows();
    panel.listBox.rebuild();
    panel.refreshHeader();
}

// Drops a selection or filter that points at a parameter of the node whose processor changed. The
// two are tested separately, and the list is rebuilt once at most, or not at all if neither
// belongs to that node.
void ZRKModMatrixView::_processorChanged (int nodeId)
{
    auto* state = panel.listBox.matrixState();

    if (state == nullptr)
        return;

    bool changed = false;

    if (belongsToNode (state->getSelectedParameter(), nodeId))
    {
        // The close message comes back through _handleMessage and hides the view; the selection is
        // cleared right here so that the rebuild below already runs without it.
        if (auto* bus = getOwner()->getMessageManager())
            bus->postMessage (closeMessage);

        _clearSelection();
        changed = true;
    }

    if (belongsToNode (state->getParameterIDFilter(), nodeId))
    {
        // The modulator filter goes together with the parameter filter, even though only the
        // latter was tied to the node.
        state->setModulatorIDFilter (-1);
        state->setParameterIDFilter (-1);
        changed = true;
    }

    if (changed)
    {
        panel.listBox.clearRows();
        panel.listBox.rebuild();
    }
}

void ZRKModMatrixView::_clearSelection()
{
    if (auto* state = panel.listBox.matrixState())
        state->clearSelection();
}
