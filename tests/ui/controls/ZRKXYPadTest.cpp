/*
 * Checks how the XY pad turns presses, drags and wheel moves into parameter values and how
 * parameter changes move its handle. PadFixture sends the mouse through a real window, with the
 * pad on top of a press-counting backdrop, so a test can tell whether the pad took a press or let
 * it through. On the 200 x 100 pad with unit ranges a value pair (x, y) sits at pixel (200x, 100(1
 * - y)), which is where the expected positions come from. The circular mapping is tested by
 * calling its two conversion functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/ui/KnobServices.h"
#include "tables/ZRKParameterKind.h"
#include "ui/controls/ZRKXYPad.h"

namespace
{
    using namespace vrex::test::ui;

    /** Counts the presses that reach it through the pad. */
    struct Backdrop : public juce::Component
    {
        // JUCE gives a press to the component that is hit and does not pass it on to the parent,
        // so a count here means the pad declined the hit.
        void mouseDown (const juce::MouseEvent&) override { ++presses; }
        int presses = 0;
    };

    /** A 200 x 100 pad over a backdrop in a window, with unit ranges, bound to the two macros (0..1, default 0.5). */
    struct PadFixture
    {
        // The ranges are set before the parameters are bound, so the handle is placed with the
        // right scale from the start.
        PadFixture()
        {
            backdrop.setBounds (0, 0, 200, 100);
            pad.setBounds (0, 0, 200, 100);
            backdrop.addAndMakeVisible (pad);
            pad.xMin = pad.yMin = 0.0f;
            pad.xMax = pad.yMax = 1.0f;
            pad.setParameters (&x(), &y());
        }

        ZRKParameter& x() { return services.parameter (ZRKParameterKind::macro1); }
        ZRKParameter& y() { return services.parameter (ZRKParameterKind::macro2); }

        void click (juce::Point<float> point)
        {
            window.pressMouse (point);
            window.releaseMouse (point);
        }

        // The pointer is moved first so that the pad is under it. The wheel event then enters
        // through the window's native peer and takes the usual route to the component below the
        // pointer.
        void wheel (juce::Point<float> point, float deltaY)
        {
            juce::MouseWheelDetails details { 0.0f, deltaY, false, false, false };
            window.moveMouse (point);
            window.window.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, point, juce::Time::currentTimeMillis(), details);
        }

        juce::Point<float> handleCentre() const { return pad.handleBounds.getCentre(); }

        KnobServices services;
        Backdrop backdrop;
        ZRKXYPad pad { &services };
        DesktopWindow window { backdrop, 200, 100 };
    };
}

TEST (ZRKXYPad, APressAndReleaseInPlaceWritesNothingAndADragMovesRelativeToThePressInGestures)
{
    PadFixture f;
    HostRecorder hostX (f.x()), hostY (f.y());
    EXPECT_EQ (f.handleCentre(), juce::Point<float> (100.0f, 50.0f));

    f.click (f.handleCentre());
    EXPECT_TRUE (hostX.values.isEmpty());
    EXPECT_TRUE (hostY.values.isEmpty());

    // A press 3 pixels beside the handle's centre is still on it: the drag moves by the pointer's travel, not to it.
    const auto press = f.handleCentre() + juce::Point<float> (3.0f, 0.0f);
    f.window.pressMouse (press);
    // With the button still held, a second press event at another point acts as a drag.
    f.window.pressMouse (press + juce::Point<float> (50.0f, -20.0f));
    f.window.releaseMouse (press + juce::Point<float> (50.0f, -20.0f));
    // The travel counts, not the pointer's position: 50 / 200 adds 0.25 to x, and 20 pixels up out
    // of 100 adds 0.2 to y. Moving the handle to the pointer at x 153 would give 0.765 instead.
    EXPECT_NEAR (f.x().getValue(), 0.75f, 1.0e-5f);
    EXPECT_NEAR (f.y().getValue(), 0.7f, 1.0e-5f);
    EXPECT_EQ (f.handleCentre(), juce::Point<float> (150.0f, 30.0f));

    for (auto* host : { &hostX, &hostY })
    {
        EXPECT_EQ (host->values.size(), 1);
        EXPECT_TRUE (host->valuesInsideGesture) << "each value in its own gesture, with the host told";
        // One drag step writes one value per axis, so as many gestures must begin and end as there
        // are values.
        EXPECT_EQ (host->begins, host->values.size());
        EXPECT_EQ (host->ends, host->values.size());
    }
}

