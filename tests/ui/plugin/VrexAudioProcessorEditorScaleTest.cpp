// The whole product editor at window scales other than 1: menus, tooltips, the matrix anchor,
// drag-to-assign and the stacking of the main view's children, driven with real mouse events.

#include <gtest/gtest.h>

#include "core/ZRKMessageManagerInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulatorSlot.h"
#include "plugin/VrexAudioProcessor.h"
#include "plugin/VrexAudioProcessorEditor.h"
#include "services/ZRKActionableIssueManagerInterface.h"
#include "services/ZRKIssueBase.h"
#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/ProductEditorOnScreen.h"
#include "ui/shell/ZRKVrexOnboardingView.h"

namespace
{
    using namespace vrex::test::ui;

    using ScaledEditorOnScreen = ProductEditorOnScreen;

    /** The tallest item of a menu window, in screen pixels. */
    int scaledMenuItemHeight (juce::Component& menu)
    {
        // Screen bounds include the scale the menu is drawn at, which an item's own getHeight()
        // would leave out. A menu without items gives 0, and the test rejects that.
        int tallest = 0;

        for (auto* item : menu.getChildren())
            tallest = juce::jmax (tallest, item->getScreenBounds().getHeight());

        return tallest;
    }

    /** A notice with one button that finishes it. */
    struct ScaleTestNotice : public ZRKIssues::IssueBase
    {
        ScaleTestNotice() : IssueBase (nullptr) {}

        std::vector<ButtonDescription> getButtonDescriptions() override
        {
            return { { "Got it", [] { return true; } } };
        }

        juce::String getTitle() override { return "A notice during the tour"; }
        juce::String getMessage() override { return "It must be on top of the tour and take clicks."; }
    };
}

TEST (VrexAudioProcessorEditorScale, EveryMenuTakesTheWindowScaleAndClosesWithTheEditor)
{
    // Each opener runs twice on the same editor, first at scale 1 and then at 1.5, so it must also
    // work on what its first run left behind.
    struct Case
    {
        const char* name;
        std::function<void (ScaledEditorOnScreen&)> open;
    };

    const Case cases[] {
        { "settings gear", [] (ScaledEditorOnScreen& f) { f.click (f.main().getTopBar().settingsButton); } },
        { "dropdown list", [] (ScaledEditorOnScreen& f) { f.click (f.engine().positiveTypeDropdown.getComboBox()); } },
        { "dropdown lock", [] (ScaledEditorOnScreen& f) { f.click (f.engine().filterPanel.rangeDropdown.getComboBox(), true); } },
        { "knob context", [] (ScaledEditorOnScreen& f) { f.click (f.engine().driveKnob.getKnob(), true); } },
        { "modulation slider", [] (ScaledEditorOnScreen& f)
          {
              auto& knob = f.engine().driveKnob;

              // The connection made in the first run is still there in the second, so it is added
              // only when missing. The slider is then awaited, because the click needs it on
              // screen.
              if (! f.processor.getModulationManager()->getModulatorConnection (knob.parameterIndex, ZRKModulatorSlot::lfo).valid)
                  f.processor.getModulationManager()->addModulatorConnection (knob.parameterIndex, ZRKModulatorSlot::lfo, true);

              vrex::test::pumpMessagesUntil ([&] { return knob.getModulationSlider().isShowing(); });
              f.click (knob.getModulationSlider(), true);
          } },
        { "modulation tab", [] (ScaledEditorOnScreen& f) { f.click (f.engine().modulationTabPanel.lfoTab, true); } },
        { "randomize type", [] (ScaledEditorOnScreen& f) { f.click (f.engine().randomizeButton, true); } },
        { "matrix source", [] (ScaledEditorOnScreen& f)
          {
              auto& panel = f.main().getModMatrixView().panel;

              // The matrix button toggles: a second click in the run at 1.5 would close the panel
              // that the first run left open.
              if (! panel.isShowing())
                  f.click (f.engine().modMatrixButton);

              vrex::test::pumpMessagesUntil ([&] { return panel.modulatorFilterButton.isShowing(); });
              f.click (panel.modulatorFilterButton);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh editor for each case keeps open panels and added connections from reaching the
        // next one.
        ScaledEditorOnScreen f;
        f.setScale (1.0);

        c.open (f);
        auto* menu = f.waitForMenu();
        EXPECT_NE (menu, nullptr) << "the menu opened without a modal loop";

        // Moving on to the next case, where an ASSERT would end the whole test, still lets the
        // other menus be checked.
        if (menu == nullptr)
            continue;

        // Measured now, because this menu is dismissed before the scale changes and its pointer
        // must not be used after that.
        const auto heightAtOne = scaledMenuItemHeight (*menu);
        EXPECT_GT (heightAtOne, 0);

        // A window that cannot show what lies beneath is filled white before the menu is drawn:
        // no corner of the menu may leave that white showing.
        const auto picture = snapshot (*menu);
        // The bottom right of a rectangle lies just outside it: in a picture of 200 by 100 pixels
        // the last pixel is (199, 99).
        const auto last = picture.getBounds().getBottomRight() - juce::Point<int> (1, 1);

        for (const auto corner : { juce::Point<int>(), { last.x, 0 }, { 0, last.y }, last })
            EXPECT_NE (pixelAt (picture, corner.x, corner.y), juce::Colours::white) << "at " << corner.toString() << " of the menu";

        juce::PopupMenu::dismissAllActiveMenus();
        // The first menu has to be gone before the next one opens, or waitForMenu() could find the
        // old one, still at scale 1.
        vrex::test::pumpMessagesUntil ([&] { return f.findMenu() == nullptr; }, 1000);

        f.setScale (1.5);
        c.open (f);
        menu = f.waitForMenu();
        EXPECT_NE (menu, nullptr);

        if (menu == nullptr)
            continue;

        EXPECT_NEAR (menu->getDesktopScaleFactor(), 1.5f, 0.01f);
        // Items 20 pixels high at scale 1 must be 30 high at 1.5, give or take one pixel for
        // rounding.
        EXPECT_NEAR (scaledMenuItemHeight (*menu), 1.5 * heightAtOne, 1.0) << "item height " << heightAtOne << " at scale 1";

        // The editor goes while its menu is open and the window stays, so the menu's closing can
        // be put down to the editor alone.
        f.closeEditorKeepingWindow();
        EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return f.findMenu() == nullptr; }, 2000)) << "the menu closed with the editor";
        // If the check above failed, this still clears the menu away before the next case looks
        // for its own.
        juce::PopupMenu::dismissAllActiveMenus();
    }
}

