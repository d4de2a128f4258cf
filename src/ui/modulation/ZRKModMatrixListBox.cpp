/*
 * Connects the row model to a juce::ListBox and keeps both in step with the parameters. A rebuild
 * reads the filter from the matrix state, lets the model work out its rows, has the list fetch row
 * components for them and then renews both menus. Parameter callbacks lead to the same rebuild,
 * except while a row edit is in progress or the list is hidden. The matrix state is looked up
 * through the owner on each use and may be absent.
 */
#include "ui/modulation/ZRKModMatrixListBox.h"

#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "parameters/ZRKParameterDefinition.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKParameterIds.h"
#include "ui/modulation/ZRKModMatrixRow.h"

// The model and both menus work on the connections member, which is declared before them and
// therefore destroyed after them.
ZRKModMatrixListBox::ZRKModMatrixListBox (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      connections (processorInterface),
      model (connections),
      sourceMenu (connections),
      destinationMenu (connections)
{
    list.setModel (this);
    list.setMouseMoveSelectsRows (false);
    list.setMultipleSelectionEnabled (false);
    list.setLookAndFeel (&lookAndFeel);
    list.setRowHeight (rowHeight);

    auto* viewport = list.getViewport();
    // Shows a vertical bar when needed and no horizontal one; vertical scrolling stays possible
    // even without the bar.
    viewport->setScrollBarsShown (true, false, true, false);
    viewport->setScrollBarThickness (scrollBarThickness);
    viewport->setSingleStepSizes (horizontalScrollStep, rowHeight);

    const auto& p = ZRKPalette::get();
    auto& scrollBar = viewport->getVerticalScrollBar();
    // The track's own fill is fully transparent, so only the inner shadows drawn by the look and
    // feel mark it.
    scrollBar.setColour (juce::ScrollBar::backgroundColourId, p.grey2.withAlpha (0.0f));
    scrollBar.setColour (juce::ScrollBar::thumbColourId, p.grey4);

    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::white.withAlpha (0.0f));
    list.setColour (juce::ListBox::outlineColourId, juce::Colours::white.withAlpha (0.0f));
    list.setColour (juce::ListBox::textColourId, p.grey1);
    addAndMakeVisible (list);

    _forEachModulatableParameter ([this] (ZRKParameter& parameter) { parameter.addListener (this); });
}

ZRKModMatrixListBox::~ZRKModMatrixListBox()
{
    // Must visit the same parameters as the constructor, or one would keep a pointer to a
    // destroyed listener.
    _forEachModulatableParameter ([this] (ZRKParameter& parameter) { parameter.removeListener (this); });
    // The list is a member and outlives this body, so its pointer back to this model is cut first.
    list.setModel (nullptr);
    list.setLookAndFeel (nullptr);
}

void ZRKModMatrixListBox::rebuild()
{
    // This checks the component's own visible flag, not its parents'. Whoever makes the list
    // visible has to call rebuild afterwards.
    if (! isVisible())
        return;

    // The model goes first because updateContent asks for the row count and the row components at
    // once.
    model.rebuild (currentFilter());
    list.updateContent();
    sourceMenu.rebuild();
    destinationMenu.rebuild();
}

ZRKModMatrixRowFilter ZRKModMatrixListBox::currentFilter()
{
    // Without a matrix state the filter keeps its default values.
    ZRKModMatrixRowFilter filter;

    if (auto* state = matrixState())
    {
        filter.selectedModulator = state->getSelectedModulator();
        filter.selectedParameter = state->getSelectedParameter();
        filter.modulatorFilter = state->getModulatorIDFilter();
        filter.parameterFilter = state->getParameterIDFilter();
        filter.filterBypass = state->isFilterBypassed();
    }

    return filter;
}

juce::Component* ZRKModMatrixListBox::refreshComponentForRow (int rowNumber, bool, juce::Component* existingComponent)
{
    // The list hands over ownership of existingComponent, so a row outside the range has to delete
    // it before returning null.
    if (rowNumber >= getNumRows() || rowNumber < 0)
    {
        delete existingComponent;
        return nullptr;
    }

    auto* component = existingComponent != nullptr ? existingComponent : new ZRKModMatrixRow (getOwner(), *this);

    // A reused component may have shown another row before, so it is bound again on every refresh.
    if (auto* row = dynamic_cast<ZRKModMatrixRow*> (component))
        row->bind (rowNumber, model.getRow (rowNumber));

    return component;
}

void ZRKModMatrixListBox::resized()
{
    list.setBounds (getLocalBounds());
}

void ZRKModMatrixListBox::parameterSelectedMappingChanged (juce::String parameterId)
{
    if (isVisible() && model.showsParameter (_indexOfParameterId (parameterId)))
        rebuild();
}

void ZRKModMatrixListBox::parameterModulatorConnectionChanged (juce::String parameterId, int slot)
{
    // Checked before visibility, so during a row edit the rows are neither cleared nor rebuilt.
    if (model.rowEditInProgress)
        return;

    // Nothing is shown: the next showing collects and orders the rows afresh.
    if (! isVisible())
    {
        model.clearRows();
        return;
    }

    const auto index = _indexOfParameterId (parameterId);

    // An id that is not in the table gives a negative index and is ignored.
    if (index < 0 || slot < 0)
        return;

    model.connectionChanged (index, slot, currentFilter());

    // The model rebuilt its rows; the shown rows and the menus follow.
    rebuild();
}

ZRKModulationMatrixState* ZRKModMatrixListBox::matrixState()
{
    auto* manager = getOwner() != nullptr ? getOwner()->getModulationManager() : nullptr;
    return manager != nullptr ? &manager->getMatrixState() : nullptr;
}

int ZRKModMatrixListBox::_indexOfParameterId (const juce::String& parameterId)
{
    return ZRKParameterIds::get().indexOf (parameterId);
}

template <typename Operation>
void ZRKModMatrixListBox::_forEachModulatableParameter (Operation operation)
{
    auto* parameters = getOwner() != nullptr ? getOwner()->getParameterManager() : nullptr;

    // Without an owner or parameter manager the operation runs for nothing; single parameters that
    // are missing are skipped below.
    if (parameters == nullptr)
        return;

    for (int kind = 0; kind < ZRKParameterIds::numParameters; ++kind)
        if (ZRKParameterDefinition::forKind (kind).isModulatable)
            if (auto* parameter = parameters->getParameter (kind))
                operation (*parameter);
}
