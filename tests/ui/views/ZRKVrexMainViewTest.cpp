/*
 * Checks the main view on a real processor: its layout, which of its two views opens, how clicks
 * and messages switch them, and how onboarding and the preset popup behave. A test first writes
 * settings or session properties through the fixture and then calls build(), because the opening
 * view and the onboarding flag's move are decided while the view is constructed. After that it
 * acts through the mouse or the message bus and reads back visibility, the session tree and the
 * highlight state. Panel id 0 stands for Play and 1 for Engine throughout.
 */
#include <gtest/gtest.h>

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKMessageListener.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKSessionState.h"
#include "modulation/ZRKModulationManager.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/ui/EditorHarness.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"
#include "tables/ZRKVrexProgramConstants.h"
#include "ui/views/ZRKVrexMainView.h"

namespace
{
    using vrex::test::ui::DesktopWindow;

    // Bound during static initialisation, so get() runs before the first test, and the object it
    // returns has to live as long as the test program.
    const auto& defaultViewId = ZRKVrexProgramConstants::get().defaultViewSettingId;

    /** A real processor whose settings and session a test prepares before it builds the main view. */
    struct MainViewOnProcessor
    {
        ZRKGlobalInfoInterface& settings() { return *processor.getGlobalInfo(); }
        juce::ValueTree& session() { return processor.getSessionState()->getTree(); }
        ZRKModulationHighlightState& highlight() { return processor.getModulationManager()->getHighlightState(); }

        // Stored state must be in place before this call. On a second call make_unique constructs
        // the new view before the old one is destroyed, so a test that wants them strictly one
        // after the other resets the pointer first.
        ZRKVrexMainView& build()
        {
            view = std::make_unique<ZRKVrexMainView> (&processor);
            view->setBounds (0, 0, 1100, 720);
            return *view;
        }

        // Both flags are checked, so a blank editor or two views shown at once makes this and
        // showsPlay() false together.
        bool showsEngine() { return view->getEngineView().isVisible() && ! view->getPlayView().isVisible(); }
        bool showsPlay() { return view->getPlayView().isVisible() && ! view->getEngineView().isVisible(); }

        // Declared before the view so that it is destroyed after it; the view is built on a
        // pointer to this processor.
        VrexAudioProcessor processor;
        std::unique_ptr<ZRKVrexMainView> view;
    };
}

TEST (ZRKVrexMainView, LaysOutTheTopBarPopupsTabStripAndViewsAtTheDesignSize)
{
    // The layout can be computed without a view. Centred parts take half of what is left over:
    // (1100 - 664) / 2 = 218 for the popups and (1100 - 120) / 2 = 490 for the tab strip.
    const auto layout = ZRKVrexMainView::computeLayout (1100, 720);
    EXPECT_EQ (layout.topBar, juce::Rectangle<int> (0, 0, 1100, 36));
    EXPECT_EQ (layout.presetPopups, juce::Rectangle<int> (218, 38, 664, 390));
    EXPECT_EQ (layout.tabStrip, juce::Rectangle<int> (490, 684, 120, 26));
    EXPECT_EQ (layout.views, juce::Rectangle<int> (0, 0, 1100, 720));
    // One pixel more gives 437 / 2 = 218.5, which has to truncate to 218 and not round up.
    EXPECT_EQ (ZRKVrexMainView::computeLayout (1101, 720).presetPopups.getX(), 218) << "integer halves";

    MainViewOnProcessor f;
    auto& view = f.build();
    EXPECT_EQ (view.getTabs().getBounds(), juce::Rectangle<int> (490, 684, 120, 26));
    EXPECT_EQ (view.getPlayView().getBounds(), juce::Rectangle<int> (0, 0, 1100, 720));
    EXPECT_EQ (view.getEngineView().getBounds(), juce::Rectangle<int> (0, 0, 1100, 720));
    EXPECT_EQ (view.getTabs().playTooltip, "Play View");
    EXPECT_EQ (view.getTabs().engineTooltip, "Engine View");
    EXPECT_EQ (f.processor.getModulationManager()->getQuickViewState().quickViewSlots, (juce::Array<int> { 0, 1, 2, 3 }));
}