TEST (ZRKXYPad, APressBesideTheHandleJumpsThereUnlessJumpingIsOffThenItPassesThrough)
{
    PadFixture f;
    f.click ({ 150.0f, 25.0f });
    // The point (150, 25) is 150 / 200 across and 1 - 25 / 100 up, so both axes become 0.75.
    EXPECT_NEAR (f.x().getValue(), 0.75f, 1.0e-5f);
    EXPECT_NEAR (f.y().getValue(), 0.75f, 1.0e-5f);
    EXPECT_EQ (f.backdrop.presses, 0);

    f.pad.clickJumpsToPosition = false;
    f.click ({ 20.0f, 80.0f });
    // The handle is still at (150, 25), far from this press, so with jumping off the value stays.
    EXPECT_NEAR (f.x().getValue(), 0.75f, 1.0e-5f);
    EXPECT_EQ (f.backdrop.presses, 1) << "the press reaches the component below";

    // A wheel move makes the whole pad take the pointer.
    f.wheel (f.handleCentre(), 0.1f);
    EXPECT_TRUE (f.pad.wheelActive);
    f.click ({ 20.0f, 80.0f });
    // The same click as before no longer reaches the backdrop, so the count stays at 1.
    EXPECT_EQ (f.backdrop.presses, 1);
}

TEST (ZRKXYPad, DoubleClickResetsWheelMovesByHalfTheDeltaAndHostChangesMoveTheHandle)
{
    PadFixture f;
    f.x().setValueNotifyingHost (0.2f);
    f.y().setValueNotifyingHost (0.9f);
    EXPECT_EQ (f.handleCentre(), juce::Point<float> (40.0f, 10.0f)) << "the handle follows changes from elsewhere";

    f.click (f.handleCentre());
    // Two clicks at one point in quick succession count as a double click. The first one moves
    // nothing, so the handle is still under the second, and both axes return to their default of
    // 0.5.
    f.click (f.handleCentre());
    EXPECT_NEAR (f.x().getValue(), 0.5f, 1.0e-5f);
    EXPECT_NEAR (f.y().getValue(), 0.5f, 1.0e-5f);

    // Attached after the reset, so it records just the wheel move.
    HostRecorder hostY (f.y());
    f.wheel (f.handleCentre(), 0.2f);
    EXPECT_NEAR (f.y().getValue(), 0.6f, 1.0e-5f) << "y takes the wheel, by half its delta";
    EXPECT_TRUE (hostY.valuesInsideGesture);
    EXPECT_EQ (hostY.begins, 1);
}

TEST (ZRKXYPad, AnUnboundPadChangesNothingAndAYOnlyPadStaysOnTheCentreLine)
{
    PadFixture f;
    f.pad.setParameters (nullptr, nullptr);
    f.wheel ({ 100.0f, 50.0f }, 0.3f);
    EXPECT_FALSE (f.pad.wheelActive);
    f.click ({ 30.0f, 30.0f });
    // With neither axis bound the handle rests in the middle, and the click at (30, 30) does not
    // move it.
    EXPECT_EQ (f.handleCentre(), juce::Point<float> (100.0f, 50.0f));

    f.pad.setParameters (nullptr, &f.y());
    f.y().setValueNotifyingHost (0.25f);
    EXPECT_EQ (f.handleCentre(), juce::Point<float> (100.0f, 75.0f));
    f.window.pressMouse (f.handleCentre());
    f.window.pressMouse (f.handleCentre() + juce::Point<float> (60.0f, -10.0f));
    // By now the handle is at (100, 65), the same height as the last drag point (160, 65), so the
    // release cannot change y. The 10 pixels upward added 0.1 to 0.25.
    f.window.releaseMouse (f.handleCentre());
    EXPECT_EQ (f.handleCentre().x, 100.0f);
    EXPECT_NEAR (f.y().getValue(), 0.35f, 1.0e-5f);
}

