/*
 * Renders an overlay panel off screen and checks its pixels, its outline and its reaction to bus
 * messages. A small subclass supplies the panel rectangle, which the base class turns into an
 * outline and paints over a dimmed backdrop. The tests set that rectangle before the bounds,
 * because the outline is checked right after the size is set, and they take a snapshot before they
 * expect the shadow cache to be valid.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "ui/foundation/ZRKFloatingPanelBase.h"

namespace
{
    using namespace vrex::test::ui;

    /** A panel that shows a rectangle a test chooses, or none. */
    struct TestPanel : public ZRKFloatingPanelBase
    {
        using ZRKFloatingPanelBase::ZRKFloatingPanelBase;

        juce::Rectangle<int> getPanelBounds() override { return panel; }
        void paint (juce::Graphics& g) override { paintBackdrop (g); }

        juce::Rectangle<int> panel;
    };

    void expectColourNear (juce::Colour actual, juce::Colour expected)
    {
        // Half-transparent pixels lose some colour precision when they are stored premultiplied,
        // so a channel may be off by up to 2.
        EXPECT_NEAR (actual.getAlpha(), expected.getAlpha(), 2) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getRed(), expected.getRed(), 2) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 2) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 2) << actual.toDisplayString (true);
    }

    const juce::Colour dimming (0x801c1f24);
}

TEST (ZRKFloatingPanelBase, DimsEverythingAndDrawsAShadowedPanelOnlyWhenItHasOne)
{
    EditorServices services;
    TestPanel empty (&services);
    empty.setBounds (0, 0, 200, 150);
    const auto emptyPicture = snapshot (empty);
    expectColourNear (emptyPicture.getPixelAt (100, 75), dimming);
    expectColourNear (emptyPicture.getPixelAt (2, 2), dimming);

    TestPanel shown (&services);
    shown.panel = { 40, 30, 120, 80 };
    shown.setBounds (0, 0, 200, 150);
    EXPECT_EQ (shown.outline.getBounds(), shown.panel.toFloat());

    const auto picture = snapshot (shown);
    writePng (picture, "floating-panel");
    EXPECT_EQ (picture.getPixelAt (100, 70).getAlpha(), 255) << "the panel body is opaque";
    expectColourNear (picture.getPixelAt (2, 2), dimming);
    // The panel covers y 30 to 110, so y 116 lies 6 pixels below it and is darker than the plain
    // dimming by the shadow's share.
    EXPECT_GT (picture.getPixelAt (100, 116).getAlpha(), dimming.getAlpha()) << "the shadow falls below the panel";

    // A new size rebuilds the outline and renders the shadow again.
    shown.panel = { 20, 20, 180, 120 };
    shown.setBounds (0, 0, 220, 160);
    EXPECT_EQ (shown.outline.getBounds(), shown.panel.toFloat());
    // The resize drops the cached shadow, and the snapshot below fills it again.
    EXPECT_FALSE (shown.painter.cacheValid);
    snapshot (shown);
    EXPECT_TRUE (shown.painter.cacheValid);
}

TEST (ZRKFloatingPanelBase, HideAllFloatingPanelsHidesEveryPanelAndOtherMessagesDoNot)
{
    EditorServices services;
    TestPanel first (&services), second (&services);
    // Components start out invisible, so both are shown first; otherwise the last two checks would
    // pass without any message.
    first.setVisible (true);
    second.setVisible (true);

    services.bus.postMessage ("SOME_OTHER_MESSAGE");
    EXPECT_TRUE (first.isVisible());
    EXPECT_TRUE (second.isVisible());

    services.bus.postMessage ("HIDE_ALL_FLOATING_PANELS");
    EXPECT_FALSE (first.isVisible());
    EXPECT_FALSE (second.isVisible());
}
