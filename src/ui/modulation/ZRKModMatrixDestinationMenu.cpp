#include "ui/modulation/ZRKModMatrixDestinationMenu.h"

#include <algorithm>
#include <vector>

#include "parameters/ZRKParameterDefinition.h"
#include "tables/ZRKVrexNodeId.h"
#include "ui/modulation/ZRKModMatrixMenuIds.h"
#include "ui/modulation/ZRKModMatrixNames.h"
#include "ui/modulation/ZRKModMatrixProcessorConnections.h"

namespace
{
    bool isMacroNode (int nodeId) noexcept { return nodeId == ZRKVrexNodeId::macro1 || nodeId == ZRKVrexNodeId::macro2; }
}

ZRKModMatrixDestinationMenu::ZRKModMatrixDestinationMenu (ZRKModMatrixProcessorConnections& connections) noexcept
    : source (connections)
{
}

void ZRKModMatrixDestinationMenu::rebuild()
{
    menu.clear();
    menu.addItem (ZRKModMatrixMenuIds::none, ZRKModMatrixNames::noneText());
    menu.addSeparator();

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

        for (const auto kind : ZRKParameterDefinition::parameterKindsOfNode (nodeId))
        {
            const auto displayName = ZRKParameterDefinition::forKind (kind).displayName;

            if (_isOffered (kind) && (group.parameterPrefix.isEmpty() || displayName.startsWith (group.parameterPrefix)))
                entries.push_back ({ ZRKModMatrixMenuIds::forValue (kind), isMacroNode (nodeId) ? source.getNodeDisplayName (nodeId) : displayName });
        }
    }

    if (entries.empty())
        return;

    std::stable_sort (entries.begin(), entries.end(), [] (const Entry& a, const Entry& b) { return a.text < b.text; });

    juce::PopupMenu submenu;

    for (const auto& entry : entries)
        submenu.addItem (entry.itemId, entry.text);

    menu.addSubMenu (group.name, submenu);
}

bool ZRKModMatrixDestinationMenu::_isOffered (int kind) const
{
    return ZRKParameterDefinition::forKind (kind).isModulatable && excludedKinds.count (kind) == 0;
}