TEST (VrexAudioProcessorEditorScale, TooltipsAreDrawnAtTheWindowScale)
{
    ScaledEditorOnScreen f;
    f.setScale (1.5);
    auto& tips = f.editor->getTooltipWindow();
    tips.tooltipsShown = true;

    auto& target = f.engine().randomizeButton;
    f.window->moveMouse (f.centreOf (target));
    // The limit is built on the editor's own tooltip delay, so it follows when that delay changes.
    // The ten seconds on top are slack for a slow machine.
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return tips.isVisible(); }, ZRKEditorBase::tooltipDelayMs + 10000));

    // Converting to window coordinates applies the scale between the tooltip and the window: a tip
    // 100 pixels wide in its own coordinates must cover 150 here.
    const auto onScreen = f.window->window.getLocalArea (&tips, tips.getLocalBounds());
    EXPECT_NEAR (onScreen.getWidth(), 1.5 * tips.getWidth(), 1.0) << "drawn 1.5 times its design size";
    EXPECT_TRUE (f.window->window.getLocalBounds().contains (onScreen)) << "inside the window";
    // The tip need not lie under the pointer, but the pointer may be at most about 40 pixels
    // outside its edges.
    EXPECT_TRUE (onScreen.expanded (40).contains (f.centreOf (target).roundToInt())) << "beside the pointer";
    writePng (snapshot (f.window->window), "EngineViewWithTooltipAt150");
    f.window->moveMouseAway();
}

