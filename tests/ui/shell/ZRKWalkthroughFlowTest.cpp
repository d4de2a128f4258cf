/*
 * Exercises the step-by-step overlay that darkens the editor, leaves a hole over a highlighted
 * control and explains it in a bubble. FlowOnScreen puts the flow on top of a control that counts
 * presses, so a test can tell whether a click went through the hole or was swallowed. Steps are
 * looked up by number, and adding one under a used number replaces it. The tests therefore
 * overwrite step 0 and call goToStep (0) again to apply the change.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "ui/shell/ZRKWalkthroughFlow.h"

namespace
{
    using namespace vrex::test::ui;
    using Step = ZRKWalkthroughFlow::Step;

    constexpr int flowWidth = 1100, flowHeight = 720;

    /** A control under the flow that counts the presses reaching it. */
    struct PressCounter : public juce::Component
    {
        // Counts only presses that the flow above lets through, and paints nothing, so it cannot
        // disturb the pixel checks.
        void mouseDown (const juce::MouseEvent&) override { ++presses; }
        int presses = 0;
    };

    // Builds a step with a primary button that leads to the given number. The caller may pass a
    // number without a step, which makes the button finish the flow.
    Step pointingAt (juce::Rectangle<float> area, int next)
    {
        Step step;
        step.title = "Step";
        step.body = "Some text that explains the control.";
        step.showPrimaryButton = true;
        step.nextStep = next;
        step.highlight = { area.getX(), area.getY(), area.getWidth(), area.getHeight(), 8.0f };
        return step;
    }

    /** A flow over a control at (100, 100, 200, 100), on a window of its own. */
    struct FlowOnScreen
    {
        FlowOnScreen()
        {
            content.setBounds (0, 0, flowWidth, flowHeight);
            content.addAndMakeVisible (control);
            control.setBounds (100, 100, 200, 100);
            // The flow is added after the control and so lies above it. In the other order the
            // control would get its clicks without asking the flow.
            content.addAndMakeVisible (flow);
            flow.setBounds (content.getLocalBounds());
            flow.finalStep = 3;
            flow.onFinished = [this] { ++finishes; };

            // Steps 0 to 3 each lead to the next. Step 3 points to 4, which is not added, so its
            // primary button ends the flow.
            for (int n = 0; n <= 3; ++n)
                flow.addStep (pointingAt ({ 100.0f, 100.0f, 200.0f, 100.0f }, n + 1), n);
        }

        void click (juce::Point<float> at)
        {
            window.pressMouse (at);
            window.releaseMouse (at);
        }

        void click (juce::Component& child)
        {
            // The flow covers the content from (0, 0), so the bounds of its children are also
            // window coordinates.
            click (child.getBounds().getCentre().toFloat());
        }

        EditorServices services;
        juce::Component content;
        PressCounter control;
        ZRKWalkthroughFlow flow { &services };
        DesktopWindow window { content, flowWidth, flowHeight };
        int finishes = 0;
    };
}

TEST (ZRKWalkthroughFlow, CloseJumpsToTheFinalStepAndAMissingNextStepFinishesOnce)
{
    FlowOnScreen f;
    f.flow.goToStep (1);
    ASSERT_TRUE (f.flow.closeButton.isVisible());

    f.click (f.flow.closeButton);
    EXPECT_EQ (f.flow.activeStep, 3);
    EXPECT_EQ (f.finishes, 0);
    EXPECT_TRUE (f.flow.isVisible());

    f.click (f.flow.primaryButton);
    EXPECT_EQ (f.finishes, 1) << "step 4 does not exist";
    EXPECT_FALSE (f.flow.isVisible());

    // Finishing has hidden the flow, so it is shown again before it can take another click.
    f.flow.setVisible (true);
    f.flow.goToStep (3);
    f.click (f.flow.closeButton);
    EXPECT_EQ (f.finishes, 2) << "closing at the final step finishes";

    f.flow.goToStep (-1);
    EXPECT_EQ (f.flow.activeStep, 3) << "negative numbers are ignored";
}

TEST (ZRKWalkthroughFlow, ClicksPassThroughTheHoleExceptWhereBlocked)
{
    FlowOnScreen f;
    auto step = pointingAt ({ 100.0f, 100.0f, 200.0f, 100.0f }, 1);
    // The hole spans x = 100 to 300 and the blocked part its right quarter from 250. A press at
    // 150 therefore reaches the control, while one at 270 is inside the hole but still stopped.
    step.blockedArea = { 250.0f, 100.0f, 50.0f, 100.0f };
    f.flow.addStep (step, 0);
    f.flow.goToStep (0);

    f.click ({ 150.0f, 150.0f });
    EXPECT_EQ (f.control.presses, 1) << "inside the hole";

    f.click ({ 270.0f, 150.0f });
    EXPECT_EQ (f.control.presses, 1) << "inside the blocked area";

    f.click ({ 600.0f, 600.0f });
    EXPECT_EQ (f.control.presses, 1) << "outside the hole";

    // An empty highlight leaves no hole, so the point that let a press through before now stops
    // it. The bubble has nothing to sit beside and goes to the middle of the flow, (1100 / 2, 720
    // / 2).
    step.dimOnly = true;
    step.highlight = {};
    f.flow.addStep (step, 0);
    f.flow.goToStep (0);
    f.click ({ 150.0f, 150.0f });
    EXPECT_EQ (f.control.presses, 1) << "a step without a highlight swallows everything";
    EXPECT_TRUE (f.flow.getCutOutPath().isEmpty());
    EXPECT_EQ (f.flow.getBubble().getCentre().roundToInt(), juce::Point<int> (550, 360)) << "and centres its bubble";
}

