#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

class ZRKParameterControlBase;
class ZRKProcessorInterface;

/**
    The right-click menu of a parameter control: View in Mod Matrix, Add and Remove modulator
    sub-menus (with modulation items), Reset, and Lock or Unlock (for controls that show it).
    It is shown without a modal loop; the choice is carried out when the menu closes, if the
    component it was opened on still exists. Message thread only.
*/
class ZRKParameterContextMenu
{
public:
    /** Menu ids; an Add item is slot + firstAddItem, a Remove item slot + firstRemoveItem. */
    enum MenuItem
    {
        viewInMatrixItem = 1,
        resetItem = 2,
        lockItem = 3,
        firstAddItem = 4,
        firstRemoveItem = 10
    };

    explicit ZRKParameterContextMenu (ZRKProcessorInterface* processorInterface);

    /** Fills the menu for an attached control. */
    void build (ZRKParameterControlBase& control, bool showModulationItems);

    /** Shows the menu at the event's position in a component and carries out the choice when it closes. */
    void show (juce::Component& component, const juce::MouseEvent& event);

    /**
        Carries out a choice for the control the menu was built for; component is the one the
        click happened in (a knob container for item 1). 0 and unknown ids do nothing.
    */
    void handleResult (int result, juce::Component& component);

    juce::PopupMenu menu;

    /** Called when the menu closes, chosen or not, while the component it was opened on still exists. */
    std::function<void()> onClosed;

    int parameterIndex = -1;
    ZRKParameterControlBase* control = nullptr;

private:
    void _toggleLock();

    ZRKProcessorInterface* processor;
};