TEST (VrexAudioProcessorEditorScale, AtOneAndAQuarterTheMatrixAnchorsOnItsButtonAndADropLandsOnTheKnobUnderThePointer)
{
    constexpr double scale = 1.25;
    ScaledEditorOnScreen f;
    auto& button = f.engine().modMatrixButton;
    auto& state = f.processor.getModulationManager()->getMatrixState();

    // The order matters: the pass at 1.25 comes last and leaves the editor at the scale that the
    // drag below computes with.
    for (const auto& [matrixScale, name] : { std::pair { 1.5, "EngineViewWithMatrixAt150" }, std::pair { scale, "EngineViewWithMatrixAt125" } })
    {
        SCOPED_TRACE (name);
        f.setScale (matrixScale);
        f.click (button);
        ASSERT_TRUE (state.isGlobalMatrixSelected());
        // Both areas are in the main view's coordinates, so the window scale must not show up in
        // them, neither at 1.5 nor at 1.25.
        EXPECT_EQ (state.getSelectionBounds(), f.main().getLocalArea (&button, button.getLocalBounds()).toFloat())
            << "the button's place in the main view's design pixels";

        vrex::test::pumpMessagesFor (200);
        writePng (snapshot (f.window->window), name);
        // The second click deselects the matrix again, so the next pass, and the drag after the
        // last one, start with it closed.
        f.click (button);
        EXPECT_FALSE (state.isGlobalMatrixSelected());
    }

    // Drag the first macro's handle onto the drive knob.
    auto& handle = f.engine().macroDragHandle1;
    auto& knob = f.engine().driveKnob;
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    // The grab point is given in the handle's own pixels, off its centre, so that an image placed
    // without regard to the grab point would be noticed.
    const auto grab = f.pointOf (handle, { 4, 5 });
    const auto drop = f.centreOf (knob.getKnob());
    f.window->sendMouse (grab, left);

    // The pointer travels in ten equal steps with the button held, since a drag starts from
    // movement and not from the press alone. The tenth step lies exactly on the drop point.
    for (int i = 1; i <= 10; ++i)
        f.window->sendMouse (grab + (drop - grab) * (static_cast<float> (i) / 10.0f), left);

    juce::Component* image = nullptr;

    // The drag image is the editor's one child besides the main view, the tooltip layer and the corner resizer.
    for (auto* child : f.editor->getChildren())
        if (child != &f.main() && child != &f.editor->getTooltipLayer() && dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr)
            image = child;

    ASSERT_NE (image, nullptr) << "a drag image";
    // The image is a child of the editor and not of the scaled main view, so its own size must
    // already hold the scale: a handle 20 pixels wide gives an image of 25.
    EXPECT_EQ (image->getWidth(), juce::roundToInt (handle.getWidth() * scale)) << "the handle's size on screen";
    EXPECT_EQ (image->getHeight(), juce::roundToInt (handle.getHeight() * scale));
    // At 1.25 the grab point (4, 5) becomes (5, 6.25), rounded to (5, 6). The image's corner is
    // expected that far up and left of the pointer, within one pixel.
    const auto grabOffset = (juce::Point<float> (4.0f, 5.0f) * static_cast<float> (scale)).roundToInt();
    EXPECT_LE (image->getPosition().getDistanceFrom (drop.roundToInt() - grabOffset), 1) << "the grab point stays under the pointer";

    // An event without buttons is the release, which makes the drop.
    f.window->sendMouse (drop, {});
    vrex::test::pumpMessagesFor (50);
    // The current modifiers are static and shared by the whole process, so they are cleared to
    // keep a held left button out of later tests.
    juce::ModifierKeys::currentModifiers = {};
    EXPECT_TRUE (f.processor.getModulationManager()->getModulatorConnection (knob.parameterIndex, ZRKModulatorSlot::macro1).valid)
        << "the drop landed on the knob under the pointer";
}

TEST (VrexAudioProcessorEditorScale, ANoticePostedDuringTheTourIsOnTopAndTakesClicks)
{
    ScaledEditorOnScreen f;
    f.setScale (1.25);
    auto* bus = f.processor.getMessageManager();
    bus->postMessage ("BEGIN_ONBOARDING");
    // The tour has to be showing before the notice is posted, or the test would not cover a popup
    // that arrives on top of it.
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return f.main().getOnboardingView().isVisible(); }));

    auto notice = std::make_shared<ScaleTestNotice>();
    f.processor.getIssueManager()->addIssue (notice, false, true);
    bus->postMessage ("SHOW_ACTIONABLE_ISSUE_POPUP");
    auto& popup = f.main().getActionableIssueView();
    // The panel is awaited as well as the popup, because the click below dereferences it.
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return popup.isVisible() && popup.getVisiblePanel() != nullptr; }));

    // JUCE paints children in list order, so the last one is in front and is the first to be
    // offered a click.
    const auto& children = f.main().getChildren();
    EXPECT_EQ (children.getLast(), &popup) << "the issue popup is the front child";
    EXPECT_GT (children.indexOf (&popup), children.indexOf (&f.main().getOnboardingView()));
    writePng (snapshot (f.window->window), "NoticeDuringTheTour");

    // The popup shows the first notice of the queue (a fresh library queues its own): its button
    // finishes that notice once the click reaches it.
    auto* issues = f.processor.getIssueManager();
    // The count is read just before the click, so the check holds however many notices are queued.
    const auto queued = issues->getNumIssues();
    f.click (*popup.getVisiblePanel()->actionButtons[0]);
    EXPECT_EQ (issues->getNumIssues(), queued - 1) << "the click reached the notice's button";
}

