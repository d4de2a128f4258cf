#pragma once

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /**
        Why the run may not replace a target, checked before anything is rendered; empty when it
        may. On top of what a replaced file refuses (anything but a regular file, a missing
        folder): a file that carries no write permission, as the user made it read-only (refused
        for root too, as the product's own saves refuse it), a file this user may not write, and a
        folder in which the new file cannot be made.
    */
    juce::String refusalForReplacing (const juce::File& target);
}
