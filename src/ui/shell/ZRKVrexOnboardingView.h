#pragma once

#include "ui/shell/ZRKOnboardingViewBase.h"

/**
    The product's tour over the play view: a welcome card, seven cards on the groups of
    controls and a closing card. Switches to the play view before the tour begins. Message
    thread only.
*/
class ZRKVrexOnboardingView : public ZRKOnboardingViewBase
{
public:
    /** The number of the closing card. */
    static constexpr int finalStepNumber = 8;

    using ZRKOnboardingViewBase::ZRKOnboardingViewBase;

    /** Shows the play view (every card is placed for it), then begins the tour. */
    void beginOnboarding (int step) override;

    void createSteps() override;
    juce::String getStepName() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKVrexOnboardingView)
};
