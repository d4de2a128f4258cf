/*
 * Checks the popup that shows queued notices one at a time, and how it follows the queue.
 * PopupOnScreen joins an issue queue and a message bus to a view in a real window; tests add
 * notices, post the message that opens the popup, then click its buttons and read the visible
 * panel. The selected notice lives in the queue, so a test that wants a certain one selects it
 * before posting. Panels can be replaced or deleted when the view refreshes, so a pointer to one
 * is good only while its notice is queued.
 */
#include <gtest/gtest.h>

#include "core/ZRKPaths.h"
#include "services/ZRKDownloadNewVersionIssue.h"
#include "support/IssueFixtures.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/IssueEditorServices.h"
#include "tables/ZRKFonts.h"
#include "ui/shell/ZRKActionableIssueView.h"

namespace
{
    using namespace vrex::test::ui;
    using Panel = ZRKActionableIssueView::Panel;

    constexpr int viewWidth = 1100, viewHeight = 720;

    /** A notice with a title, texts and a row of buttons whose actions the test chooses. */
    struct ActionIssue : public ZRKIssues::IssueBase
    {
        // The base class gets null because the notice answers from its own fields alone. Its
        // buttons are handed out as a copy on each call, so the stored list stays as the test made
        // it.
        ActionIssue (juce::String issueTitle, std::vector<ButtonDescription> issueButtons, bool blocking = false)
            : IssueBase (nullptr), title (std::move (issueTitle)), buttons (std::move (issueButtons)), blocks (blocking) {}

        std::vector<ButtonDescription> getButtonDescriptions() override { return buttons; }
        juce::String getTitle() override { return title; }
        juce::String getMessage() override { return message; }
        bool isBlocking() override { return blocks; }

        juce::String title, message { "Something happened." };
        std::vector<ButtonDescription> buttons;
        bool blocks;
    };

    /** The popup over a main view of the design size, on a window of its own. */
    struct PopupOnScreen
    {
        PopupOnScreen()
        {
            view.setBounds (0, 0, viewWidth, viewHeight);
        }

        std::shared_ptr<ActionIssue> add (const juce::String& title, std::vector<ZRKIssues::IssueBase::ButtonDescription> buttons = {})
        {
            auto notice = std::make_shared<ActionIssue> (title, std::move (buttons));
            services.issues.addIssue (notice, false, true);
            return notice;
        }

        /** A press and release at the centre of a component inside the view. */
        void click (juce::Component& target)
        {
            // The target may sit several levels deep, so its centre is converted to the view's
            // coordinates, which are also the window's because the view fills it.
            const auto centre = view.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
            window.pressMouse (centre);
            window.releaseMouse (centre);
        }

        // The view holds a pointer to the services and the window shows the view, so they are
        // built in this order and destroyed in the reverse one.
        IssueEditorServices services;
        ZRKActionableIssueView view { &services };
        DesktopWindow window { view, viewWidth, viewHeight };
    };
}

TEST (ZRKActionableIssueView, TheNavigatorPagesThroughTheQueueAndWrapsAtBothEnds)
{
    PopupOnScreen f;
    f.add ("First");
    f.add ("Second");
    f.add ("Third");
    const auto queue = f.services.issues.getIssues();
    f.services.issues.setSelectedIssue (queue[1]);
    f.services.bus.postMessage ("SHOW_ACTIONABLE_ISSUE_POPUP");

    ASSERT_TRUE (f.view.isVisible());
    auto* panel = f.view.getVisiblePanel();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->issue, queue[1]);
    // Positions count from 1, so the notice at index 1 is number 2 of 3.
    EXPECT_EQ (f.services.issues.getSelectedIssueNumber(), 2);

    writePng (snapshot (f.view), "IssuePopupSecondOfThree");
    EXPECT_TRUE (panel->navigator.previousButton.isVisible());
    // Cuts out the strip from x = 8 to 31, where the position stands, and looks for pixels that
    // are not transparent. An empty result means that nothing was drawn there.
    const auto text = inkBounds (snapshot (panel->navigator).getClippedImage ({ 8, 0, 23, 16 }), juce::Colours::transparentBlack);
    EXPECT_FALSE (text.isEmpty()) << "the position is drawn between the chevrons";

    // The visible panel is asked for again at each click, because paging can bring up a different
    // one.
    f.click (f.view.getVisiblePanel()->navigator.previousButton);
    EXPECT_EQ (f.view.getVisiblePanel()->issue, queue[0]);

    f.click (f.view.getVisiblePanel()->navigator.previousButton);
    EXPECT_EQ (f.view.getVisiblePanel()->issue, queue[2]) << "previous on the first wraps to the last";

    f.click (f.view.getVisiblePanel()->navigator.nextButton);
    EXPECT_EQ (f.view.getVisiblePanel()->issue, queue[0]) << "next on the last wraps to the first";
}

