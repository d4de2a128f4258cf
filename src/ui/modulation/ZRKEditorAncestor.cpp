/*
 * Climbs the parent chain to the nearest editor, starting above the child, so a child that is
 * itself an editor is not considered.
 */
#include "ui/modulation/ZRKEditorAncestor.h"

#include "ui/foundation/ZRKEditorInterface.h"

ZRKEditorAncestor ZRKEditorAncestor::of (juce::Component& child)
{
    for (auto* c = child.getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* editor = dynamic_cast<ZRKEditorInterface*> (c))
            return { c, editor->getScaleFactor() };

    return { child.getTopLevelComponent(), 1.0 };
}
