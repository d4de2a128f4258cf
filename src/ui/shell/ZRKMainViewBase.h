#pragma once

#include <memory>

#include "ui/foundation/ZRKComponent.h"
#include "ui/shell/ZRKActionableIssueView.h"

/**
    The base of the product's main view, the one child of the editor window: laid out at the
    design size and scaled as a whole by the editor. The floating panels that cover the whole
    view hide themselves when it asks them to. It owns the issue popup, which covers the whole
    view, and starts the tour of its child "OnboardingView" on BEGIN_ONBOARDING (at the step of
    the first value, 0 without one) after hiding every floating panel. A derived view sets its
    own handler for its other messages. Message thread only.
*/
class ZRKMainViewBase : public ZRKComponent
{
public:
    /** The component id by which the base finds the onboarding view among its children. */
    static inline const juce::String onboardingViewId { "OnboardingView" };

    explicit ZRKMainViewBase (ZRKProcessorInterface* processorInterface);
    ~ZRKMainViewBase() override;

    /** Handles BEGIN_ONBOARDING, then hands every message to the derived view's handler. */
    void handleMessage (const ZRKMessage& message) override;

    /** The issue popup gets the whole view. */
    void resized() override;

    ZRKActionableIssueView& getActionableIssueView() noexcept { return *actionableIssueView; }

    /** Asks every floating panel of the instance to hide (HIDE_ALL_FLOATING_PANELS, four void values). */
    static void hideAllFloatingPanels (ZRKProcessorInterface* processorInterface);

private:
    void _beginOnboarding (const ZRKMessage& message);

    std::unique_ptr<ZRKActionableIssueView> actionableIssueView;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKMainViewBase)
};
