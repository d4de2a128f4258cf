// The matrix panel open over the product editor's Engine view: every point of the panel holds the
// mouse, so that a drag or a hover on its empty parts never reaches the controls it covers, and
// the filter menus of its header open beside their buttons at the window's scale. Real mouse
// events at the window scales 1, 1.5 and 2.

#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/ProductEditorOnScreen.h"
#include "ui/modulation/ZRKModMatrixView.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    /** The most distance between the hovered points, in design pixels: finer than any control beneath. */
    constexpr int panelMouseHoverStep = 10;

    /** How far each drag moves the pointer across and up or down, in design pixels: far enough to turn any knob it reached. */
    constexpr int panelMouseDragDistance = 60;

    /** Evenly spaced positions over a span, its first and last pixel included, no further apart than the hover step. */
    std::vector<int> panelMouseHoverPositions (int start, int length)
    {
        const auto gaps = juce::jmax (1, (length - 1 + panelMouseHoverStep - 1) / panelMouseHoverStep);
        std::vector<int> positions;

        for (int i = 0; i <= gaps; ++i)
            positions.push_back (start + (length - 1) * i / gaps);

        return positions;
    }

    /** How far a header menu may lie from the edges of its button, in window pixels: the rounding of the scale. */
    constexpr int headerMenuPlacementTolerance = 2;

    std::vector<float> panelMouseParameterValues (juce::AudioProcessor& processor)
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());

        return values;
    }

    /**
        Whether a point of the panel lies on its drawn backplate and on none of the controls laid
        over it (the backplate and its shadow are pictures that take no mouse).
    */
    bool panelMouseIsEmptyPart (ZRKModMatrixPanel& panel, juce::Point<int> point)
    {
        for (auto* child : panel.getChildren())
        {
            bool takesClicks = false, childrenTakeClicks = false;
            child->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);

            if ((takesClicks || childrenTakeClicks) && child->isVisible() && child->getBounds().contains (point))
                return false;
        }

        return panel.backplate.getBounds().contains (point);
    }

    /** Sizes the editor's window to a scale and opens the whole matrix from the Engine view, unless it is open; true once its header shows. */
    bool showPanelAt (ProductEditorOnScreen& f, double scale)
    {
        auto& panel = f.main().getModMatrixView().panel;
        f.setScale (scale);

        if (! panel.isShowing())
            f.click (f.engine().modMatrixButton);

        return pumpMessagesUntil ([&] { return panel.isShowing() && panel.modulatorFilterButton.isShowing(); });
    }

    juce::String panelMouseDescribe (juce::Component* component)
    {
        return component == nullptr ? juce::String ("nothing") : juce::String (typeid (*component).name());
    }
}

