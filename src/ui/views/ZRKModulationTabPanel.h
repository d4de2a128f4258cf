#pragma once

#include <array>

#include "ui/foundation/ZRKComponent.h"
#include "ui/modulation/ZRKClickableWavetableContainer_Small.h"
#include "ui/modulation/ZRKModulationDragSource.h"
#include "ui/views/ZRKVrexFollowerContainer.h"
#include "ui/views/ZRKVrexLfoContainer.h"

/**
    The Engine view's box for the LFO, the two curves and the follower: four tabs, each with a
    drag handle for its modulator, choose the panel that fills the box; the choice is kept in the
    session. Hovering a tab highlights its modulator, a click selects it (and points an open
    modulation matrix at it), a right click offers the matrix, bypassing or removing the
    modulator's destinations, and resetting the modulator. Message thread only.
*/
class ZRKModulationTabPanel : public ZRKComponent
{
public:
    /** One tab of the row: its caption, its modulator slot and which of its top corners is rounded. */
    class Tab : public ZRKComponent
    {
    public:
        /** Positions in the row: the first and last tabs round their outer top corner. */
        enum Position { first = 0, middle = 1, last = 2 };

        Tab (ZRKProcessorInterface* processorInterface, ZRKModulationTabPanel& panel);

        std::function<void()> onClick;
        int slot = 0;
        int position = middle;
        juce::String name;
        bool selected = false;

        /** The area a matrix opened from this tab points at: the tab in the editor, narrowed and made taller. */
        juce::Rectangle<float> getSelectionArea();

        void mouseEnter (const juce::MouseEvent& event) override;
        void mouseExit (const juce::MouseEvent& event) override;
        void mouseDown (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;

    private:
        ZRKModulationTabPanel& panel;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tab)
    };

    /** The session-state property that keeps the selected tab's index. */
    static inline const juce::Identifier currentTabId { "MODULATION_TAB_PANEL_CURRENT_VISIBLE" };

    /** The tab shown on a fresh session: "Curve 1". */
    static constexpr int defaultTabIndex = 2;

    /** Menu ids of the tab's context menu; destinations add their parameter kind to the bases. */
    enum MenuId
    {
        viewInMatrixId = 1,
        bypassAllId = 2,
        bypassDestinationBaseId = 3,
        removeAllId = 44,
        removeDestinationBaseId = 45,
        resetModulatorId = 86
    };

    explicit ZRKModulationTabPanel (ZRKProcessorInterface* processorInterface);

    /** Selects the tab (or, for null, none) and shows its content; stores its index (-1 for none). */
    void showTab (Tab* tab);

    /** The tab whose index the session stores, or null when the stored index is not 0 to 3. */
    Tab* getStoredTab();

    /** The parameter kinds the tab's modulator drives, in increasing order. */
    juce::Array<int> getDestinations (const Tab& tab);

    /** The context menu of a tab as it shows now. */
    juce::PopupMenu buildContextMenu (Tab& tab);

    /** Carries out a choice of a tab's context menu (0: dismissed). */
    void handleContextMenuResult (Tab& tab, int id, juce::Rectangle<float> selectionArea);

    /** Returns the tab's modulator to its initial state inside one output fade and posts MODULATOR_RESET. */
    void resetModulator (int slot);

    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    Tab followTab, lfoTab, curve1Tab, curve2Tab;
    ZRKModulationDragSource followDragSource, lfoDragSource, curve1DragSource, curve2DragSource;
    ZRKVrexFollowerContainer followerPanel;
    ZRKVrexLfoContainer lfoPanel;

    /** The small curve editors of curves 1 and 2. */
    ZRKClickableWavetableContainer_Small curve1Editor, curve2Editor;

    /** The tabs by stored index: Follow, LFO, Curve 1, Curve 2. */
    std::array<Tab*, 4> tabs;

private:
    juce::Component* _contentOf (const Tab& tab);
    void _showContextMenu (Tab& tab, const juce::MouseEvent& event);
    void _tabPressed (Tab& tab, const juce::MouseEvent& event);
    void _post (const juce::String& name, const juce::var& value = {});

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModulationTabPanel)
};
