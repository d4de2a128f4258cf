#include "ui/shell/ZRKMouseMenuAnchor.h"

ZRKMouseMenuAnchor::ZRKMouseMenuAnchor()
{
    setInterceptsMouseClicks (false, false);
}

void ZRKMouseMenuAnchor::showAtMouse (juce::PopupMenu menu, Choice onChoice)
{
    if (auto* parent = getParentComponent())
        setBounds (juce::Rectangle<int>().withPosition (parent->getMouseXYRelative()));

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [safeThis = juce::Component::SafePointer<ZRKMouseMenuAnchor> (this), onChoice = std::move (onChoice)] (int itemId)
                        {
                            if (safeThis != nullptr && itemId != 0 && onChoice)
                                onChoice (itemId);
                        });
}
