/*
 * Sends mouse presses, drags and clicks to a gear knob in a window and checks both the parameter's
 * value and the knob's position. The fixture owns the services and the window with the knob, and
 * its drag and click helpers produce the mouse events. Where host gestures matter, a recorder is
 * attached after the starting value is set, so it sees only what the mouse causes. Values are
 * compared on the normalised scale of 0 to 1, on which 185 pixels of vertical movement are the
 * full range.
 */
#include <gtest/gtest.h>

#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKKnobLook.h"

namespace
{
    using namespace vrex::test::ui;
    using vrex::test::Kind::cutoff;

    constexpr auto parameterKnobLeft = juce::ModifierKeys::leftButtonModifier;
    constexpr auto parameterKnobRight = juce::ModifierKeys::rightButtonModifier;
    constexpr auto parameterKnobShift = juce::ModifierKeys::shiftModifier;
    constexpr auto parameterKnobAlt = juce::ModifierKeys::altModifier;

    /** A gear knob on the cutoff parameter, in a window, with a host listening to the parameter. */
    struct KnobFixture
    {
        // Starts in the middle of the range, which leaves room to drag either way.
        KnobFixture() { parameter().setValueNotifyingHost (0.5f); }

        ZRKParameter& parameter() { return services.parameter (cutoff); }
        // The knob's value is in the units of the parameter's mapping; the proportion can be
        // compared with the normalised parameter value.
        float knobProportion() { return static_cast<float> (ui.container.getKnob().valueToProportionOfLength (ui.container.getKnob().getValue())); }

        /** Presses at the knob's centre, moves by (dx, dy) in steps, and releases unless told not to. */
        void drag (juce::Point<float> by, int modifiers = 0, bool release = true)
        {
            const auto start = ui.knobPoint (50.0f, 36.0f);
            ui.window.sendMouse (start, juce::ModifierKeys (parameterKnobLeft | modifiers));
            constexpr int steps = 10;

            // Each position is measured from the press and not from the step before, so the tenth
            // lands exactly on the full offset.
            for (int i = 1; i <= steps; ++i)
                ui.window.sendMouse (start + by * (static_cast<float> (i) / steps), juce::ModifierKeys (parameterKnobLeft | modifiers));

            // The modifier keys stay held while the button goes up. With release false the button
            // stays down, and the caller has to send the release.
            if (release)
                ui.window.sendMouse (start + by, juce::ModifierKeys (modifiers));
        }

        void click (int modifiers)
        {
            const auto at = ui.knobPoint (50.0f, 36.0f);
            ui.window.sendMouse (at, juce::ModifierKeys (parameterKnobLeft | modifiers));
            ui.window.sendMouse (at, juce::ModifierKeys (modifiers));
        }

        KnobServices services;
        ContainerInWindow ui { services, cutoff, ZRKKnobLook::gear };
    };
}

