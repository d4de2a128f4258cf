/*
 * Checks the shared base of the scrolling lists using plain components as rows, so that only
 * stacking, scrolling and the handover of rows are at work. The small menu class owns its rows and
 * passes plain pointers to the base, which makes them children of the scrolled content. Each test
 * then compares positions with sums done by hand from a row height of 42 and a gap of 4.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "support/ui/EditorServices.h"
#include "ui/shell/ZRKPresetScrollMenuBase.h"

namespace
{
    using namespace vrex::test::ui;

    /** A menu of plain rows laid out as the pack browser lays its rows. */
    struct Menu : public ZRKPresetScrollMenuBase
    {
        Menu (ZRKProcessorInterface* processorInterface, int numRows) : ZRKPresetScrollMenuBase (processorInterface)
        {
            for (int i = 0; i < numRows; ++i)
                rows.push_back (std::make_unique<juce::Component>());

            // The size is set before the first layout, since the expected viewport bounds belong
            // to a menu of 338 by 337.
            setSize (338, 337);
            layout();
        }

        /** Hands over the first rows, all by default. */
        void layout (size_t count = SIZE_MAX)
        {
            // A count above the number of rows is cut down to it, so the default hands over all of
            // them. Rows left out stay owned here.
            std::vector<juce::Component*> items;

            for (size_t i = 0; i < std::min (count, rows.size()); ++i)
                items.push_back (rows[i].get());

            layoutItems (items, { 10, 10, 300, 42 }, 4, 7, 9);
        }

        std::vector<std::unique_ptr<juce::Component>> rows;
    };
}

// The height is 42 per row plus 4 between neighbours, so ten rows give 420 + 36 = 456. No rows
// give 0, not a negative gap. The content is 9 + 300 + 7 = 316 wide.
TEST (ZRKPresetScrollMenuBase, StacksTheRowsInAContentExactlyAsTallAsThem)
{
    struct Case
    {
        int numRows;
        int contentHeight;
    };

    for (const auto c : { Case { 0, 0 }, Case { 1, 42 }, Case { 2, 88 }, Case { 10, 456 } })
    {
        SCOPED_TRACE (c.numRows);
        EditorServices services;
        Menu menu (&services, c.numRows);

        EXPECT_EQ (menu.getViewport().getBounds(), juce::Rectangle<int> (1, 10, 322, 318));
        EXPECT_EQ (menu.getContent().getBounds(), juce::Rectangle<int> (0, 0, 316, c.contentHeight));

        for (int i = 0; i < c.numRows; ++i)
        {
            EXPECT_EQ (menu.rows[static_cast<size_t> (i)]->getBounds(), juce::Rectangle<int> (9, 46 * i, 300, 42));
            EXPECT_EQ (menu.rows[static_cast<size_t> (i)]->getParentComponent(), &menu.getContent());
        }

        // Of these cases only the ten rows, at 456 px, exceed the view of 318 px and need a scroll
        // bar.
        EXPECT_EQ (menu.getViewport().getVerticalScrollBar().isVisible(), c.contentHeight > 318);
    }
}

// Row 9 starts at 414 and ends at 456, so the view moves down to 456 - 318 = 138. Row 2 starts at
// 92, above a view top of 100, so the view moves up just 8 px.
TEST (ZRKPresetScrollMenuBase, ScrollsAsLittleAsItTakesToShowARow)
{
    struct Case
    {
        const char* what;
        int viewTop;
        int row;
        int expectedViewTop;
    };

    // Rows start every 46 px and are 42 high; the view is 318 high.
    const Case cases[] {
        { "a fully visible row stays", 0, 3, 0 },
        { "a row partly below comes up to the bottom edge", 0, 6, 6 * 46 + 42 - 318 },
        { "a row wholly below comes up to the bottom edge", 0, 9, 9 * 46 + 42 - 318 },
        { "a row partly above comes down to the top edge", 100, 2, 92 },
        { "a row wholly above comes down to the top edge", 300, 1, 46 },
        { "the last row can always be shown whole", 0, 11, 11 * 46 + 42 - 318 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EditorServices services;
        Menu menu (&services, 12);
        // Twelve rows are 548 px high, so JUCE limits the position to 548 - 318 = 230. The case
        // that asks for 300 starts there, with row 1 still wholly above the view.
        menu.getViewport().setViewPosition (0, c.viewTop);

        menu.scrollToItem (menu.rows[static_cast<size_t> (c.row)].get());

        EXPECT_EQ (menu.getViewport().getViewPositionY(), c.expectedViewTop);
        EXPECT_TRUE (menu.getViewport().getViewArea().contains (menu.rows[static_cast<size_t> (c.row)]->getBounds()));
    }
}

// Handing over two of three rows must detach the third without destroying it, and shrink the
// content to 42 + 4 + 42 = 88.
TEST (ZRKPresetScrollMenuBase, ANewLayoutDropsTheRowsNoLongerHandedOver)
{
    EditorServices services;
    Menu menu (&services, 3);

    menu.layout (2);

    EXPECT_EQ (menu.getContent().getNumChildComponents(), 2);
    EXPECT_EQ (menu.rows[2]->getParentComponent(), nullptr);
    EXPECT_EQ (menu.getContent().getHeight(), 88);
}
