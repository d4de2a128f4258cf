/*
 * Runs the onboarding tour on a window and checks what it leaves behind in settings, messages and
 * usage events. TourOnScreen gives the view services whose analytics manager is a recorder, turns
 * tooltips on and clicks through the cards with a simulated mouse. The first test follows a first
 * run through its nine cards. The second one skips ahead with the close button, then starts the
 * tour again to check that a completed tour no longer restores tooltips or sends events.
 */
#include <gtest/gtest.h>

#include "core/ZRKMessageListener.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "ui/shell/ZRKShellIcons.h"
#include "ui/shell/ZRKVrexOnboardingView.h"

namespace
{
    using namespace vrex::test::ui;

    /** Records the usage events the tour sends. */
    struct AnalyticsRecorder : public ZRKAnalyticsManagerInterface
    {
        // The name is copied into a std::string, so the recorded event stays valid after the
        // caller's view of it ends. The other reporting calls are ignored, so the event counts
        // below concern postEvent alone.
        void postEvent (std::string_view eventName, nlohmann::json eventJson) override { events.emplace_back (eventName, eventJson); }
        nlohmann::json& getEventContext() override { return context; }
        void endSessionFunnel (ZRKFunnelExitPoint) override {}
        void reportUsageAction (int) override {}
        void trackViewEvent (std::string_view, nlohmann::json) override {}
        void reportAudioGenerated (float) noexcept override {}
        void countEdit (int) override {}

        std::vector<std::pair<std::string, nlohmann::json>> events;
        nlohmann::json context;
    };

    // Hands the recorder to the tour in place of the analytics manager of the plain editor
    // services.
    struct TourServices : public EditorServices
    {
        ZRKAnalyticsManagerInterface* getAnalyticsManager() override { return &analytics; }
        AnalyticsRecorder analytics;
    };

    /** Counts the messages the tour posts, by name. */
    struct TourMessages : public ZRKMessageListener
    {
        explicit TourMessages (ZRKProcessorInterface* processorInterface) : ZRKMessageListener (processorInterface)
        {
            handler = [this] (const ZRKMessage* message) { names.add (message->name); };

            for (const auto* name : { "CLOSE_MOD_MATRIX", "TOOLTIP_STATE_CHANGED", "SHOW_BASIC_VIEW" })
                subscribe (name);
        }

        juce::StringArray names;
    };

    /** The product's tour over a main view of the design size. */
    struct TourOnScreen
    {
        TourOnScreen()
        {
            // Tooltips start switched on so that the tests can see the tour turn them off and,
            // after a first run, on again. The view already exists here, since members are built
            // before this body runs.
            services.settings.setProperty ("TOOLTIP_STATE", true);
            view.setBounds (0, 0, 1100, 720);
        }

        void clickPrimary()
        {
            // The button's bounds are relative to the flow. They are used as window coordinates,
            // which works while the flow starts at the view's top-left corner.
            auto& button = view.getFlow().primaryButton;
            const auto centre = button.getBounds().getCentre().toFloat();
            window.pressMouse (centre);
            window.releaseMouse (centre);
        }

        // A key that is missing reads as false, the same as one stored as false.
        bool setting (const char* key) { return static_cast<bool> (services.settings.getProperty (key, false)); }

        TourServices services;
        TourMessages messages { &services };
        ZRKVrexOnboardingView view { &services, ZRKVrexOnboardingView::finalStepNumber, ZRKShellIcons::productWordmark,
                                     (int) std::strlen (ZRKShellIcons::productWordmark) };
        DesktopWindow window { view, 1100, 720 };
    };
}

