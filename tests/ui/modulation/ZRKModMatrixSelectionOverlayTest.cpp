/*
 * Checks the overlay that places the matrix panel and draws a connector to the control that
 * selected it. The fixture puts a plain component as the panel beneath the overlay in a window;
 * the tests write a selection into the shared matrix state and read back the layout, the stroke or
 * the recorded messages. Time comes from a manual clock, so the easing is checked at exact
 * moments, and clicks are sent to the window rather than to the overlay.
 */
#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ui/KnobServices.h"
#include "support/ui/ManualDisplayClock.h"
#include "tables/ZRKPalette.h"
#include "ui/modulation/ZRKModMatrixSelectionOverlay.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    /** The overlay over a 1200 x 800 view with a stand-in panel, in a window. */
    struct OverlayInWindow
    {
        OverlayInWindow()
        {
            services.recorder.subscribe ("CLOSE_MOD_MATRIX");
            overlay.highlight.useDisplayClock (clock);
            overlay.panel = &panel;
            overlay.setPanelVisibleRows = [this] (int rows) { visibleRows = rows; };
            view.addAndMakeVisible (panel);
            view.addAndMakeVisible (overlay);
            view.setSize (1200, 800);
            overlay.setBounds (view.getLocalBounds());
        }

        /** Selects the whole matrix from a button-like anchor with a drawn outline. */
        void openGlobalMatrix()
        {
            const juce::Rectangle<float> anchor (515.0f, 573.0f, 70.0f, 20.0f);
            juce::Path outline;
            outline.addRoundedRectangle (anchor.reduced (0.5f), 4.0f);
            services.modulation().getMatrixState().setGlobalMatrixSelected (anchor, outline);
        }

        int closeMessages() const
        {
            return static_cast<int> (std::count_if (services.recorder.messages.begin(), services.recorder.messages.end(),
                                                    [] (const ZRKMessage& m) { return m.name == "CLOSE_MOD_MATRIX"; }));
        }

        // currentModifiers is static in JUCE, so it is cleared after the release to keep a
        // Ctrl-click from leaving Ctrl held for the next one.
        void click (juce::Point<float> at, juce::ModifierKeys keys = {})
        {
            window.sendMouse (at, keys.withFlags (juce::ModifierKeys::leftButtonModifier));
            window.sendMouse (at, keys);
            juce::ModifierKeys::currentModifiers = {};
            pumpMessagesFor (20);
        }

        // The overlay is given the addresses of services and panel, so both are declared before it
        // and outlive it.
        KnobServices services;
        ManualDisplayClock clock;
        juce::Component view, panel;
        ZRKModMatrixSelectionOverlay overlay { &services };
        int visibleRows = 0;
        DesktopWindow window { view, 1200, 800 };
    };
}

TEST (ModMatrixSelectionOverlay, PlacesThePanelForTheGlobalMatrixAndDrawsTheConnectorToItsButton)
{
    OverlayInWindow f;
    f.openGlobalMatrix();

    EXPECT_EQ (f.overlay.layout.panel, juce::Rectangle<int> (199, 95, 803, 362));
    // The component is 20 pixels larger than the laid-out panel on every side: 199 - 20 = 179 and
    // 803 + 40 = 843.
    EXPECT_EQ (f.panel.getBounds(), juce::Rectangle<int> (179, 75, 843, 402));
    EXPECT_EQ (f.visibleRows, 6);
    EXPECT_EQ (f.overlay.layout.colour, ZRKPalette::get().purple2);

    // A vertical line from the panel's bottom down to the button, then the button's outline.
    const auto connector = f.overlay.layout.connector.getBounds();
    // The top is the panel's bottom edge, 95 + 362 = 457. The outline is the anchor shrunk by 0.5,
    // so the bottom is 573 + 20 - 0.5 = 592.5.
    EXPECT_FLOAT_EQ (connector.getY(), 457.0f);
    EXPECT_FLOAT_EQ (connector.getBottom(), 592.5f);
    EXPECT_FLOAT_EQ (connector.getCentreX(), 550.0f);

    const auto image = snapshot (f.view);
    EXPECT_EQ (pixelAt (image, 550, 500), ZRKPalette::get().purple2);   // the connector, 2 px at the start of the ease
    writePng (image, "ModMatrixSelectionOverlay");
}

TEST (ModMatrixSelectionOverlay, ConnectorThinsFromTwoToOnePixelAfterASelectionChange)
{
    OverlayInWindow f;
    // Set before the selection, so the ease starts at 100 ms.
    f.clock.nowMs = 100.0;
    f.openGlobalMatrix();
    EXPECT_FLOAT_EQ (f.overlay.highlight.stroke.getStrokeThickness(), 2.0f);

    f.clock.nowMs = 850.0;
    f.clock.refresh();
    // 750 of 1500 ms have passed, yet three quarters of the thinning is done; a linear ease would
    // still be at 1.5.
    EXPECT_FLOAT_EQ (f.overlay.highlight.stroke.getStrokeThickness(), 1.25f);

    f.clock.nowMs = 1600.0;
    f.clock.refresh();
    EXPECT_FLOAT_EQ (f.overlay.highlight.stroke.getStrokeThickness(), 1.0f);
}

TEST (ModMatrixSelectionOverlay, AClickOutsideThePanelAndAnchorClosesTheMatrixUnlessCtrlIsHeld)
{
    OverlayInWindow f;
    f.openGlobalMatrix();

    f.click ({ 600.0f, 200.0f });   // inside the panel
    f.click ({ 530.0f, 580.0f });   // on the anchor
    f.click ({ 60.0f, 700.0f }, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (f.closeMessages(), 0);

    f.overlay.passThroughRectangles.add ({ 0, 0, 50, 50 });
    f.click ({ 20.0f, 20.0f });
    EXPECT_EQ (f.closeMessages(), 0);

    // The same point as the Ctrl-click, so the missing modifier alone makes the difference.
    f.click ({ 60.0f, 700.0f });
    EXPECT_EQ (f.closeMessages(), 1);
}
