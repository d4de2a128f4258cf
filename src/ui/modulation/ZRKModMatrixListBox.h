#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "parameters/ZRKParameter.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/modulation/ZRKModMatrixDestinationMenu.h"
#include "ui/modulation/ZRKModMatrixLookAndFeel.h"
#include "ui/modulation/ZRKModMatrixProcessorConnections.h"
#include "ui/modulation/ZRKModMatrixRowFilter.h"
#include "ui/modulation/ZRKModMatrixRowModel.h"
#include "ui/modulation/ZRKModMatrixSourceMenu.h"

class ZRKModulationMatrixState;

/**
    The scrolling list of the modulation matrix: the row model narrowed by the matrix state's
    selection and filters, shown by reused row components, and the two choice menus the rows and
    the panel's filters open. Follows connections made or removed elsewhere and target mapping
    switches through the parameters. Message thread only.
*/
class ZRKModMatrixListBox : public juce::ListBoxModel,
                            public ZRKComponent,
                            public ZRKParameter::Listener
{
public:
    explicit ZRKModMatrixListBox (ZRKProcessorInterface* processorInterface);
    ~ZRKModMatrixListBox() override;

    /** Collects (after clearRows) or refreshes the rows, refreshes the shown rows and rebuilds both menus; nothing while hidden. */
    void rebuild();

    /** Forgets the rows so that the next rebuild collects and orders them anew. */
    void clearRows() noexcept { model.clearRows(); }

    /** The instance's matrix state (selection, filters, filter bypass); null without a modulation manager. */
    ZRKModulationMatrixState* matrixState();

    /** What narrows the rows now, read from the matrix state. */
    ZRKModMatrixRowFilter currentFilter();

    int getNumRows() override { return model.getNumRows(); }
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow (int rowNumber, bool isRowSelected, juce::Component* existingComponent) override;
    void resized() override;

    void parameterSelectedMappingChanged (juce::String parameterId) override;
    void parameterModulatorConnectionChanged (juce::String parameterId, int slot) override;

    ZRKModMatrixLookAndFeel lookAndFeel;
    juce::ListBox list;
    ZRKModMatrixProcessorConnections connections;
    ZRKModMatrixRowModel model;
    ZRKModMatrixSourceMenu sourceMenu;
    ZRKModMatrixDestinationMenu destinationMenu;

    /** Height of one row, and the list's scroll steps. */
    static constexpr int rowHeight = 49, horizontalScrollStep = 20;

    /** Thickness of the vertical scroll bar. */
    static constexpr int scrollBarThickness = 7;

private:
    static int _indexOfParameterId (const juce::String& parameterId);

    template <typename Operation>
    void _forEachModulatableParameter (Operation operation);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModMatrixListBox)
};
