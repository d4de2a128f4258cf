/*
 * Hosts the walkthrough and wraps it with what a tour changes outside itself: tooltips, modulation
 * highlights and the stored completion flag. beginOnboarding notes whether this is a first run and
 * shows the flow, and the flow's onFinished leads to _finished, which relies on that note. The
 * steps must exist before a tour begins, and they are created by the first resized.
 */
#include "ui/shell/ZRKOnboardingViewBase.h"

#include <nlohmann/json.hpp>

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "ui/shell/ZRKTopBarTooltipButton.h"

ZRKOnboardingViewBase::ZRKOnboardingViewBase (ZRKProcessorInterface* processorInterface, int finalStep, const char* logoSvg, int logoSize)
    : ZRKFloatingPanelBase (processorInterface)
{
    setComponentID ("OnboardingView");
    // Clicks on the view's own area fall through to what lies beneath, while its children still
    // receive theirs.
    setInterceptsMouseClicks (false, true);

    // Writes only a missing flag, so an earlier completion survives.
    owner->getGlobalInfo()->setPropertyIfMissing (onboardingCompletedId, false);

    flow = std::make_unique<ZRKWalkthroughFlow> (processorInterface);
    flow->finalStep = finalStep;

    if (logoSvg != nullptr)
        flow->logo = ZRKSvgIcon (logoSvg, (size_t) logoSize);

    flow->onFinished = [this] { _finished(); };
    addAndMakeVisible (*flow);
}

ZRKOnboardingViewBase::~ZRKOnboardingViewBase() = default;

void ZRKOnboardingViewBase::paint (juce::Graphics&)
{
}

void ZRKOnboardingViewBase::beginOnboarding (int step)
{
    auto* settings = owner->getGlobalInfo();
    // Read at the start and kept, because _finished needs the answer before it sets the flag to
    // true.
    firstRun = ! static_cast<bool> (settings->getProperty (onboardingCompletedId, false));

    owner->getMessageManager()->postMessage ("CLOSE_MOD_MATRIX");
    ZRKTopBarTooltipButton::writeTooltipState (owner, false);

    if (auto* modulation = owner->getModulationManager())
    {
        modulation->getHighlightState().resetToDefaultHighlight();
        modulation->getHighlightState().resetSelectedModulator();
    }

    flow->goToStep (step);
    flow->_updateFromCurrentStep();
    flow->setVisible (true);
    // Taken after goToStep, so it holds the step the tour started at even when the user moves on.
    flow->entryStep = flow->activeStep;
    setVisible (true);
}

void ZRKOnboardingViewBase::resized()
{
    flow->setBounds (getLocalBounds());

    // createSteps is pure virtual and cannot be called from the constructor. The count check keeps
    // later resizes from adding the steps again.
    if (flow->getNumSteps() == 0)
        createSteps();
}

void ZRKOnboardingViewBase::_finished()
{
    if (! firstRun)
        return;

    ZRKTopBarTooltipButton::writeTooltipState (owner, true);
    const auto stepName = getStepName();

    // An empty step name skips only the event; the completion below is still recorded.
    if (stepName.isNotEmpty())
    {
        if (auto* analytics = owner->getAnalyticsManager())
        {
            nlohmann::json eventProperties;
            eventProperties["exit_step_name"] = stepName.toStdString();
            eventProperties["exit_step"] = flow->entryStep;
            eventProperties["num_steps"] = flow->getNumSteps();
            analytics->postEvent (exitEventName.toStdString(), eventProperties);
        }
    }

    owner->getGlobalInfo()->setProperty (onboardingCompletedId, true);
}
