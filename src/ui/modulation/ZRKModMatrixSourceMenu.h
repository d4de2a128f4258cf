#pragma once

#include <set>

#include <juce_gui_basics/juce_gui_basics.h>

class ZRKModMatrixProcessorConnections;

/** The menu from which a matrix row picks its modulator: "---", then each active modulator by its display name. */
class ZRKModMatrixSourceMenu
{
public:
    explicit ZRKModMatrixSourceMenu (ZRKModMatrixProcessorConnections& connections) noexcept;

    /** Builds the menu afresh from the graph. */
    void rebuild();

    /** The menu as last built. */
    const juce::PopupMenu& getMenu() const noexcept { return menu; }

    /** Slots after whose item a separator follows. */
    std::set<int> separatorAfterSlots;

private:
    ZRKModMatrixProcessorConnections& source;
    juce::PopupMenu menu;
};
