#pragma once

#include <functional>
#include <set>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/controls/ZRKParameterContextMenu.h"
#include "ui/foundation/ZRKParameterControlBase.h"
#include "ui/foundation/ZRKValueTreeControlBase.h"

/**
    The combo box of a ZRKDropdown: its items, and its binding to a host parameter whose plain
    value is an item index (or id) or to a state-tree property. A user choice is written once,
    inside one change gesture for a parameter. A right-click locks or unlocks the bound value
    against preset loads; a locked value is shown in brackets. Message thread only.
*/
class ZRKDropdownBase : public juce::ComboBox,
                        private juce::ComboBox::Listener,
                        public ZRKParameterControlBase,
                        public ZRKValueTreeControlBase
{
public:
    /** The one item of the lock menu. */
    static constexpr int lockMenuItem = 1;

    explicit ZRKDropdownBase (ZRKProcessorInterface* processorInterface);
    ~ZRKDropdownBase() override;

    /** Run right after each tree write. */
    std::function<void()> onValueWritten;

    /** The bound value is the item id; otherwise the 0-based item index. */
    bool valueIsItemId = false;

    /** Wrap every write in a fade-out and fade-in of the audio output. */
    bool fadeOnChange = false;

    /** Darken the bar's text under the mouse. */
    bool hoverDarkensText = false;

    /** Offer the lock menu on right-click and show a locked value in brackets. */
    bool lockMenuEnabled = true;

    /** Before the popup opens, tick each sub-menu entry whose sub-menu holds the selected item. */
    bool tickSubMenuParents = true;

    /** Item ids that the arrow buttons step over. */
    std::set<int> arrowSkipIds;

    /** Substrings removed from the text shown in the bar. */
    juce::StringArray textRemovals;

    /** True when lockMenuEnabled is set and the bound property or parameter is locked. */
    bool isShowingLocked();

    /** Carries out a choice of the tree lock menu: its one item toggles the lock. */
    void handleLockMenuResult (int result);

    /** The parameter context menu last opened by a right-click; null before. */
    std::unique_ptr<ZRKParameterContextMenu> contextMenu;

    void updateFromParameter (float normalisedValue, float plainValue) override;
    void updateFromTree (const juce::Identifier& property) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void showPopup() override;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void _select (int value);
    void _write (int value);
    bool _isTreeBound() const;
    int _lockTreeId() const;
    bool _isPropertyLocked();
    void _showLockMenu (const juce::MouseEvent& event);
    void _repaintAll();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKDropdownBase)
};