TEST (ZRKVrexOnboardingView, AFinishedFirstTourSwitchesTooltipsBackOnReportsItsEntryAndRecordsTheCompletion)
{
    TourOnScreen f;
    EXPECT_EQ (f.view.getComponentID(), "OnboardingView");
    EXPECT_FALSE (f.setting ("ONBOARDING_FLOW_COMPLETED")) << "created as false";
    EXPECT_EQ (f.view.getFlow().getNumSteps(), 9);

    // The view is hidden first, so that the next check proves beginOnboarding shows it.
    f.view.setVisible (false);
    f.view.beginOnboarding (0);
    EXPECT_TRUE (f.view.isVisible());
    EXPECT_FALSE (f.setting ("TOOLTIP_STATE")) << "tooltips are off during the tour";
    EXPECT_EQ (f.messages.names, juce::StringArray ({ "SHOW_BASIC_VIEW", "CLOSE_MOD_MATRIX", "TOOLTIP_STATE_CHANGED" }));

    const auto firstCard = snapshot (f.view);
    writePng (firstCard, "OnboardingFirstCard");
    EXPECT_FALSE (f.view.getFlow().closeButton.isVisible()) << "the welcome card has no close button";

    // Each click must advance by exactly one card. The assertion stops the test at the first card
    // that is out of step, and the ninth click, on card 8, ends the tour.
    for (int card = 0; card < 9; ++card)
    {
        ASSERT_EQ (f.view.getFlow().activeStep, card);
        f.clickPrimary();
    }

    EXPECT_FALSE (f.view.getFlow().isVisible());
    EXPECT_TRUE (f.setting ("TOOLTIP_STATE"));
    EXPECT_TRUE (f.setting ("ONBOARDING_FLOW_COMPLETED"));
    ASSERT_EQ (f.services.analytics.events.size(), 1u);
    // The event carries the card the tour was begun at, not the one it was left from: 0 and
    // "Welcome" here, although the last click was on card 8.
    EXPECT_EQ (f.services.analytics.events[0].first, "v3_onboarding_exited");
    EXPECT_EQ (f.services.analytics.events[0].second,
               (nlohmann::json { { "exit_step", 0 }, { "exit_step_name", "Welcome" }, { "num_steps", 9 } }));
}

TEST (ZRKVrexOnboardingView, ClosingSkipsToTheLastCardAndATourAfterCompletionLeavesTooltipsOffAndSendsNothing)
{
    TourOnScreen f;
    // Begun at card 3, the tour has a close button, and closing jumps to card 8 without ending it.
    // Completion is recorded only by the primary button there, and the event still names card 3.
    f.view.beginOnboarding (3);
    ASSERT_TRUE (f.view.getFlow().closeButton.isVisible());
    writePng (snapshot (f.view), "OnboardingCard3");

    const auto close = f.view.getFlow().closeButton.getBounds().getCentre().toFloat();
    f.window.pressMouse (close);
    f.window.releaseMouse (close);
    EXPECT_EQ (f.view.getFlow().activeStep, 8);
    EXPECT_FALSE (f.view.getFlow().closeButton.isVisible());
    writePng (snapshot (f.view), "OnboardingLastCard");

    f.clickPrimary();
    EXPECT_TRUE (f.setting ("ONBOARDING_FLOW_COMPLETED"));
    ASSERT_EQ (f.services.analytics.events.size(), 1u);
    EXPECT_EQ (f.services.analytics.events[0].second["exit_step_name"], "3 - Multipolar Controls");

    // The tour is now marked as completed, so this run no longer counts as the first.
    f.view.beginOnboarding (0);
    EXPECT_FALSE (f.view.isFirstRun());
    f.services.bus.postMessage ("HIDE_ALL_FLOATING_PANELS");
    EXPECT_FALSE (f.view.isVisible()) << "hiding does not end the tour";

    // Starting again brings back the view hidden by the message. Card 8 is the last, so one click
    // ends this run. The event count stays at 1, the event of the first run.
    f.view.beginOnboarding (8);
    f.clickPrimary();
    EXPECT_FALSE (f.setting ("TOOLTIP_STATE")) << "a repeated tour ends with tooltips still off";
    EXPECT_EQ (f.services.analytics.events.size(), 1u);
    EXPECT_TRUE (f.setting ("ONBOARDING_FLOW_COMPLETED"));
}