TEST (ZRKActionableIssueView, OneNoticeShowsNoPagingAndABlockingNoticeNeitherCloseNorPaging)
{
    PopupOnScreen f;
    f.add ("Only");
    f.services.bus.postMessage ("SHOW_ACTIONABLE_ISSUE_POPUP");
    auto* panel = f.view.getVisiblePanel();
    ASSERT_NE (panel, nullptr);
    // The picture itself is dropped; taking it paints the view once before the buttons are
    // checked.
    snapshot (f.view);
    EXPECT_FALSE (panel->navigator.previousButton.isVisible());
    EXPECT_FALSE (panel->navigator.nextButton.isVisible());
    EXPECT_TRUE (panel->closeButton.isVisible());

    f.click (panel->closeButton);
    EXPECT_FALSE (f.view.isVisible()) << "close only hides the popup";
    EXPECT_EQ (f.services.issues.getNumIssues(), 1);

    // Added next to the first notice, so the queue now holds two. Paging is hidden because the
    // notice blocks, not because there is nothing to page to.
    auto blocking = std::make_shared<ActionIssue> ("Blocking", std::vector<ZRKIssues::IssueBase::ButtonDescription> {}, true);
    f.services.issues.addIssue (blocking, true, true);
    f.services.issues.setSelectedIssue (blocking);
    f.services.bus.postMessage ("SHOW_ACTIONABLE_ISSUE_POPUP");
    panel = f.view.getVisiblePanel();
    ASSERT_EQ (panel->issue, blocking);
    writePng (snapshot (f.view), "IssuePopupBlocking");
    EXPECT_FALSE (panel->closeButton.isVisible());
    EXPECT_FALSE (panel->navigator.isVisible());
    EXPECT_TRUE (panel->actionButtons.isEmpty()) << "a notice without buttons gets none";
}

TEST (ZRKActionableIssueView, UpdateCardsAreLargerAndHoldTheChangelog)
{
    PopupOnScreen f;
    auto update = std::make_shared<ZRKIssues::DownloadNewVersion> (&f.services, "2.6.0", false);
    // The notes must be on disk, in a folder that exists, before the popup looks for them.
    ZRKPaths::getChangelogFile ("2.6.0").getParentDirectory().createDirectory();
    ZRKPaths::getChangelogFile ("2.6.0").replaceWithText ("2.6.0\nFaster drive stage.\n2.5.1\nFixed the tempo scalar.\n");
    f.services.issues.addIssue (update, true, true);
    f.services.bus.postMessage ("SHOW_ACTIONABLE_ISSUE_POPUP");

    auto* panel = f.view.getVisiblePanel();
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (panel->isUpdateCard());
    // The card is centred: (1100 - 420) / 2 = 340 and (720 - 440) / 2 = 140. The changelog leaves
    // 8 pixels on either side, 420 - 16 = 404.
    EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (340, 140, 420, 440));
    EXPECT_EQ (panel->changelog->getBounds(), juce::Rectangle<int> (8, 170, 404, 214));
    EXPECT_EQ (panel->changelog->getVersion(), "2.6.0");

    const auto picture = snapshot (f.view);
    writePng (picture, "IssuePopupUpdateCard");
    EXPECT_GT (panel->changelog->getTextComponent().layout.getNumLines(), 0) << "painting loaded the notes";

    // A view 400 high cannot hold the 440 card, which shrinks to 376 and leaves 24 in all. The
    // changelog gives up 49 of its height, from 214 to 165, and moves up by 6.
    f.view.setBounds (0, 0, viewWidth, 400);
    EXPECT_EQ (panel->getHeight(), 376);
    EXPECT_EQ (panel->changelog->getBounds(), juce::Rectangle<int> (8, 164, 404, 165));
}

