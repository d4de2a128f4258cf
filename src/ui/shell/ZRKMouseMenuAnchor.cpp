/*
 * Gives a popup menu a target at the mouse position and tracks whether that menu is open. The flag
 * is set before the menu shows and cleared in its callback, which also passes on the choice.
 */
#include "ui/shell/ZRKMouseMenuAnchor.h"

ZRKMouseMenuAnchor::ZRKMouseMenuAnchor()
{
    setInterceptsMouseClicks (false, false);
}

void ZRKMouseMenuAnchor::showAtMouse (juce::PopupMenu menu, Choice onChoice)
{
    if (auto* parent = getParentComponent())
        setBounds (juce::Rectangle<int>().withPosition (parent->getMouseXYRelative()));

    showingMenu = true;
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [safeThis = juce::Component::SafePointer<ZRKMouseMenuAnchor> (this), onChoice = std::move (onChoice)] (int itemId)
                        {
                            if (safeThis == nullptr)
                                return;

                            // Cleared before the choice is delivered, so a callback that opens
                            // another menu here leaves the flag true.
                            safeThis->showingMenu = false;

                            if (itemId != 0 && onChoice)
                                onChoice (itemId);
                        });
}

bool ZRKMouseMenuAnchor::isMenuOpenInside (const juce::Component& component)
{
    // Searches depth first through the children; the component itself is not tested.
    for (auto* child : component.getChildren())
    {
        if (auto* anchor = dynamic_cast<const ZRKMouseMenuAnchor*> (child); anchor != nullptr && anchor->isShowingMenu())
            return true;

        if (isMenuOpenInside (*child))
            return true;
    }

    return false;
}