TEST (ZRKVrexMainView, OpensTheSessionsViewElseTheMachineDefaultElsePlay)
{
    struct Case
    {
        const char* name;
        juce::var defaultView;  // void: the setting is missing
        juce::var sessionPanel; // void: a new session
        bool expectEngine;
        // The panel id the session must hold after the build, so an unknown id has to be replaced
        // and not just ignored.
        int expectedStoredPanel;
    };

    // A session panel of 0 or 1 wins, then a machine default of 0 or 1, then Play. With default 1
    // and panel 5 the panel is rejected and Engine opens; with 7 and 5 both are rejected and 0 is
    // stored.
    const Case cases[] {
        { "a new machine and session", {}, {}, false, 0 },
        { "the machine default is Engine", 1, {}, true, 1 },
        { "a session on Engine", 0, 1, true, 1 },
        { "an unknown session panel falls back to the default", 1, 5, true, 1 },
        { "an unknown session panel falls back to Play", 0, 5, false, 0 },
        { "an unknown machine default opens Play, not a blank editor", 7, {}, false, 0 },
        { "an unknown machine default and an unknown panel", 7, 5, false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MainViewOnProcessor f;

        if (! c.defaultView.isVoid())
            f.settings().setProperty (defaultViewId, c.defaultView);
        // Skipped for a void case, because setting a void value on a ValueTree still creates the
        // property and the session would no longer count as new.
        if (! c.sessionPanel.isVoid())
            f.session().setProperty (ZRKVrexMainView::currentPanelId, c.sessionPanel, nullptr);

        auto& view = f.build();

        EXPECT_EQ (f.showsEngine(), c.expectEngine);
        EXPECT_EQ (f.showsPlay(), ! c.expectEngine);
        EXPECT_EQ (view.getTabs().playSelected, ! c.expectEngine);
        EXPECT_EQ (static_cast<int> (f.session()[ZRKVrexMainView::currentPanelId]), c.expectedStoredPanel);
        // The default highlight depends on the opened view: modulator 3 for Engine and 4 for Play.
        EXPECT_EQ (f.highlight().getDefaultModToHighlight(), c.expectEngine ? 3 : 4);
        // Holds for the cases that set no default too, so the build itself has to create the
        // missing setting.
        EXPECT_TRUE (f.settings().getTree().hasProperty (defaultViewId));
    }
}

TEST (ZRKVrexMainView, ATabClickSwitchesTheViewThroughTheBusAndTheMessagesSwitchBack)
{
    MainViewOnProcessor f;
    auto& view = f.build();
    DesktopWindow window (view, 1100, 720);
    const auto tabs = view.getTabs().getBounds().toFloat();

    // The strip is 120 pixels wide, so an offset of 90 falls in its right half, which selects
    // Engine.
    window.pressMouse ({ tabs.getX() + 90.0f, tabs.getCentreY() });
    window.releaseMouse ({ tabs.getX() + 90.0f, tabs.getCentreY() });

    EXPECT_TRUE (f.showsEngine());
    EXPECT_FALSE (view.getTabs().playSelected);
    EXPECT_EQ (static_cast<int> (f.session()[ZRKVrexMainView::currentPanelId]), 1);
    EXPECT_EQ (f.highlight().getDefaultModToHighlight(), 3);

    // Selects a modulator first; without it the -1 checked below could simply be the starting
    // value.
    f.highlight().setSelectedModulator (2);
    f.processor.getMessageManager()->postMessage ("SHOW_BASIC_VIEW");
    // No messages are pumped between the post and the checks, so the view has to switch within
    // postMessage itself.
    EXPECT_TRUE (f.showsPlay());
    EXPECT_TRUE (view.getTabs().playSelected);
    EXPECT_EQ (f.highlight().getSelectedModulator(), -1) << "the Play view clears the selected modulator";
    EXPECT_EQ (f.highlight().getDefaultModToHighlight(), 4);

    // The value is the same panel id that the session stores, so 1 asks for Engine.
    f.processor.getMessageManager()->postMessage ("SHOW_VIEW", 1);
    EXPECT_TRUE (f.showsEngine());
    EXPECT_FALSE (view.getTabs().playSelected);

    // Sent while Engine is already shown: the message names a view and must not act as a toggle.
    f.processor.getMessageManager()->postMessage ("SHOW_ADVANCED_VIEW");
    EXPECT_TRUE (f.showsEngine());
}

TEST (ZRKVrexMainView, SwitchingBackToAViewThatShowsItsMultibandDisplayRefreshesTheWidget)
{
    MainViewOnProcessor f;
    // Both ids are stored before the build so that the editor opens on Engine with its multiband
    // display already showing.
    f.session().setProperty (ZRKVrexMainView::currentPanelId, 1, nullptr);
    f.session().setProperty (ZRKVrexEngineView::multibandViewId, 1, nullptr);
    auto& view = f.build();
    DesktopWindow window (view, 1100, 720);
    auto& display = view.getEngineView().multibandDisplay;
    ASSERT_TRUE (f.showsEngine());
    ASSERT_TRUE (display.isVisible());
    // The widget has to start inactive, or the final check would prove nothing.
    ASSERT_FALSE (display.widget->multibandActive);

    // On the Play view the user turns the section on; the Engine view's display stays visible in its hidden view.
    f.processor.getMessageManager()->postMessage ("SHOW_BASIC_VIEW");
    ASSERT_TRUE (f.showsPlay());
    // The node changes while the Engine view is hidden. A component's own visible flag does not
    // follow its parent's, so the display sees no change of its own when Engine returns, and the
    // switch has to trigger the refresh.
    f.processor.getParameterManager()->getNodeState (ZRKVrexNodeId::processor)
        .setProperty (ZRKVrexProcessorNodeNames::get().multibandActive, true, nullptr);

    const auto tabs = view.getTabs().getBounds().toFloat();
    window.pressMouse ({ tabs.getX() + 90.0f, tabs.getCentreY() });
    window.releaseMouse ({ tabs.getX() + 90.0f, tabs.getCentreY() });

    ASSERT_TRUE (f.showsEngine());
    EXPECT_TRUE (display.widget->multibandActive);
    EXPECT_TRUE (display.widget->crossover1Handle->isVisible());
    vrex::test::ui::writePng (vrex::test::ui::snapshot (view), "ZRKVrexMainView_engineMultibandAfterSwitch");
}

TEST (ZRKVrexMainView, MovesTheOldOnboardingFlagToItsNewKeyOnce)
{
    MainViewOnProcessor f;
    f.settings().setProperty (ZRKVrexMainView::oldOnboardingCompletedId, true);

    f.build();

    // The fallback is false, so a missing new key fails here.
    EXPECT_TRUE (static_cast<bool> (f.settings().getProperty (ZRKVrexMainView::onboardingCompletedId, false)));
    EXPECT_FALSE (f.settings().getTree().hasProperty (ZRKVrexMainView::oldOnboardingCompletedId));

    // Parses the settings file to show that the move reached the disk and not just the tree in
    // memory. A missing or malformed file gives null, which the assertion stops before it is
    // dereferenced.
    const auto onDisk = juce::parseXML (f.settings().getSettingsFile());
    ASSERT_NE (onDisk, nullptr);
    EXPECT_FALSE (onDisk->hasAttribute (ZRKVrexMainView::oldOnboardingCompletedId.toString()));
    EXPECT_TRUE (onDisk->getBoolAttribute (ZRKVrexMainView::onboardingCompletedId.toString()));

    // A second view finds nothing to move and leaves the flag as it is.
    f.settings().setProperty (ZRKVrexMainView::onboardingCompletedId, false);
    f.view.reset();
    f.build();
    // The fallback is true this time, so the check passes only if the stored false survived the
    // second build.
    EXPECT_FALSE (static_cast<bool> (f.settings().getProperty (ZRKVrexMainView::onboardingCompletedId, true)));
}

TEST (ZRKVrexMainView, HidingAllFloatingPanelsPostsOneMessage)
{
    /** Counts one message name. */
    struct Counter : public ZRKMessageListener
    {
        explicit Counter (ZRKProcessorInterface* p) : ZRKMessageListener (p)
        {
            // The handler is set before subscribing, so a message cannot find it empty. It
            // captures this, so a counter must stay where it was constructed.
            handler = [this] (const ZRKMessage*) { ++count; };
            subscribe ("HIDE_ALL_FLOATING_PANELS");
        }
        int count = 0;
    };

    VrexAudioProcessor processor;
    Counter counter (&processor);
    // Called with no view built: the helper needs just the processor to post its message.
    ZRKMainViewBase::hideAllFloatingPanels (&processor);
    EXPECT_EQ (counter.count, 1);
}

TEST (ZRKVrexMainView, BeginOnboardingHidesTheFloatingPanelsAndStartsTheTourAtTheGivenStep)
{
    MainViewOnProcessor f;
    auto& view = f.build();
    EXPECT_EQ (view.getTopBar().getBounds(), juce::Rectangle<int> (0, 0, 1100, 36));
    EXPECT_EQ (view.getActionableIssueView().getBounds(), juce::Rectangle<int> (0, 0, 1100, 720));
    // Finds the view by its component id and compares addresses, so the id must belong to this
    // very child.
    EXPECT_EQ (view.findChildWithID ("OnboardingView"), &view.getOnboardingView());
    EXPECT_FALSE (view.getOnboardingView().isVisible());

    // Shown by hand so that there is a floating panel for the onboarding message to hide.
    view.getActionableIssueView().setVisible (true);
    f.processor.getMessageManager()->postMessage ("BEGIN_ONBOARDING", 3);
    EXPECT_FALSE (view.getActionableIssueView().isVisible()) << "every floating panel hides first";
    EXPECT_TRUE (view.getOnboardingView().isVisible());
    EXPECT_EQ (view.getOnboardingView().getFlow().activeStep, 3);
    EXPECT_TRUE (f.showsPlay()) << "every card is placed for the play view";

    f.processor.getMessageManager()->postMessage ("SHOW_ADVANCED_VIEW");
    EXPECT_TRUE (f.showsEngine()) << "the derived view still handles its own messages";

    // Posted from Engine with the tour at step 3, so both the step and the view have to change.
    f.processor.getMessageManager()->postMessage ("BEGIN_ONBOARDING");
    EXPECT_EQ (view.getOnboardingView().getFlow().activeStep, 0) << "no value starts at the first card";
    EXPECT_TRUE (f.showsPlay());

    DesktopWindow window (view, 1100, 720);
    vrex::test::ui::writePng (vrex::test::ui::snapshot (view), "MainViewFirstTourCard");

    view.setBounds (0, 0, 900, 600);
    EXPECT_EQ (view.getActionableIssueView().getBounds(), juce::Rectangle<int> (0, 0, 900, 600)) << "the issue popup always covers the view";
}

TEST (ZRKVrexMainView, TheSaveButtonOpensThePresetPopupBelowTheTopBarAndAPressElsewhereClosesIt)
{
    MainViewOnProcessor f;
    auto& view = f.build();
    DesktopWindow window (view, 1100, 720);
    auto& popups = view.getPresetPopups();
    EXPECT_EQ (popups.getBounds(), juce::Rectangle<int> (218, 38, 664, 390));
    EXPECT_FALSE (popups.isVisible());

    // The button's bounds are relative to the top bar, which sits at (0, 0), so they serve as
    // window coordinates unchanged.
    const auto save = view.getTopBar().saveButton.getBounds().getCentre().toFloat();
    window.pressMouse (save);
    window.releaseMouse (save);
    EXPECT_TRUE (popups.isVisible());
    EXPECT_EQ (popups.keepOpenParameterIndices, (juce::Array<int> { 11, 12 }));

    // This point is left of the popup's x of 218 and below its bottom edge at 38 + 390 = 428.
    window.pressMouse ({ 100.0f, 600.0f });
    window.releaseMouse ({ 100.0f, 600.0f });
    EXPECT_FALSE (popups.isVisible());
}
