/*
 * Sits under the product's main view, covers it with the issue popup and turns the onboarding
 * message into a started tour.
 */
#include "ui/shell/ZRKMainViewBase.h"

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "ui/shell/ZRKOnboardingViewBase.h"

namespace
{
    const juce::String beginOnboarding { "BEGIN_ONBOARDING" };
}

ZRKMainViewBase::ZRKMainViewBase (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface)
{
    // The issue popup decides by itself whether it opens shown (a queued issue asking for it).
    actionableIssueView = std::make_unique<ZRKActionableIssueView> (processorInterface);
    addChildComponent (*actionableIssueView);
    subscribe (beginOnboarding);
}

ZRKMainViewBase::~ZRKMainViewBase()
{
    actionableIssueView.reset();
}

void ZRKMainViewBase::handleMessage (const ZRKMessage& message)
{
    if (message.name == beginOnboarding)
        _beginOnboarding (message);

    // The base handler runs for every message, BEGIN_ONBOARDING included.
    ZRKComponent::handleMessage (message);
}

void ZRKMainViewBase::_beginOnboarding (const ZRKMessage& message)
{
    // The child is looked up when the message arrives, so a derived view may add it after this
    // constructor. A missing child, or one of another type, ends the request before any panel is
    // hidden.
    auto* onboarding = dynamic_cast<ZRKOnboardingViewBase*> (findChildWithID (onboardingViewId));

    if (onboarding == nullptr)
        return;

    hideAllFloatingPanels (owner);
    onboarding->beginOnboarding (message.value1.isVoid() ? 0 : static_cast<int> (message.value1));
}

void ZRKMainViewBase::resized()
{
    // An override of resized must call this one, or the popup is not fitted to the view.
    actionableIssueView->setBounds (getLocalBounds());
}

void ZRKMainViewBase::hideAllFloatingPanels (ZRKProcessorInterface* processorInterface)
{
    processorInterface->getMessageManager()->postMessage ("HIDE_ALL_FLOATING_PANELS");
}
