#include "ui/foundation/ZRKMenuTarget.h"

juce::PopupMenu::Options ZRKMenuTarget::atScreenPoint (juce::Component& control, juce::Point<int> screenPosition)
{
    // The target area set after the component replaces the component's own bounds as the anchor.
    return juce::PopupMenu::Options().withTargetComponent (&control).withTargetScreenArea ({ screenPosition.x, screenPosition.y, 1, 1 });
}
