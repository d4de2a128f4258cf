/*
 * Holds the selection and the filters of the matrix and tells listeners which of them changed. At
 * most one of modulator, parameter and whole matrix is selected, and the bounds belong to
 * whichever that is. The two filters likewise exclude each other. Setting one side therefore
 * clears the other and can send two different callbacks.
 */
#include "modulation/ZRKModulationMatrixState.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameterDefinition.h"

ZRKModulationMatrixState::Listener::Listener (ZRKProcessorInterface* processorInterface) : processor (processorInterface)
{
    if (auto* manager = processor->getModulationManager())
        manager->getMatrixState().addListener (this);
}

ZRKModulationMatrixState::Listener::~Listener()
{
    if (auto* manager = processor->getModulationManager())
        manager->getMatrixState().removeListener (this);
}

//==============================================================================
ZRKModulationMatrixState::ZRKModulationMatrixState (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface)
{
}

void ZRKModulationMatrixState::_notify (void (Listener::*operation)())
{
    listeners.callExcludingOnMessageThread (nullptr, [operation] (Listener& listener) { (listener.*operation)(); });
}

bool ZRKModulationMatrixState::_belongsToNodeOf (int parameterIndex, int slot) const
{
    // Nothing selected is -1, which has to be caught before the definition is looked up.
    if (parameterIndex < 0 || parameterIndex >= ZRKParameterDefinition::numKinds)
        return false;

    return ZRKParameterDefinition::forKind (parameterIndex).nodeId == ZRKModulatorSlot::toNodeId (slot);
}

void ZRKModulationMatrixState::setSelectedModulator (int slot, juce::Rectangle<float> bounds, const juce::Path& outline)
{
    // A negative slot only deselects the modulator; a selected parameter or the whole matrix
    // stays.
    if (slot >= 0)
    {
        globalMatrixSelected = false;

        if (selectedParameter != -1)
        {
            selectedParameter = -1;
            _notify (&Listener::selectedParameterChanged);
        }
    }

    // A repeat is ignored once there are bounds, so a slot first selected with empty ones can
    // still receive them. Passing -1 while a parameter is selected with bounds ends here too and
    // leaves those bounds alone.
    if (slot == selectedModulator && ! selectionBounds.isEmpty())
        return;

    selectedModulator = slot;
    selectionBounds = bounds;
    selectionOutline = outline;
    _notify (&Listener::selectedModulatorChanged);
}

void ZRKModulationMatrixState::setSelectedParameter (int parameterIndex, juce::Rectangle<float> rowBounds, juce::Rectangle<float> otherBounds)
{
    if (parameterIndex >= 0)
    {
        globalMatrixSelected = false;

        if (selectedModulator != -1)
        {
            selectedModulator = -1;
            _notify (&Listener::selectedModulatorChanged);
        }
    }

    if (parameterIndex == selectedParameter && ! selectionBounds.isEmpty())
        return;

    selectedParameter = parameterIndex;
    selectionBounds = rowBounds;
    // Takes x and width from the other bounds, y and height from the row: a row at y 40, 20 high,
    // with others at x 200, 90 wide, gives 200, 40, 90, 20. A row of height -10 at y 40 gives y 30
    // and height 0.
    parameterRowBounds = otherBounds.withY (juce::jmin (rowBounds.getY(), rowBounds.getBottom()))
                                    .withHeight (juce::jmax (0.0f, rowBounds.getHeight()));
    selectionOutline.clear();
    _notify (&Listener::selectedParameterChanged);
}

void ZRKModulationMatrixState::setGlobalMatrixSelected (juce::Rectangle<float> bounds, const juce::Path& outline)
{
    globalMatrixSelected = true;
    selectedModulator = -1;
    selectedParameter = -1;
    selectionBounds = bounds;
    selectionOutline = outline;
    // Both callbacks go out without a comparison, as either kind of selection may have been
    // replaced.
    _notify (&Listener::selectedModulatorChanged);
    _notify (&Listener::selectedParameterChanged);
}

void ZRKModulationMatrixState::clearSelection()
{
    // Has to be worked out before the fields are wiped; clearing an empty selection then stays
    // silent.
    const bool selected = globalMatrixSelected || selectedModulator != -1 || selectedParameter != -1 || ! selectionBounds.isEmpty();

    globalMatrixSelected = false;
    selectedModulator = -1;
    selectedParameter = -1;
    selectionBounds = {};
    selectionOutline.clear();
    parameterRowBounds = {};

    if (selected)
    {
        _notify (&Listener::selectedModulatorChanged);
        _notify (&Listener::selectedParameterChanged);
    }
}

void ZRKModulationMatrixState::setModulatorIDFilter (int slot)
{
    if (slot == modulatorIDFilter)
        return;

    modulatorIDFilter = slot;

    // Both filters hold their new values before the first callback: with parameter 7 filtered,
    // choosing slot 2 clears the 7, then reports parameter and modulator in that order.
    if (slot >= 0 && parameterIDFilter != -1)
    {
        parameterIDFilter = -1;
        _notify (&Listener::parameterIDFilterChanged);
    }

    _notify (&Listener::modulatorIDFilterChanged);
}

void ZRKModulationMatrixState::setParameterIDFilter (int parameterIndex)
{
    if (parameterIndex == parameterIDFilter)
        return;

    parameterIDFilter = parameterIndex;

    // Passing -1 cannot clear the parameter filter just stored, since the other setter does that
    // only for a slot of 0 or more.
    if (parameterIndex >= 0)
        setModulatorIDFilter (-1);

    _notify (&Listener::parameterIDFilterChanged);
}

void ZRKModulationMatrixState::migrateModulator (int fromSlot, int toSlot)
{
    if (fromSlot == toSlot)
        return;

    if (selectedModulator == fromSlot)
    {
        // Assigned directly so that the bounds and outline stay as they are.
        selectedModulator = toSlot;
        _notify (&Listener::selectedModulatorChanged);
    }

    if (modulatorIDFilter == fromSlot)
        setModulatorIDFilter (toSlot);

    // A parameter of the old slot's node is not translated to the new one: it is deselected and
    // the matrix is asked to close.
    if (selectedParameter >= 0 && _belongsToNodeOf (selectedParameter, fromSlot))
    {
        setSelectedParameter (-1, {}, {});

        if (auto* bus = owner != nullptr ? owner->getMessageManager() : nullptr)
            bus->postMessage ("CLOSE_MOD_MATRIX");
    }

    // The parameter filter is dropped for the same reason, whereas a modulator filter follows its
    // slot above.
    if (parameterIDFilter >= 0 && _belongsToNodeOf (parameterIDFilter, fromSlot))
    {
        parameterIDFilter = -1;
        _notify (&Listener::parameterIDFilterChanged);
    }
}