TEST (ZRKXYPad, AStepperParameterSnapsTheHandleBetweenItsSteps)
{
    PadFixture f;
    auto& steps = f.services.parameter (ZRKParameterKind::stageCount); // 0..5 in steps of 1
    // Five steps over 200 pixels make each step 40 pixels wide.
    f.pad.xMax = 5.0f;
    f.pad.setParameters (&steps, nullptr);
    const auto start = f.handleCentre();
    EXPECT_EQ (start.x, 0.0f);

    f.window.pressMouse (start);
    f.window.pressMouse (start + juce::Point<float> (30.0f, 0.0f)); // 0.75 of a step
    EXPECT_EQ (steps.getPlainValue(), 1.0f);
    EXPECT_EQ (f.handleCentre().x, 40.0f) << "the handle shows the snapped value, not the pointer";
    // The travel is measured from the press: 50 pixels are 1.25 steps, which rounds to 1 again, so
    // the handle stays at 40.
    f.window.pressMouse (start + juce::Point<float> (50.0f, 0.0f));
    EXPECT_EQ (f.handleCentre().x, 40.0f);
    f.window.releaseMouse (start);
}

TEST (ZRKXYPad, TheCircularModeMapsTheSquareOntoTheDiscAndBack)
{
    PadFixture f;
    // A square pad makes the disc's radius half the side less 11 pixels, here 39.
    f.pad.setBounds (0, 0, 100, 100);
    const auto r = f.pad.radius;
    EXPECT_EQ (r, 50.0f - 11.0f);

    // The corners of the square sit on the rim at 45 degrees.
    const auto corner = f.pad.normalisedToCirclePoint (1.0f, 1.0f);
    // This puts the corner at about (77.6, 22.4); y is subtracted because pixels grow downward
    // while values grow upward.
    EXPECT_NEAR (corner.x, 50.0f + r * std::sqrt (0.5f), 1.0e-3f);
    EXPECT_NEAR (corner.y, 50.0f - r * std::sqrt (0.5f), 1.0e-3f);

    const auto [u, v] = f.pad.circlePointToNormalised (corner.x, corner.y);
    EXPECT_NEAR (u, 1.0f, 1.0e-4f);
    EXPECT_NEAR (v, 1.0f, 1.0e-4f);

    // A point beyond the rim is pulled onto it first.
    const auto [farU, farV] = f.pad.circlePointToNormalised (50.0f + 3.0f * r, 50.0f);
    // The point lies at three radii, x 167, straight to the right of the centre. Pulled onto the
    // rim it becomes full x and a middle y.
    EXPECT_NEAR (farU, 1.0f, 1.0e-4f);
    EXPECT_NEAR (farV, 0.5f, 1.0e-4f);

    const auto [midU, midV] = f.pad.circlePointToNormalised (50.0f, 50.0f);
    EXPECT_NEAR (midU, 0.5f, 1.0e-6f);
    EXPECT_NEAR (midV, 0.5f, 1.0e-6f);
}

TEST (ZRKXYPad, TheLabelShowsWhileHoveringTheHandleAndNotWithWidthZero)
{
    PadFixture f;
    // Takes a new snapshot each time it is called, so the same pixel can be compared before,
    // during and after the change.
    const auto labelPixel = [&f] { return snapshot (f.pad).getPixelAt (195, 20); };
    EXPECT_EQ (labelPixel().getAlpha(), 0);

    f.window.moveMouse (f.handleCentre());
    EXPECT_EQ (labelPixel(), juce::Colour (0xffe4e4eb)) << "the tab at the right edge, 12 pixels down";
    writePng (snapshot (f.pad), "xy-pad-hovered");

    // The pointer is still on the handle, so it is the zero width alone that removes the label.
    f.pad.valueLabelWidth = 0.0f;
    EXPECT_EQ (labelPixel().getAlpha(), 0);
}