TEST (ZRKWalkthroughFlow, BubblesArePlacedBesideTheirHighlightAndKeptOnScreen)
{
    FlowOnScreen f;

    struct Case
    {
        int placement;
        juce::Rectangle<float> highlight;
        // A y of -1 means that the bubble is centred vertically on its highlight, so its centre is
        // compared instead of its top and the expected value does not depend on the bubble's
        // height.
        juce::Point<float> bubbleTopLeftOrMinusOne;
        juce::Point<float> connectorEnd;
    };

    const auto width = 340.0f;

    // Bubbles keep 60 px from the highlight. Below, the highlight ends at 150, so the bubble
    // starts at 210. To the right it starts at 200 + 60 = 260, and to the left at 800 - 60 - 340 =
    // 400. Above, its lower edge would be at 30 - 60 = -30, off the screen, so the bubble is held
    // at y = 16.
    for (const auto& c : { Case { ZRKWalkthroughFlow::below, { 400, 100, 200, 50 }, { 500 - width / 2, 210 }, { 500, 210 } },
                           Case { ZRKWalkthroughFlow::rightOf, { 100, 300, 100, 100 }, { 260, -1 }, { 200, 350 } },
                           Case { ZRKWalkthroughFlow::leftOf, { 800, 300, 100, 100 }, { 800 - 60 - width, -1 }, { 800, 350 } },
                           Case { ZRKWalkthroughFlow::above, { 400, 30, 200, 50 }, { 500 - width / 2, 16 }, { 500, -30 } } })
    {
        auto step = pointingAt (c.highlight, 1);
        step.placement = c.placement;
        f.flow.addStep (step, 0);
        f.flow.goToStep (0);
        const auto bubble = f.flow.getBubble();
        EXPECT_FLOAT_EQ (bubble.getX(), c.bubbleTopLeftOrMinusOne.x) << c.placement;

        if (c.bubbleTopLeftOrMinusOne.y >= 0.0f)
            EXPECT_FLOAT_EQ (bubble.getY(), c.bubbleTopLeftOrMinusOne.y) << c.placement;
        else
            EXPECT_FLOAT_EQ (bubble.getCentreY(), c.highlight.getCentreY()) << c.placement;

        // In the last case the connector still ends at y = -30 although the bubble was moved to
        // 16. The small margin is needed because contains leaves out the right and bottom edges
        // and the values are floats.
        const auto bounds = f.flow.getOutlinePath().getBounds();
        EXPECT_TRUE (bounds.expanded (0.01f).contains (c.connectorEnd)) << "the connector keeps its computed end: " << c.placement;
    }
}

TEST (ZRKWalkthroughFlow, TwoButtonsShareTheBottomRowAndTheCardDrawsWhereItIsPlaced)
{
    FlowOnScreen f;
    auto step = pointingAt ({ 100.0f, 100.0f, 200.0f, 100.0f }, 1);
    step.showSecondaryButton = true;
    step.secondaryButtonText = "Skip";
    step.placement = ZRKWalkthroughFlow::below;
    int primaryCalls = 0;
    step.onPrimaryButton = [&] { ++primaryCalls; };
    f.flow.addStep (step, 0);
    f.flow.goToStep (0);

    const auto bubble = f.flow.getBubble();
    // The row splits the 340 px bubble into two buttons with a 2 px gap: 169 + 2 + 169 = 340.
    EXPECT_EQ (f.flow.primaryButton.getBounds(), juce::Rectangle<int> ((int) bubble.getX(), (int) bubble.getBottom() - 40, 169, 40))
        << "whole pixels are cut off, not rounded";
    EXPECT_EQ (f.flow.secondaryButton.getX(), f.flow.primaryButton.getRight() + 2);
    EXPECT_EQ (f.flow.secondaryButton.getWidth(), 169);
    EXPECT_EQ (f.flow.secondaryButton.getButtonText(), "Skip");

    const auto picture = snapshot (f.content);
    writePng (picture, "WalkthroughStep");
    // (700, 650) is away from both the hole and the bubble, while (150, 150) lies inside the
    // highlight. Neither the content nor the control paints anything, so the alpha values come
    // from the flow alone.
    const auto dimmed = pixelAt (picture, 700, 650);
    const auto hole = pixelAt (picture, 150, 150);
    EXPECT_GT (dimmed.getAlpha(), 100) << "everything else is darkened";
    EXPECT_EQ (hole.getAlpha(), 0) << "the hole is not";

    // The step's own callback runs in addition to the move to the next step, not instead of it.
    f.click (f.flow.primaryButton);
    EXPECT_EQ (primaryCalls, 1);
    EXPECT_EQ (f.flow.activeStep, 1);
}
