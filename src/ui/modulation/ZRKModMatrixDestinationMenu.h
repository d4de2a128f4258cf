#pragma once

#include <set>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/modulation/ZRKModMatrixNodeGroup.h"

class ZRKModMatrixProcessorConnections;

/**
    The menu from which a matrix row picks its target: "---", then one submenu per node group
    holding the group's modulatable parameters, ordered by name. Without groups, each node of the
    graph in turn: a node's single parameter as an item of its own, several under a submenu named
    after the node. Inactive nodes and excluded kinds are never offered.
*/
class ZRKModMatrixDestinationMenu
{
public:
    explicit ZRKModMatrixDestinationMenu (ZRKModMatrixProcessorConnections& connections) noexcept;

    /** Builds the menu afresh from the graph and the groups (from the graph's nodes when there are no groups). */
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
    void _addNodes();

    /** The node's offered kinds whose display names begin with the prefix (any with an empty prefix), in kind order. */
    std::vector<Entry> _collectOfferedEntries (int nodeId, const juce::String& parameterPrefix) const;

    /** The entries ordered by text as a submenu under the title; nothing without entries. */
    void _addSortedSubmenu (const juce::String& title, std::vector<Entry> entries);

    /** The node's display name; else its identifier between the first "ZRK" and the last "Node"; else "Node " and the id. */
    juce::String _getNodeTitle (int nodeId) const;

    bool _isOffered (int kind) const;

    ZRKModMatrixProcessorConnections& source;
    juce::PopupMenu menu;
};
