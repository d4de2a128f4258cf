/*
 * Checks the multiband view as its user meets it: where tabs and widget lie, how tabs are painted,
 * which property each tab switches and when the widget catches up. Each test builds a display on
 * EditorServices, then clicks in a window or writes the node trees directly. Tabs follow their
 * property on their own, while the widget is expected to read the tree at set moments: a Power
 * click, PRESET_LOAD_FINISHED and becoming visible. The order of write, message and read therefore
 * matters in the last test.
 */
#include <gtest/gtest.h>

#include "core/ZRKMessageManagerInterface.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/controls/ZRKBSVrex_MBWidgetTab.h"
#include "ui/views/ZRKMultibandDisplay.h"

namespace
{
    using namespace vrex::test::ui;

    const auto& multibandDisplayNames() { return ZRKVrexProcessorNodeNames::get(); }

    // One display with the services it talks to. The services are declared first, so they exist
    // when the display takes their address and are destroyed after it.
    struct DisplayOnServices
    {
        static constexpr int width = 402, height = 250;

        explicit DisplayOnServices (bool basicView = false) : display (&services, basicView)
        {
            display.setBounds (0, 0, width, height);
        }

        juce::ValueTree& distortion() { return services.parameters.getNodeState (ZRKVrexNodeId::processor); }
        juce::ValueTree& filter() { return services.parameters.getNodeState (ZRKVrexNodeId::filter); }
        // Clicks the middle of a tab. The tab's bounds are relative to the display, so the window
        // must show the display at its origin for the point to hit.
        void click (DesktopWindow& window, juce::Component& tab)
        {
            const auto at = tab.getBounds().getCentre().toFloat();
            window.pressMouse (at);
            window.releaseMouse (at);
        }

        EditorServices services;
        ZRKMultibandDisplay display;
    };
}

TEST (ZRKMultibandDisplay, LaysOutTwoTabRowsAroundTheWidget)
{
    DisplayOnServices d;
    auto& v = d.display;
    // Each tab row takes 22 of the 250 rows, a 21-pixel tab and a one-pixel edge, which leaves 250
    // - 44 = 206 rows for the widget from y = 22.
    EXPECT_EQ (v.widget->getBounds(), juce::Rectangle<int> (0, 22, 402, 206));
    EXPECT_EQ (v.powerButton->getBounds(), juce::Rectangle<int> (1, 1, 100, 21));
    EXPECT_EQ (v.soloButton->getBounds(), juce::Rectangle<int> (101, 1, 101, 21));
    EXPECT_EQ (v.refilterButton->getBounds(), juce::Rectangle<int> (202, 1, 100, 21));
    EXPECT_EQ (v.lockButton->getBounds(), juce::Rectangle<int> (303, 1, 100, 21));
    EXPECT_EQ (v.distortionButton->getBounds(), juce::Rectangle<int> (1, 228, 134, 21));
    EXPECT_EQ (v.feedbackButton->getBounds(), juce::Rectangle<int> (135, 228, 134, 21));
    EXPECT_EQ (v.filterButton->getBounds(), juce::Rectangle<int> (269, 228, 134, 21));

    const juce::StringArray captions { "Power", "Solo", "Refilter", "Lock", "Distortion", "Feedback", "Filter" };
    const juce::StringArray tips { ZRKHelpTexts::MultiBandActive, ZRKHelpTexts::SoloBand, ZRKHelpTexts::Refilter, ZRKHelpTexts::LockMultiBand,
                                   ZRKHelpTexts::MultiBandDistortion, ZRKHelpTexts::MultiBandFeedback, ZRKHelpTexts::MultiBandFilter };
    // Expected tabKind in the order of the tabs array below. Feedback is 6 and Filter 5, so the
    // kinds don't simply count along the row.
    const int shapes[] { 0, 1, 2, 3, 4, 6, 5 };
    ZRKButton* tabs[] { v.powerButton.get(), v.soloButton.get(), v.refilterButton.get(), v.lockButton.get(),
                        v.distortionButton.get(), v.feedbackButton.get(), v.filterButton.get() };

    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (tabs[i]->getName(), captions[i]);
        EXPECT_EQ (tabs[i]->getTooltip(), tips[i]);
        EXPECT_EQ (tabs[i]->styleIndex, 26);
        EXPECT_EQ (dynamic_cast<ZRKBSVrex_MBWidgetTab&> (*tabs[i]->style).tabKind, shapes[i]) << captions[i];
    }

    EXPECT_EQ (v.widget->crossover1Handle->getHeight(), 206) << "the layout places the widget's handles";

    const auto image = snapshot (v);
    writePng (snapshot (v, 2.0f), "ZRKMultibandDisplay");
    // The widget covers rows 22 to 227, so the dividers lie on its first and last row.
    const juce::Colour divider { 0xff6f788a };
    EXPECT_EQ (pixelAt (image, 200, 22), divider) << "the divider under the top row";
    EXPECT_EQ (pixelAt (image, 200, 227), divider) << "the divider over the bottom row";
}