TEST (ZRKParameterKnob, DragsCoverTheRangeOver185PixelsRelativeToThePressAndOnlyVertically)
{
    struct Case
    {
        const char* name;
        float start;
        juce::Point<float> by;
        float expected;
    };

    // At 185 pixels for the whole range, 46.25 pixels are 0.25, and 0.8 plus a full range is held
    // at 1.
    const Case cases[] {
        { "full range up", 0.0f, { 0.0f, -185.0f }, 1.0f },
        { "a quarter up from the middle", 0.5f, { 0.0f, -46.25f }, 0.75f },
        { "full range down", 1.0f, { 0.0f, 185.0f }, 0.0f },
        { "past the end stops there", 0.8f, { 0.0f, -185.0f }, 1.0f },
        { "sideways does nothing", 0.5f, { 120.0f, 0.0f }, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KnobFixture f;
        f.parameter().setValueNotifyingHost (c.start);
        f.drag (c.by);
        EXPECT_NEAR (f.parameter().getValue(), c.expected, 0.01f);
        EXPECT_NEAR (f.knobProportion(), c.expected, 0.01f);
    }
}

TEST (ZRKParameterKnob, ShiftDragsFinely)
{
    // One window at a time: both would sit at the same place of the display.
    const auto stepOfDrag = [] (int modifiers)
    {
        KnobFixture f;
        f.drag ({ 0.0f, -40.0f }, modifiers);
        return f.parameter().getValue() - 0.5f;
    };

    const auto coarseStep = stepOfDrag (0);
    const auto fineStep = stepOfDrag (parameterKnobShift);
    // 40 of 185 pixels are about 0.216, so a start at 0.5 stays clear of the end of the range. The
    // fine step is only required to lie between 0 and the coarse one.
    EXPECT_NEAR (coarseStep, 40.0f / 185.0f, 0.01f);
    EXPECT_GT (fineStep, 0.0f);
    EXPECT_LT (fineStep, coarseStep);
}

TEST (ZRKParameterKnob, EveryDragIsExactlyOneHostGestureHoldingAllItsValues)
{
    KnobFixture f;
    HostRecorder host (f.parameter());
    f.drag ({ 0.0f, -60.0f });

    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    EXPECT_GT (host.values.size(), 1);
    EXPECT_TRUE (host.valuesInsideGesture);
    EXPECT_FALSE (host.inGesture);
}

TEST (ZRKParameterKnob, AltClickAndPlainDoubleClickSetTheMappingDefaultInsideAGesture)
{
    for (const auto doubleClick : { false, true })
    {
        SCOPED_TRACE (doubleClick ? "double click" : "alt click");
        KnobFixture f;
        f.parameter().setValueNotifyingHost (0.2f);
        HostRecorder host (f.parameter());

        if (doubleClick)
        {
            // Two clicks at the same point in quick succession, which JUCE counts as a
            // double-click.
            f.click (0);
            f.click (0);
        }
        else
        {
            f.click (parameterKnobAlt);
        }

        EXPECT_NEAR (f.parameter().getValue(), f.parameter().getDefaultValue(), 1.0e-4f);
        // Exactly one value may reach the host. The number of gestures is left open, as long as
        // each begin has its end.
        EXPECT_EQ (host.values.size(), 1);
        EXPECT_TRUE (host.valuesInsideGesture);
        EXPECT_EQ (host.begins, host.ends);
    }
}

TEST (ZRKParameterKnob, ShiftDoubleClickAndRightClickLeaveTheValueAndStartNoGesture)
{
    KnobFixture f;
    f.parameter().setValueNotifyingHost (0.2f);
    HostRecorder host (f.parameter());

    f.click (parameterKnobShift);
    f.click (parameterKnobShift);
    const auto at = f.ui.knobPoint (50.0f, 36.0f);
    f.ui.window.sendMouse (at, juce::ModifierKeys (parameterKnobRight));
    // With the left button, these 30 pixels up would add about 0.16.
    f.ui.window.sendMouse (at + juce::Point<float> (0.0f, -30.0f), juce::ModifierKeys (parameterKnobRight));
    f.ui.window.sendMouse (at, juce::ModifierKeys());
    // Closes any menu the right press has opened, so that it does not outlast the test.
    juce::PopupMenu::dismissAllActiveMenus();

    EXPECT_FLOAT_EQ (f.parameter().getValue(), 0.2f);
    EXPECT_TRUE (host.values.isEmpty());
    EXPECT_EQ (host.begins, host.ends);
}

TEST (ZRKParameterKnob, AHostChangeDuringADragIsIgnoredUntilTheDragEnds)
{
    KnobFixture f;
    // 37 of 185 pixels are 0.2, which takes the knob from 0.5 to 0.7. The final false keeps the
    // button down.
    f.drag ({ 0.0f, -37.0f }, 0, false);
    const auto whileDragging = f.knobProportion();
    EXPECT_NEAR (whileDragging, 0.7f, 0.01f);

    // No message pumping while the drag runs: the display's real pointer has no button down.
    f.parameter().setValueNotifyingHost (0.1f);
    EXPECT_FLOAT_EQ (f.knobProportion(), whileDragging);

    // Releases where the drag ended, so the release adds no movement; the knob then catches up
    // with the 0.1 set meanwhile.
    f.ui.window.sendMouse (f.ui.knobPoint (50.0f, 36.0f - 37.0f), juce::ModifierKeys());
    EXPECT_NEAR (f.knobProportion(), 0.1f, 1.0e-3f);
}

TEST (ZRKParameterKnob, FollowsHostChangesWhenNotDraggedAndTheNewMappingsRange)
{
    KnobFixture f;
    f.parameter().setValueNotifyingHost (0.3f);
    EXPECT_NEAR (f.knobProportion(), 0.3f, 1.0e-3f);

    const auto& mapping = f.parameter().getSelectedMapping();
    // The slider runs in the mapping's own units and not from 0 to 1, and so does its double-click
    // value.
    EXPECT_DOUBLE_EQ (f.ui.container.getKnob().getMinimum(), mapping.range.start);
    EXPECT_DOUBLE_EQ (f.ui.container.getKnob().getMaximum(), mapping.range.end);
    EXPECT_DOUBLE_EQ (f.ui.container.getKnob().getDoubleClickReturnValue(), mapping.defaultValue);
}

TEST (ZRKParameterKnob, ADisabledKnobDimsOnTopOfItsDisabledContainer)
{
    KnobFixture f;
    auto& knob = f.ui.container.getKnob();

    f.ui.container.setEnabled (false);
    // JUCE keeps a component's alpha in 8 bits, so 0.75 reads back as 191/255, about 0.749; hence
    // the tolerance.
    EXPECT_NEAR (f.ui.container.getAlpha(), 0.75f, 0.005f);
    EXPECT_NEAR (knob.getAlpha(), 0.75f, 0.005f) << "drawn at 0.75 x 0.75 of full opacity on screen";

    f.ui.container.setEnabled (true);
    EXPECT_EQ (knob.getAlpha(), 1.0f);
}
