/*
 * Clicks the matrix button with mouse events in a window and checks both sides of the result: the
 * button's own open flag and what it leaves in the shared matrix state and on the message bus. The
 * closing tests come from the other direction, changing the bus or the state and expecting the
 * button to follow. A last test reads the painted outline pixel by pixel.
 */
#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ui/KnobServices.h"
#include "tables/ZRKPalette.h"
#include "ui/modulation/ZRKModMatrixButton.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    /** The button as the engine view sets it up, in a window, with the matrix messages recorded. */
    struct ButtonInWindow
    {
        ButtonInWindow()
        {
            services.recorder.subscribe ("OPEN_MOD_MATRIX");
            button.vertical = false;
            button.customColour = true;
            button.outlineColour = ZRKPalette::get().grey6;
            // The first two flags leave the top corners square, the last two round the bottom
            // ones.
            button.corners = { false, false, true, true };
            button.setBounds (30, 40, 70, 20);
        }

        void click()
        {
            const auto at = button.getBounds().getCentre().toFloat();
            window.pressMouse (at);
            window.releaseMouse (at);
            pumpMessagesFor (20);
        }

        std::vector<juce::String> names() const
        {
            std::vector<juce::String> result;
            for (const auto& message : services.recorder.messages)
                result.push_back (message.name);
            return result;
        }

        // The order matters: the button is built with the address of the services and the window
        // with the button, and destruction runs in reverse.
        KnobServices services;
        ZRKModMatrixButton button { &services };
        DesktopWindow window { button, 200, 100 };
    };
}

TEST (ModMatrixButton, ClicksOpenAndCloseTheGlobalMatrixWithTheButtonAsAnchor)
{
    ButtonInWindow f;
    auto& state = f.services.modulation().getMatrixState();

    f.click();
    EXPECT_TRUE (f.button.isOpen());
    EXPECT_TRUE (state.isGlobalMatrixSelected());
    EXPECT_EQ (state.getSelectionBounds(), juce::Rectangle<float> (30.0f, 40.0f, 70.0f, 20.0f));
    // The outline runs along the middle of a one pixel line, so it lies half a pixel inside the
    // bounds: 30 + 0.5 on the left and 70 - 1 = 69 wide.
    EXPECT_EQ (state.getSelectionOutline().getBounds(), juce::Rectangle<float> (30.5f, 40.5f, 69.0f, 19.0f));
    EXPECT_EQ (f.names(), (std::vector<juce::String> { "OPEN_MOD_MATRIX" }));

    f.click();
    EXPECT_FALSE (f.button.isOpen());
    EXPECT_EQ (f.names(), (std::vector<juce::String> { "OPEN_MOD_MATRIX", "CLOSE_MOD_MATRIX" }));
}

TEST (ModMatrixButton, ForgetsItOpenedTheMatrixWhenItIsClosedOrTakenOverElsewhere)
{
    ButtonInWindow f;
    f.click();

    f.services.bus.postMessage ("CLOSE_MOD_MATRIX", {}, {}, {}, {});
    // The button hears of the close through the message loop, so the test waits for it instead of
    // checking at once.
    pumpMessagesUntil ([&] { return ! f.button.isOpen(); });
    EXPECT_FALSE (f.button.isOpen());
    f.click();   // opens again, not a second close
    EXPECT_TRUE (f.button.isOpen());
    EXPECT_EQ (f.names().back(), "OPEN_MOD_MATRIX");

    f.services.modulation().getMatrixState().setSelectedModulator (0, { 1.0f, 1.0f, 10.0f, 10.0f }, {});
    // No messages are pumped here: the button must give up its open state within the call that
    // selects another modulator.
    EXPECT_FALSE (f.button.isOpen());
}

TEST (ModMatrixButton, OutlineRoundsOnlyTheChosenCorners)
{
    ButtonInWindow f;
    // The picture is 70 by 20, so its last column is 69 and its last row 19.
    const auto image = snapshot (f.button);

    // Square top corners carry the outline into the corner pixel; rounded bottom corners leave it empty.
    EXPECT_GT (pixelAt (image, 0, 0).getAlpha(), 0);
    EXPECT_GT (pixelAt (image, 69, 0).getAlpha(), 0);
    EXPECT_EQ (pixelAt (image, 0, 19).getAlpha(), 0);
    EXPECT_EQ (pixelAt (image, 69, 19).getAlpha(), 0);
    EXPECT_EQ (pixelAt (image, 35, 19), ZRKPalette::get().grey6);

    juce::Image sheet (juce::Image::ARGB, 90, 40, true);
    juce::Graphics g (sheet);
    g.fillAll (ZRKPalette::get().grey8);
    g.drawImageAt (image, 10, 10);
    writePng (sheet, "ModMatrixButton");
}
