#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Popup-menu options for a menu that a control opens at a point of its own (the pointer of a
    right click). The control is the menu's target component: the framework takes the menu's scale
    from it, so the menu is drawn at the editor's window scale, and dismisses the menu when the
    control goes away with its editor. The point only places the menu.
*/
namespace ZRKMenuTarget
{
    /** Options attached to the control, with the menu's corner at a point in screen coordinates. */
    juce::PopupMenu::Options atScreenPoint (juce::Component& control, juce::Point<int> screenPosition);
}
