#include "ui/foundation/ZRKDisabledOpacity.h"

void ZRKDisabledOpacity::apply (juce::Component& component)
{
    // setAlpha compares the stored 8-bit transparency and calls alphaChanged only when it differs.
    component.setAlpha (component.isEnabled() ? 1.0f : disabledAlpha);
}
