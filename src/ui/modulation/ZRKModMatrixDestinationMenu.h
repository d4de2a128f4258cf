#pragma once

#include <set>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/modulation/ZRKModMatrixNodeGroup.h"

class ZRKModMatrixProcessorConnections;

/**
    The menu from which a matrix row picks its target: "---", then one submenu per node group
    holding the group's modulatable parameters, ordered by name. Inactive nodes and excluded kinds
    are never offered.
*/
class ZRKModMatrixDestinationMenu
{
public:
    explicit ZRKModMatrixDestinationMenu (ZRKModMatrixProcessorConnections& connections) noexcept;

    /** Builds the menu afresh from the graph and the groups. */
    void rebuild();

    /** The menu as last built. */
    const juce::PopupMenu& getMenu() const noexcept { return menu; }

    /** The submenus, in order. */
    juce::Array<ZRKModMatrixNodeGroup> groups;

    /** Parameter kinds never offered as targets. */
    std::set<int> excludedKinds;

private:
    struct Entry
    {
        int itemId;
        juce::String text;
    };

    void _addGroup (const ZRKModMatrixNodeGroup& group);
    bool _isOffered (int kind) const;

    ZRKModMatrixProcessorConnections& source;
    juce::PopupMenu menu;
};
