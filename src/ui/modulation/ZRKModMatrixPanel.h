#pragma once

#include "modulation/ZRKModulationMatrixState.h"
#include "ui/controls/ZRKButton.h"
#include "ui/foundation/ZRKComponent.h"
#include "ui/foundation/ZRKSvgIcon.h"
#include "ui/modulation/ZRKModMatrixListBox.h"

/**
    The visible part of the modulation matrix: a header with the selected modulator's or
    parameter's name (or, for the whole matrix, the modulator and target filters and their
    bypass), the column headings, the rows and a close button. Its bounds leave a 20-pixel
    margin for the backplate's shadow on every side. Message thread only.
*/
class ZRKModMatrixPanel : public ZRKComponent,
                          public ZRKModulationMatrixState::Listener
{
public:
    /** The drawn panel: header strip with title and icon, the framed list area with its headings, and the outline. */
    class Backplate : public ZRKComponent
    {
    public:
        explicit Backplate (ZRKProcessorInterface* processorInterface);

        /** Takes the title and icon of the selection: a modulator's name, a parameter's name, or none for the whole matrix. */
        void refreshTitle (const ZRKModulationMatrixState& state);

        void paint (juce::Graphics& g) override;
        void resized() override;

        ZRKSvgIcon icon;
        juce::String title;
        juce::Path outline;

        /** The rows the list area is framed for, and whether the whole matrix is shown; set by the panel. */
        int visibleRows = 6;
        bool globalMatrix = false;

        static constexpr int shadowPreset = 21;
    };

    explicit ZRKModMatrixPanel (ZRKProcessorInterface* processorInterface);
    ~ZRKModMatrixPanel() override;

    /** Shows the filter controls only for the whole matrix, enables the filters unless bypassed, and names the filters. */
    void refreshHeader();

    /** How many rows the list area shows; at least one. */
    void setVisibleRows (int rows);
    int getVisibleRows() const noexcept { return visibleRows; }

    /** The filter menus as their popups show them, ticked at the present filter. */
    juce::PopupMenu modulatorFilterChoices();
    juce::PopupMenu destinationFilterChoices();

    /** What the filter popups do with a chosen item id; 0 (dismissed) does nothing. */
    void chooseModulatorFilter (int itemId);
    void chooseDestinationFilter (int itemId);

    /** Follows the filter-bypass toggle: stores the flag in the matrix state and the session, and lists anew. */
    void filterBypassClicked();

    /** The drawn panel holds the mouse, empty parts and all; its shadow margin lets it through. */
    bool hitTest (int x, int y) override;

    void resized() override;
    void selectedModulatorChanged() override { _selectionChanged(); }
    void selectedParameterChanged() override { _selectionChanged(); }
    void modulatorIDFilterChanged() override { refreshHeader(); }
    void parameterIDFilterChanged() override { refreshHeader(); }

    Backplate backplate;
    ZRKButton modulatorFilterButton;
    ZRKButton destinationFilterButton;
    ZRKButton filterBypassToggle;
    ZRKButton closeButton;
    ZRKModMatrixListBox listBox;

    /** The session-state key of the filter bypass. */
    static inline const juce::Identifier filterBypassKey { "MOD_MATRIX_FILTER_BYPASS" };

    /** Margin around the backplate for its shadow. */
    static constexpr int shadowMargin = 20;

private:
    using FilterGetter = int (ZRKModulationMatrixState::*)() const noexcept;
    using FilterSetter = void (ZRKModulationMatrixState::*) (int);

    void _chooseFilter (int itemId, FilterGetter current, FilterSetter set);
    void _selectionChanged();
    void _relist();
    void _setUpChildren();
    void _showFilterPopup (ZRKButton& button, juce::PopupMenu menu, void (ZRKModMatrixPanel::*choose) (int));

    int visibleRows = 6;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModMatrixPanel)
};