TEST (ZRKMultibandDisplay, TheTabsPlaceCaptionsAsTheViewAsksAndTakeTheViewsCornerRadius)
{
    for (const auto basicView : { false, true })
    {
        SCOPED_TRACE (basicView ? "basic" : "engine");
        DisplayOnServices d (basicView);
        d.display.setTabCornerRadius (15.0f);

        for (auto* tab : { d.display.powerButton.get(), d.display.feedbackButton.get(), d.display.filterButton.get() })
        {
            // The compact flag comes from the constructor, while the radius arrives later through
            // setTabCornerRadius and must reach tabs that already exist.
            const auto& style = dynamic_cast<ZRKBSVrex_MBWidgetTab&> (*tab->style);
            EXPECT_EQ (style.compact, basicView) << tab->getName();
            EXPECT_EQ (style.tabCornerRadius, 15.0f) << tab->getName();
        }

        // A lit corner tab is filled with its outer corner rounded: the corner pixel stays clear.
        d.distortion().setProperty (multibandDisplayNames().multibandActive, true, nullptr);
        d.filter().setProperty (ZRKVrexFilterNodeNames::get().multibandFilter, true, nullptr);
        const auto image = snapshot (d.display);
        writePng (snapshot (d.display, 2.0f), basicView ? "ZRKMultibandDisplay_basic" : "ZRKMultibandDisplay_engine");
        const auto& power = *d.display.powerButton;
        // With radius 15 the arc's centre lies 15 pixels in from both edges. The pixel at offset 1
        // is 13.5 away on each axis, about 19 in all, so it is outside the arc; the one at offset
        // 12 is about 3.5 away and filled.
        EXPECT_EQ (image.getPixelAt (power.getX() + 1, power.getY() + 1).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (power.getX() + 12, power.getY() + 12).getAlpha(), 255);
        const auto& filter = *d.display.filterButton;
        // Filter ends at x = 403 in an image 402 wide, so getRight() - 2 is the last column. One
        // further would lie outside the image, where getPixelAt returns transparent and the check
        // would pass for nothing.
        EXPECT_EQ (image.getPixelAt (filter.getRight() - 2, filter.getBottom() - 2).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (filter.getRight() - 14, filter.getBottom() - 10).getAlpha(), 255);
    }
}

