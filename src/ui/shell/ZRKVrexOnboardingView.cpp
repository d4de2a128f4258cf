/*
 * Fills the walkthrough flow with a chain of steps numbered 0 to 8, linked through nextStep. The
 * welcome and closing cards are written out in createSteps, while the cards between them come from
 * a table, so their wording and position are changed there. The highlight rectangles are fixed
 * coordinates that match the controls only while the play view is showing, which is why
 * beginOnboarding asks for that view first.
 */
#include "ui/shell/ZRKVrexOnboardingView.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"

namespace
{
    using Step = ZRKWalkthroughFlow::Step;
    using Area = ZRKWalkthroughFlow::HighlightArea;

    /** One card that points at a group of controls. */
    struct PointingCard
    {
        const char* title;
        const char* body;
        int width;
        // In the flow's coordinates: x, y, width, height and corner size.
        Area highlight;
        int placement;
    };

    // The order here is the order of the tour. A card added or removed also changes the "n/7"
    // titles, stepNames and finalStepNumber, which must stay one above the number of cards.
    const PointingCard pointingCards[] {
        { "Positive Polarity 1/7",
          "Vrex's multi-polar engine processes the positive and negative halves of your waveform independently.\n\n"
          "Choose the distortion for the positive half here.",
          400, { 64.0f, 271.0f, 190.0f, 186.0f, 8.0f }, ZRKWalkthroughFlow::rightOf },
        { "Negative Polarity 2/7", "Choose a different distortion for the negative half here.",
          300, { 846.0f, 271.0f, 190.0f, 186.0f, 8.0f }, ZRKWalkthroughFlow::leftOf },
        { "Multi-polar controls 3/7", "Use the multi-polar controls to adjust how the two distortions are combined and stacked.",
          360, { 392.0f, 54.0f, 316.0f, 106.0f, 8.0f }, ZRKWalkthroughFlow::below },
        { "Drive 4/7", "Drive adds gain before the distortion stages for more aggressive tones.",
          320, { 270.0f, 54.0f, 118.0f, 106.0f, 4.0f }, ZRKWalkthroughFlow::below },
        { "Multi-band 5/7", "Access to multi-band mode here to process frequency ranges separately.",
          320, { 502.0f, 504.0f, 97.0f, 24.0f, 8.0f }, ZRKWalkthroughFlow::above },
        { "Macros 6/7", "Every preset comes with two powerful macros for immediate control over the sound.",
          320, { 302.0f, 522.0f, 496.0f, 188.0f, 4.0f }, ZRKWalkthroughFlow::above },
        { "Advanced View 7/7", "Access filters, feedback, and modulation in the advanced view.",
          300, { 491.0f, 685.0f, 118.0f, 25.0f, 4.0f }, ZRKWalkthroughFlow::above },
    };

    // Indexed by step number; 8 is the closing card and 9 the number its button leads to, so both
    // read "Completed".
    const juce::StringArray stepNames { "Welcome", "1 - Positive Polarity", "2 - Negative Polarity", "3 - Multipolar Controls",
                                        "4 - Drive", "5 - Multiband", "6 - Macros", "7 - Advanced View", "Completed", "Completed" };
}

void ZRKVrexOnboardingView::beginOnboarding (int step)
{
    owner->getMessageManager()->postMessage ("SHOW_BASIC_VIEW");
    ZRKOnboardingViewBase::beginOnboarding (step);
}

void ZRKVrexOnboardingView::createSteps()
{
    auto& walkthrough = getFlow();

    Step welcome;
    welcome.title = "Welcome to";
    welcome.body = "A new type of distortion is here.\n\nTake a quick tour to learn how Vrex's engine works so you can get the most out of it.";
    welcome.primaryButtonText = "Start tour";
    welcome.showPrimaryButton = true;
    welcome.showCloseButton = false;
    welcome.nextStep = 1;
    welcome.layout = ZRKWalkthroughFlow::logoLayout;
    welcome.dimOnly = true;
    welcome.width = 340;
    walkthrough.addStep (welcome, 0);

    int number = 1;

    // Cards take numbers 1 to 7, each pointing to the next, so the seventh leads to 8, the closing
    // card. With an eighth card, the closing step would overwrite it.
    for (const auto& card : pointingCards)
    {
        Step step;
        step.title = card.title;
        step.body = card.body;
        step.showPrimaryButton = true;
        step.nextStep = number + 1;
        step.width = card.width;
        step.highlight = card.highlight;
        step.placement = card.placement;
        walkthrough.addStep (step, number++);
    }

    Step closing;
    closing.title = "Walkthrough complete";
    closing.body = "You're all set!\n\nOur in-app tooltips are always available if you want to learn more.";
    closing.primaryButtonText = "Start creating";
    closing.showPrimaryButton = true;
    closing.showCloseButton = false;
    // No step is stored under 9, so pressing the button there ends the flow.
    closing.nextStep = finalStepNumber + 1;
    closing.width = 340;
    closing.highlight = { 267.0f, 3.0f, 30.0f, 30.0f, 8.0f };
    // A gap of zero centres the card and draws no connecting line, while the highlight is still
    // cut out and outlined.
    closing.highlightGap = 0.0f;
    walkthrough.addStep (closing, finalStepNumber);
}

juce::String ZRKVrexOnboardingView::getStepName()
{
    // Uses entryStep rather than activeStep; a StringArray gives an empty string for an index
    // outside the list.
    return stepNames[getFlow().entryStep];
}
