/*
 * Turns the graph's active nodes and their modulatable parameters into a popup menu. A rebuild
 * starts from an empty menu and goes either through the configured groups or, without them,
 * through the node range; both ways gather entries node by node and share the same sorting step.
 * Item ids carry the parameter kind, so a chosen id leads back to its target without a lookup. The
 * menu is a snapshot: changes to groups, excludedKinds or node activity show after the next
 * rebuild.
 */
#include "ui/modulation/ZRKModMatrixDestinationMenu.h"

#include <algorithm>

#include "parameters/ZRKParameterDefinition.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexNodeNames.h"
#include "ui/modulation/ZRKModMatrixMenuIds.h"
#include "ui/modulation/ZRKModMatrixNames.h"
#include "ui/modulation/ZRKModMatrixProcessorConnections.h"

namespace
{
    bool isMacroNode (int nodeId) noexcept { return nodeId == ZRKVrexNodeId::macro1 || nodeId == ZRKVrexNodeId::macro2; }
}

// Keeps a reference, so the connections object must outlive this menu.
ZRKModMatrixDestinationMenu::ZRKModMatrixDestinationMenu (ZRKModMatrixProcessorConnections& connections) noexcept
    : source (connections)
{
}

void ZRKModMatrixDestinationMenu::rebuild()
{
    menu.clear();
    menu.addItem (ZRKModMatrixMenuIds::none, ZRKModMatrixNames::noneText());
    menu.addSeparator();

    if (groups.isEmpty())
    {
        _addNodes();
        return;
    }

    for (const auto& group : groups)
        _addGroup (group);
}

void ZRKModMatrixDestinationMenu::_addGroup (const ZRKModMatrixNodeGroup& group)
{
    if (group.isSeparator)
    {
        menu.addSeparator();
        return;
    }

    std::vector<Entry> entries;

    for (const auto nodeId : group.nodeIds)
    {
        if (! source.isNodeActive (nodeId))
            continue;

        const auto ofNode = _collectOfferedEntries (nodeId, group.parameterPrefix);
        entries.insert (entries.end(), ofNode.begin(), ofNode.end());
    }

    // Entries of all the group's nodes are sorted together, so the order of nodeIds decides only
    // between equal texts.
    _addSortedSubmenu (group.name, std::move (entries));
}

void ZRKModMatrixDestinationMenu::_addNodes()
{
    for (int nodeId = ZRKVrexNodeId::first; nodeId <= ZRKVrexNodeId::last; ++nodeId)
    {
        if (! source.isNodeActive (nodeId))
            continue;

        // The size test below counts all kinds of the node, not the offered ones: a node with
        // three kinds of which one is offered still gets a submenu.
        auto entries = _collectOfferedEntries (nodeId, {});

        // A node with a single parameter offers it directly, without a submenu around it.
        if (ZRKParameterDefinition::parameterKindsOfNode (nodeId).size() == 1)
        {
            for (const auto& entry : entries)
                menu.addItem (entry.itemId, entry.text);
        }
        else
        {
            _addSortedSubmenu (_getNodeTitle (nodeId), std::move (entries));
        }
    }
}

std::vector<ZRKModMatrixDestinationMenu::Entry> ZRKModMatrixDestinationMenu::_collectOfferedEntries (int nodeId, const juce::String& parameterPrefix) const
{
    std::vector<Entry> entries;

    for (const auto kind : ZRKParameterDefinition::parameterKindsOfNode (nodeId))
    {
        const auto displayName = ZRKParameterDefinition::forKind (kind).displayName;

        // The prefix is matched against the parameter's own name even for macro nodes, whose items
        // then show the node's name instead.
        if (_isOffered (kind) && (parameterPrefix.isEmpty() || displayName.startsWith (parameterPrefix)))
            entries.push_back ({ ZRKModMatrixMenuIds::forValue (kind), isMacroNode (nodeId) ? source.getNodeDisplayName (nodeId) : displayName });
    }

    return entries;
}

void ZRKModMatrixDestinationMenu::_addSortedSubmenu (const juce::String& title, std::vector<Entry> entries)
{
    // An empty list leaves no trace, so a group whose nodes are all inactive has no dead submenu.
    if (entries.empty())
        return;

    std::stable_sort (entries.begin(), entries.end(), [] (const Entry& a, const Entry& b) { return a.text < b.text; });

    juce::PopupMenu submenu;

    for (const auto& entry : entries)
        submenu.addItem (entry.itemId, entry.text);

    menu.addSubMenu (title, submenu);
}

juce::String ZRKModMatrixDestinationMenu::_getNodeTitle (int nodeId) const
{
    auto title = source.getNodeDisplayName (nodeId);

    // The signal-path nodes show no name of their own: "ZRKVrexFilterNode_Main" becomes "VrexFilter".
    if (title.isEmpty())
        title = ZRKVrexNodeNames::identifierFor (nodeId).fromFirstOccurrenceOf ("ZRK", false, false).upToLastOccurrenceOf ("Node", false, false);

    // An identifier without "ZRK" yields an empty string above, so node 12 would then be titled
    // "Node 12".
    return title.isNotEmpty() ? title : "Node " + juce::String (nodeId);
}

bool ZRKModMatrixDestinationMenu::_isOffered (int kind) const
{
    return ZRKParameterDefinition::forKind (kind).isModulatable && excludedKinds.count (kind) == 0;
}
