#pragma once

#include <juce_core/juce_core.h>

namespace vrex::render
{
    /**
        Why the run may not replace a target, checked before anything is rendered; empty when it
        may. The product's one answer (ZRKFileAccess::findWriteRefusal): anything but a regular
        file, a missing folder or one that cannot be written, a file the user made read-only
        (refused for root too) or this user may not write, another user's file in a sticky folder.
    */
    juce::String refusalForReplacing (const juce::File& target);
}
