#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A zero-sized child that a view places at the mouse pointer to show a popup menu there. The
    menu is shown asynchronously; the choice reaches the callback only while the anchor (and so
    its view) still exists, and only when an item was chosen. Message thread only.
*/
class ZRKMouseMenuAnchor : public juce::Component
{
public:
    /** Receives the chosen item id (never 0). */
    using Choice = std::function<void (int itemId)>;

    ZRKMouseMenuAnchor();

    /** Moves to the mouse position within the parent and shows the menu there. */
    void showAtMouse (juce::PopupMenu menu, Choice onChoice);

    /** True from showing a menu until that menu closes. */
    bool isShowingMenu() const noexcept { return showingMenu; }

    /** True when a menu shown by an anchor among the component's descendants is open. */
    static bool isMenuOpenInside (const juce::Component& component);

private:
    bool showingMenu = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMouseMenuAnchor)
};