TEST (ZRKModMatrixPanel, HoldsTheMouseOverItsWholeAreaSoThatNoCoveredControlMovesOrShowsItsTip)
{
    ProductEditorOnScreen f;
    auto& tips = f.editor->getTooltipWindow();
    tips.tooltipsShown = true;
    auto& panel = f.main().getModMatrixView().panel;

    for (const auto scale : { 1.0, 1.5 })
    {
        SCOPED_TRACE (scale);
        ASSERT_TRUE (showPanelAt (f, scale));

        // The pointer on points all over the panel, its edges included, finds the panel or one of
        // its controls, and an empty part explains nothing.
        const auto area = panel.backplate.getBounds();
        int emptyPoints = 0;

        for (const auto y : panelMouseHoverPositions (area.getY(), area.getHeight()))
        {
            for (const auto x : panelMouseHoverPositions (area.getX(), area.getWidth()))
            {
                f.window->moveMouse (f.pointOf (panel, { x, y }));
                auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
                const auto tip = under != nullptr ? tips.getTipFor (*under) : juce::String();
                ASSERT_TRUE (under == &panel || panel.isParentOf (under))
                    << "at " << x << ", " << y << " of the panel the pointer reached " << panelMouseDescribe (under) << " with the tip \"" << tip << "\"";

                if (panelMouseIsEmptyPart (panel, { x, y }))
                {
                    ++emptyPoints;
                    EXPECT_EQ (tip, "") << "at " << x << ", " << y;
                }
            }
        }

        EXPECT_GT (emptyPoints, 0);

        // Only the drawn panel holds the mouse: with Ctrl held, which lets clicks through around
        // the panel, the pointer in its shadow margin finds what lies beneath.
        const juce::Point<int> shadow (area.getX() - ZRKModMatrixPanel::shadowMargin / 2, area.getCentreY());
        f.window->sendMouse (f.pointOf (panel, shadow), juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
        auto* underShadow = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
        juce::ModifierKeys::currentModifiers = {};
        EXPECT_FALSE (underShadow == nullptr || underShadow == &panel || panel.isParentOf (underShadow))
            << "the shadow margin went to " << panelMouseDescribe (underShadow);

        // The header strip between "Filter by:" and the modulator filter, held by the pointer.
        const juce::Point<int> headerGap ((panel.filterBypassToggle.getRight() + panel.modulatorFilterButton.getX()) / 2,
                                          panel.filterBypassToggle.getBounds().getCentreY());
        f.window->moveMouse (f.pointOf (panel, headerGap));
        writePng (snapshot (f.window->window), scale == 1.0 ? "ModMatrixPanelHoveredAt100" : "ModMatrixPanelHoveredAt150");

        // Drags from the empty parts: both gaps of the header, the headings above the list and
        // the strip below it.
        const auto& list = panel.listBox.getBounds();
        const juce::Point<int> starts[] {
            headerGap,
            { (panel.destinationFilterButton.getRight() + panel.closeButton.getX()) / 2, headerGap.y },
            { list.getCentreX(), (panel.filterBypassToggle.getBottom() + list.getY()) / 2 },
            { list.getX() + panelMouseDragDistance, (list.getBottom() + area.getBottom()) / 2 },
        };

        // Up and down: a knob at either end of its range still turns one way.
        for (const auto start : starts)
        {
            ASSERT_TRUE (panelMouseIsEmptyPart (panel, start)) << start.toString();

            for (const auto dy : { -panelMouseDragDistance, panelMouseDragDistance })
            {
                SCOPED_TRACE (start.toString() + " by " + juce::String (dy));
                const auto before = panelMouseParameterValues (f.processor);
                f.drag (f.pointOf (panel, start), f.pointOf (panel, start + juce::Point<int> (panelMouseDragDistance, dy)));
                EXPECT_EQ (panelMouseParameterValues (f.processor), before) << "no control beneath the panel moved";
                EXPECT_TRUE (panel.isShowing()) << "the matrix stays open";
            }
        }
    }

    f.window->moveMouseAway();
}

TEST (ZRKModMatrixPanel, TheHeaderFilterMenusOpenAtTheEditorScaleRightBelowTheirButtons)
{
    ProductEditorOnScreen f;
    auto& panel = f.main().getModMatrixView().panel;

    struct Case
    {
        ZRKButton& button;
        const char* picture;
    };

    const Case cases[] { { panel.modulatorFilterButton, "ModMatrixPanelModulatorMenu" }, { panel.destinationFilterButton, "ModMatrixPanelDestinationMenu" } };

    for (const auto scale : { 1.5, 2.0 })
    {
        SCOPED_TRACE (scale);
        ASSERT_TRUE (showPanelAt (f, scale));

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.picture);
            f.click (c.button);
            auto* menu = f.waitForMenu();
            ASSERT_NE (menu, nullptr);
            writePng (f.pictureWithMenu (*menu), c.picture + juce::String ("At") + juce::String (juce::roundToInt (scale * 100)));

            EXPECT_NEAR (menu->getDesktopScaleFactor(), scale, 0.01);
            const auto buttonArea = c.button.getScreenBounds();
            const auto menuArea = menu->getScreenBounds();
            EXPECT_NEAR (menuArea.getY(), buttonArea.getBottom(), headerMenuPlacementTolerance) << "menu " << menuArea.toString() << ", button " << buttonArea.toString();
            EXPECT_NEAR (menuArea.getX(), buttonArea.getX(), headerMenuPlacementTolerance) << "menu " << menuArea.toString() << ", button " << buttonArea.toString();

            juce::PopupMenu::dismissAllActiveMenus();
            ASSERT_TRUE (pumpMessagesUntil ([&] { return f.findMenu() == nullptr; }));
        }
    }
}
