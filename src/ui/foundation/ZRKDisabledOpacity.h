#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The editor's rule for disabled controls: a component that is disabled, by its own flag or an
    ancestor's, is drawn at 75 % opacity. The component base and the framework-widget controls
    call it from their enablementChanged.
*/
namespace ZRKDisabledOpacity
{
    /** Opacity of a disabled component. */
    inline constexpr float disabledAlpha = 0.75f;

    /** Sets the component's opacity from its enablement; an unchanged opacity repaints nothing. */
    void apply (juce::Component& component);
}
