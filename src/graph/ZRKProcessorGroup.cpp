/*
 * Resolves the group's stored selection to the id of a member node.
 */
#include "graph/ZRKProcessorGroup.h"

#include "graph/ZRKProcessorNodeBase.h"

int ZRKProcessorGroup::getSelectedNodeId() const
{
    const auto selected = groupId.isNotEmpty() ? static_cast<int> (state.getProperty (juce::Identifier (groupId), 0)) : 0;

    // A stored index outside the list or a null member gives -1.
    if (! juce::isPositiveAndBelow (selected, static_cast<int> (members.size())) || members[static_cast<size_t> (selected)] == nullptr)
        return -1;

    return members[static_cast<size_t> (selected)]->getNodeId();
}
