#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor around a component, as the matrix controls need it for window-scaled geometry. */
struct ZRKEditorAncestor
{
    /** The nearest editor ancestor, or the top-level component outside an editor. */
    juce::Component* component = nullptr;

    /** The editor's window scale; 1 outside an editor. */
    double scale = 1.0;

    /** Finds the editor around a component. */
    static ZRKEditorAncestor of (juce::Component& child);
};