TEST (ZRKActionableIssueView, ActionButtonsShareTheCardWidthAndAnActionThatRemovesItsNoticeKeepsItsCardUntilTheNextRefresh)
{
    PopupOnScreen f;
    Panel* runningPanel = nullptr;
    bool cardExistedDuringAction = false;
    std::shared_ptr<ActionIssue> notice;

    // Runs inside the click and notes which card was showing at that moment. Returning true tells
    // the view that the notice is dealt with and can be removed.
    auto finish = [&]
    {
        runningPanel = f.view.getVisiblePanel();
        return true;
    };

    notice = f.add ("Three buttons", { { "One", [] { return false; } }, { "Two", finish }, { "Three", [] { return false; } } });
    f.services.bus.postMessage ("SHOW_ACTIONABLE_ISSUE_POPUP");
    auto* panel = f.view.getVisiblePanel();
    ASSERT_EQ (panel->actionButtons.size(), 3);

    // The buttons start at 1, 111 and 221, each 108 wide with a gap of 2 between them.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (panel->actionButtons[i]->getBounds(), juce::Rectangle<int> (1 + 110 * i, 300, 108, 39)) << i;

    f.click (*panel->actionButtons[0]);
    EXPECT_EQ (f.services.issues.getNumIssues(), 1) << "an action that answers false leaves its notice";
    EXPECT_TRUE (f.view.isVisible());

    // The action's own removal refreshes the view while the action still runs.
    f.services.bus.postMessage ("ACTIONABLE_ISSUE_QUEUE_CHANGED");
    // panel is used again after the queue message, so that refresh must have kept the card of a
    // notice that is still queued.
    f.click (*panel->actionButtons[1]);
    // Looked up after the click has returned. contains only compares addresses, so a card that had
    // been deleted would give false without being touched.
    cardExistedDuringAction = f.view.panels.contains (runningPanel);
    EXPECT_TRUE (cardExistedDuringAction);
    EXPECT_EQ (f.services.issues.getNumIssues(), 0);
    EXPECT_FALSE (f.view.isVisible()) << "an empty queue hides the popup";

    // After this the pointers panel and runningPanel no longer lead to a card and must not be
    // used.
    f.view.refresh();
    EXPECT_TRUE (f.view.panels.isEmpty()) << "the next refresh deletes the card";

    f.services.bus.postMessage ("SHOW_ACTIONABLE_ISSUE_POPUP");
    EXPECT_TRUE (f.view.isVisible());
    EXPECT_EQ (f.view.getVisiblePanel(), f.view.defaultPanel.get()) << "an empty queue shows the default card";
    writePng (snapshot (f.view), "IssuePopupDefaultCard");

    f.click (*f.view.defaultPanel->actionButtons[0]);
    EXPECT_FALSE (f.view.isVisible());

    // Shown again by hand, so that the message has something to hide.
    f.view.setVisible (true);
    f.services.bus.postMessage ("HIDE_ALL_FLOATING_PANELS");
    EXPECT_FALSE (f.view.isVisible());
}

TEST (ZRKActionableIssueView, AMessageTooWideForTwelvePointsTakesTheLargestFontThatFits)
{
    const auto& fonts = ZRKFonts::get();
    const juce::String text ("A message that is rather long for the card at twelve points");
    const auto width12 = fonts.ui12.getStringWidthFloat (text);
    const auto width10 = fonts.ui10.getStringWidthFloat (text);
    // Makes sure the two fonts really differ in width; otherwise the limits below could not tell
    // them apart.
    ASSERT_GT (width12, width10);

    // The width is taken exactly at and just under each limit. Text as wide as the space still
    // fits, one pixel less moves from ui12 to ui10, and one less than ui10 needs moves on to ui8.
    EXPECT_EQ (Panel::chooseFittingFont (text, width12).getHeight(), fonts.ui12.getHeight());
    EXPECT_EQ (Panel::chooseFittingFont (text, width12 - 1.0f).getHeight(), fonts.ui10.getHeight());
    EXPECT_EQ (Panel::chooseFittingFont (text, width10 - 1.0f).getHeight(), fonts.ui8.getHeight());
}
