#pragma once

#include <memory>

#include "ui/foundation/ZRKFloatingPanelBase.h"
#include "ui/shell/ZRKWalkthroughFlow.h"

/**
    The host of the product's guided tour: a floating panel over the whole main view that owns
    the walkthrough, switches tooltips off while a tour runs, and when the user's first tour
    ends switches them back on, reports where the tour was begun and records it as completed.
    The product supplies the steps and their names. Message thread only.
*/
class ZRKOnboardingViewBase : public ZRKFloatingPanelBase
{
public:
    static inline const juce::Identifier onboardingCompletedId { "ONBOARDING_FLOW_COMPLETED" };

    /** The usage event sent when a first tour ends. */
    static inline const juce::String exitEventName { "v3_onboarding_exited" };

    /** The logo may be null (no logo on logo cards). */
    ZRKOnboardingViewBase (ZRKProcessorInterface* processorInterface, int finalStep, const char* logoSvg, int logoSize);
    ~ZRKOnboardingViewBase() override;

    /** Starts the tour at the step (a step that exists). */
    virtual void beginOnboarding (int step);

    /** Fills the flow with the product's steps. */
    virtual void createSteps() = 0;

    /** The analytics name of the flow's entry step; empty for numbers without one. */
    virtual juce::String getStepName() = 0;

    /** The view draws nothing itself: its walkthrough does. */
    void paint (juce::Graphics& g) override;
    void resized() override;

    ZRKWalkthroughFlow& getFlow() noexcept { return *flow; }

    /** True while the running tour counts as the user's first. */
    bool isFirstRun() const noexcept { return firstRun; }

private:
    void _finished();

    std::unique_ptr<ZRKWalkthroughFlow> flow;
    bool firstRun = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKOnboardingViewBase)
};
