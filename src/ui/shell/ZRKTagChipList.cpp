/*
 * Splits ownership so that the list holds the chips and the content component, while the viewport
 * and the content merely refer to them.
 */
#include "ui/shell/ZRKTagChipList.h"

ZRKTagChipList::ZRKTagChipList()
{
    setWantsKeyboardFocus (false);
    setScrollBarsShown (true, false);
    setScrollBarThickness (scrollBarThickness);
    // The false keeps the viewport from deleting the content, which is a member.
    setViewedComponent (&content, false);
}

ZRKTagChipList::~ZRKTagChipList()
{
    // Detached here because members are destroyed before the viewport base.
    setViewedComponent (nullptr, false);
}

void ZRKTagChipList::setChips (std::vector<std::unique_ptr<ZRKButton>> newChips)
{
    // Destroys the previous chips, which take themselves out of the content as they go.
    chips = std::move (newChips);

    for (auto& chip : chips)
        content.addAndMakeVisible (*chip);
}

void ZRKTagChipList::layoutChips (const ZRKTagChipFlow& flow, int contentWidth, bool returnToTop)
{
    const auto height = flow.layout (chips);

    if (returnToTop)
        content.setBounds (0, 0, contentWidth, height);
    else
        content.setSize (contentWidth, height);
}