TEST (ZRKMultibandDisplay, TabsToggleTheirPropertyAndAllButLockFadeAroundTheWrite)
{
    DisplayOnServices d;
    DesktopWindow window (d.display, DisplayOnServices::width, DisplayOnServices::height);
    auto& v = d.display;

    // A ValueTree copy shares its data with the original, so the tree kept here shows what a click
    // writes. The field fades is the number of fade-outs, and of fade-ins, expected from one
    // click.
    struct Case { const char* name; ZRKButton* tab; juce::ValueTree tree; juce::Identifier property; int fades; };
    const Case cases[] {
        { "Power", v.powerButton.get(), d.distortion(), multibandDisplayNames().multibandActive, 1 },
        { "Solo", v.soloButton.get(), d.distortion(), multibandDisplayNames().multibandSolo, 1 },
        { "Refilter", v.refilterButton.get(), d.distortion(), multibandDisplayNames().multibandRefilter, 1 },
        { "Lock", v.lockButton.get(), d.services.session.getTree(), ZRKMultibandDisplay::multibandLockId, 0 },
        { "Distortion", v.distortionButton.get(), d.distortion(), multibandDisplayNames().multibandDistortion, 1 },
        { "Feedback", v.feedbackButton.get(), d.distortion(), multibandDisplayNames().multibandFeedback, 1 },
        { "Filter", v.filterButton.get(), d.filter(), ZRKVrexFilterNodeNames::get().multibandFilter, 1 },
    };

    EXPECT_FALSE (v.lockButton->getToggleState()) << "a fresh session has no lock";

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto fadeOuts = d.services.fadeOuts, fadeIns = d.services.fadeIns;
        d.click (window, *c.tab);
        EXPECT_EQ (static_cast<int> (c.tree[c.property]), 1);
        EXPECT_TRUE (c.tab->getToggleState());
        EXPECT_EQ (d.services.fadeOuts - fadeOuts, c.fades);
        EXPECT_EQ (d.services.fadeIns - fadeIns, c.fades);

        // The second click puts the property back to 0. Solo has to be off for the last check,
        // since a ValueTree notifies only when a value changes.
        d.click (window, *c.tab);
        EXPECT_EQ (static_cast<int> (c.tree[c.property]), 0);
    }

    d.distortion().setProperty (multibandDisplayNames().multibandSolo, true, nullptr);
    EXPECT_TRUE (v.soloButton->getToggleState()) << "tabs follow their property by themselves";
}

TEST (ZRKMultibandDisplay, PowerClicksPresetLoadsAndShowingRefreshTheWidget)
{
    DisplayOnServices d;
    DesktopWindow window (d.display, DisplayOnServices::width, DisplayOnServices::height);
    auto& widget = *d.display.widget;
    EXPECT_FALSE (widget.crossover1Handle->isVisible());

    d.click (window, *d.display.powerButton);
    EXPECT_TRUE (widget.multibandActive) << "a Power click shows the handles at once";
    EXPECT_TRUE (widget.crossover1Handle->isVisible());

    // A preset load changes the tree; the widget follows at PRESET_LOAD_FINISHED, not before.
    d.distortion().setProperty (multibandDisplayNames().multibandCrossover1, 500.0, nullptr);
    // Read after the write: had the widget followed the tree at once, the handle would already
    // have moved and the comparison below would fail. 500 must lie above the starting crossover
    // for the handle to move right.
    const auto before = widget.crossover1Handle->getX();
    d.services.bus.postMessage ("PRESET_LOAD_FINISHED");
    vrex::test::pumpMessagesFor (50);
    EXPECT_GT (widget.crossover1Handle->getX(), before);

    d.click (window, *d.display.powerButton);
    EXPECT_FALSE (widget.crossover1Handle->isVisible()) << "Power off hides the handles at once";

    // Settings changed while the display was hidden show as soon as it comes back.
    d.display.setVisible (false);
    d.distortion().setProperty (multibandDisplayNames().multibandActive, true, nullptr);
    // Power was switched off above, so false here means the hidden widget ignored the write;
    // becoming visible must then fetch it.
    EXPECT_FALSE (widget.multibandActive);
    d.display.setVisible (true);
    EXPECT_TRUE (widget.multibandActive);
    EXPECT_TRUE (widget.crossover1Handle->isVisible());
}