TEST (VrexAudioProcessorEditorScale, TheMainViewStacksItsChildrenFromTheViewsUpToTheIssuePopup)
{
    ScaledEditorOnScreen f;
    auto& main = f.main();
    const auto& children = main.getChildren();
    // A child's index is its place in the stack, with 0 at the back.
    const auto at = [&] (juce::Component& c) { return children.indexOf (&c); };

    const std::vector<std::pair<const char*, int>> order {
        { "play view", at (main.getPlayView()) },
        { "engine view", at (main.getEngineView()) },
        { "top bar", at (main.getTopBar()) },
        { "preset popups", at (main.getPresetPopups()) },
        { "onboarding", at (main.getOnboardingView()) },
        { "matrix", at (main.getModMatrixView()) },
        { "issue popup", at (main.getActionableIssueView()) },
    };

    // Comparing neighbours is enough to prove the whole order, and it leaves room for other
    // children between them. Only the last place is fixed exactly, by the check after the loop.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT (order[i - 1].second, order[i].second) << order[i - 1].first << " under " << order[i].first;

    EXPECT_EQ (order.back().second, children.size() - 1);
}

TEST (VrexAudioProcessorEditorScale, PushButtonsActWithoutStayingLit)
{
    ScaledEditorOnScreen f;
    f.setScale (1.25);
    auto& tabs = f.engine().modulationTabPanel;
    f.click (tabs.curve1Tab);
    // The bar's buttons are clicked by their place on screen, so the tab must have brought them up
    // first.
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return tabs.curve1Editor.controlBar->isShowing(); }));
    auto& bar = *tabs.curve1Editor.controlBar;

    // The open-window button stays last: its click opens the large curve window, which the second
    // half of the test works on.
    const std::pair<const char*, ZRKButton*> buttons[] {
        { "engine randomize", &f.engine().randomizeButton },
        { "curve previous", &bar.previousButton },
        { "curve next", &bar.nextButton },
        { "curve randomize", &bar.randomizeButton },
        { "curve open window", &bar.openWindowButton },
    };

    for (const auto& [name, button] : buttons)
    {
        SCOPED_TRACE (name);
        ASSERT_TRUE (button->isShowing());
        f.click (*button);
        EXPECT_FALSE (button->getToggleState()) << "not lit after the click";
    }

    auto& largeBar = f.main().getCurveWindow (1).container.controlBar;
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return largeBar.isShowing(); })) << "the open-window button opened it";

    for (auto* button : { &largeBar.randomizeButton, &largeBar.clearButton, &largeBar.undoButton })
    {
        SCOPED_TRACE (button->getTooltip());
        f.click (*button);
        EXPECT_FALSE (button->getToggleState());
    }

    // The starting state is read and not assumed, so the check is that one click flips the switch,
    // whichever way it stood.
    const auto snapWasOn = largeBar.snapButton.getToggleState();
    f.click (largeBar.snapButton);
    EXPECT_NE (largeBar.snapButton.getToggleState(), snapWasOn) << "the snap switch still toggles";

    // The curve window is closed and the Play view brought up before its button is used. The wait
    // below covers both messages, as the click needs the button on screen.
    f.processor.getMessageManager()->postMessage ("CLOSE_ENVELOPE_WINDOW");
    f.processor.getMessageManager()->postMessage ("SHOW_BASIC_VIEW");
    auto& playRandomize = f.main().getPlayView().randomizeButton;
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([&] { return playRandomize.isShowing(); }));
    f.click (playRandomize);
    EXPECT_FALSE (playRandomize.getToggleState()) << "the Play view's randomize as the Engine view's";
}

TEST (VrexAudioProcessorEditorScale, AfterTheKnobMenuClosesAwayFromTheKnobItsCaptionShowsTheName)
{
    ScaledEditorOnScreen f;
    f.setScale (1.5);
    auto& knob = f.engine().driveKnob;

    // The pointer is put on the knob before the menu opens, so that the caption shows the value
    // and the later change to the name means something.
    f.window->moveMouse (f.centreOf (knob.getKnob()));
    f.click (knob.getKnob(), true);
    auto* menu = f.waitForMenu();
    ASSERT_NE (menu, nullptr);
    writePng (f.pictureWithMenu (*menu), "EngineViewWithKnobMenuAt150");
    EXPECT_EQ (knob.getValueLabel().getDisplayMode(), ZRKParameterLabel::valueMode) << "the value while the pointer is on the knob";

    // The pointer leaves while the menu is still open, so by the time the menu closes it is no
    // longer over the knob. In the other order the caption could rightly go on showing the value.
    f.window->moveMouseAway();
    juce::PopupMenu::dismissAllActiveMenus();
    vrex::test::pumpMessagesFor (100);
    EXPECT_EQ (knob.getValueLabel().getDisplayMode(), ZRKParameterLabel::nameMode);
}
