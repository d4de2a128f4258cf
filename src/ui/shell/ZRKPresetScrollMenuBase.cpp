/*
 * Stacks rows in one column and moves a viewport over them. The base keeps no list of rows, so
 * layoutItems has to run again after each change, and scrollToItem relies on the bounds it gave
 * them.
 */
#include "ui/shell/ZRKPresetScrollMenuBase.h"

ZRKPresetScrollMenuBase::ZRKPresetScrollMenuBase (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    viewport.setScrollBarsShown (true, false, true, false);
    viewport.setScrollBarThickness (scrollBarThickness);
    addAndMakeVisible (viewport);
    // The false leaves ownership of the content here, as it is a member and must not be deleted by
    // the viewport.
    viewport.setViewedComponent (&content, false);
}

ZRKPresetScrollMenuBase::~ZRKPresetScrollMenuBase()
{
    viewport.setViewedComponent (nullptr, false);
}

void ZRKPresetScrollMenuBase::layoutItems (const std::vector<juce::Component*>& rows, juce::Rectangle<int> itemRect,
                                           int gap, int extraWidth, int leftInset)
{
    const auto numRows = static_cast<int> (rows.size());
    const auto contentWidth = itemRect.getWidth() + extraWidth + leftInset;
    const auto pitch = itemRect.getHeight() + gap;

    viewport.setBounds (itemRect.getX() - leftInset, itemRect.getY(), contentWidth + scrollBarThickness, viewportHeight);

    // Gaps lie only between rows: three rows of 20 px with a gap of 4 need 68 px. With no rows the
    // second form gives 0, where the first would give minus one gap.
    const auto contentHeight = numRows > 1 ? numRows * itemRect.getHeight() + (numRows - 1) * gap
                                           : numRows * itemRect.getHeight();
    content.setSize (contentWidth, contentHeight);
    // This only detaches the old rows; deleting them is left to their owner.
    content.removeAllChildren();

    for (int i = 0; i < numRows; ++i)
    {
        if (auto* row = rows[static_cast<size_t> (i)])
        {
            content.addAndMakeVisible (row);
            row->setBounds (leftInset, i * pitch, itemRect.getWidth(), itemRect.getHeight());
        }
    }
}

void ZRKPresetScrollMenuBase::scrollToItem (juce::Component* item)
{
    if (item == nullptr)
        return;

    // Both rectangles are in content coordinates. With the view at y 100 to 418, a row at 410 to
    // 430 shows 8 of its 20 px, so the view moves to 430 - 318 = 112.
    const auto view = viewport.getViewArea();
    const auto row = item->getBounds();
    const auto overlap = row.getIntersection (view);

    if (view.getHeight() == 0 || overlap.getHeight() >= row.getHeight())
        return;

    // A row reaching below the view (or lying wholly below it) is brought up until its bottom
    // edge meets the view's; a row above the view comes down to the view's top.
    if (row.getY() > view.getY() || (overlap.isEmpty() && row.getY() >= view.getY()))
        viewport.setViewPosition (0, row.getBottom() - view.getHeight());
    else
        viewport.setViewPosition (row.getX(), row.getY());
}
