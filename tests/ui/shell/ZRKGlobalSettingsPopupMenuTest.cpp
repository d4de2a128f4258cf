/*
 * Drives a settings menu through its owning top bar on a real processor, checking the item list,
 * the ticks, the effect of each chosen item and the popup on screen. Most tests open the menu once
 * to get it built, dismiss it at once and then call runItem with an item's id, so no mouse or
 * modal loop is needed. Effects are read back from the global settings, the session state, the
 * logger, the output node's state or counted messages. Ticks are a separate step: they show stored
 * values after updateTicks or after the menu is opened by a press.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKLogger.h"
#include "core/ZRKMessageListener.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKSessionState.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/IssueFixtures.h"
#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "ui/shell/ZRKShellIcons.h"
#include "ui/shell/ZRKVrexTopBar.h"

namespace
{
    using namespace vrex::test::ui;

    /** A real processor with the product's bar; the menu is built as the gear's first press builds it. */
    struct MenuFixture
    {
        // The bar gets its size here so that its gear has a place before a test opens the menu or
        // presses it.
        MenuFixture()
        {
            bar.setBounds (0, 0, 1100, 36);
        }

        // Opening is what creates the menu, so it is opened and closed again before it is handed
        // out. The bar keeps hold of it, and the reference must not outlive the fixture.
        ZRKGlobalSettingsPopupMenu& buildMenu()
        {
            bar.openSettingsMenu();
            juce::PopupMenu::dismissAllActiveMenus();
            return *bar.getSettingsMenu();
        }

        /** Every item with an id, main menu and submenus, as "id text" lines, ticked ones marked with *. */
        static juce::StringArray describe (const juce::PopupMenu& menu)
        {
            juce::StringArray lines;

            // The true argument makes the iterator descend into submenus. Entries with id 0, such
            // as separators, cannot be chosen and are left out.
            for (juce::PopupMenu::MenuItemIterator items (menu, true); items.next();)
                if (const auto& item = items.getItem(); item.itemID != 0)
                    lines.add (juce::String (item.itemID) + " " + item.text + (item.isTicked ? " *" : ""));

            return lines;
        }

        // Reads the ticks as they stand and refreshes nothing, so a test can tell whether the menu
        // updated them by itself or needs updateTicks first.
        juce::StringArray tickedTexts()
        {
            juce::StringArray ticked;

            for (juce::PopupMenu::MenuItemIterator items (bar.getSettingsMenu()->menu, true); items.next();)
                if (items.getItem().isTicked)
                    ticked.add (items.getItem().text);

            return ticked;
        }

        // Must stay above the bar, which is given its address: members are built in this order and
        // destroyed in reverse, so the processor outlives the bar.
        VrexAudioProcessor processor;
        ZRKVrexTopBar bar { &processor, ZRKShellIcons::productWordmark, std::strlen (ZRKShellIcons::productWordmark), nullptr };
    };

    /** Counts the messages of one name and keeps the last first value. */
    struct MessageCounter : public ZRKMessageListener
    {
        // The handler is set before subscribing, so no message can arrive while it is still empty.
        // It captures this, so a counter must stay where it was built.
        MessageCounter (ZRKProcessorInterface* processorInterface, const juce::String& name) : ZRKMessageListener (processorInterface)
        {
            handler = [this] (const ZRKMessage* message) { ++count; lastValue = message->value1; };
            subscribe (name);
        }

        int count = 0;
        // Stays void until the first message, and after that is overwritten by each one.
        juce::var lastValue;
    };
}

TEST (ZRKGlobalSettingsPopupMenu, TheProductMenuListsItsItemsWithIdsInCreationOrder)
{
    MenuFixture f;
    f.processor.getGlobalInfo()->setProperty ("LOG_LEVEL", 2);
    auto& menu = f.buildMenu();

    juce::StringArray texts;

    // The tick mark is cut off because ticks depend on the settings, while this test is about
    // texts and ids; a line without the mark comes back whole.
    for (const auto& line : MenuFixture::describe (menu.menu))
        texts.add (line.upToLastOccurrenceOf (" *", false, false));

    // Ids run from 1 to 36 without a gap across main menu and submenus. The other tests pass these
    // numbers to runItem, so an item inserted in the middle shifts every later id and breaks them
    // too.
    const juce::StringArray expected {
        "1 Initialize preset", "2 Show user presets", "3 View manual", "4 Get help", "5 Collect support info",
        "6 View logs", "7 Log crash reports", "8 Trace", "9 Debug", "10 Info", "11 Warning", "12 Error",
        "13 Walkthrough", "14 0.25x", "15 0.5x", "16 Off", "17 2x", "18 4x", "19 DC filter", "20 Play", "21 Engine",
        "22 50%", "23 60%", "24 70%", "25 80%", "26 90%", "27 100%", "28 110%", "29 125%", "30 150%", "31 175%",
        "32 200%", "33 Low", "34 Medium", "35 High", "36 Enable OpenGL"
    };
    EXPECT_EQ (texts, expected) << "outside developer mode the menu ends with Enable OpenGL";

    juce::StringArray submenus;

    // With false the iterator stays on the main menu, so a nested submenu would not be listed.
    for (juce::PopupMenu::MenuItemIterator items (menu.menu, false); items.next();)
        if (items.getItem().subMenu != nullptr)
            submenus.add (items.getItem().text);

    EXPECT_EQ (submenus, juce::StringArray ({ "Support", "Internal BPM", "Default view", "Window size", "Frame rate" }));
}

TEST (ZRKGlobalSettingsPopupMenu, TicksFollowTheStoredSettingsBeforeEachShowing)
{
    MenuFixture f;
    auto* settings = f.processor.getGlobalInfo();
    // Removing the property differs from storing a default: it tests what is ticked when nothing
    // was ever chosen. The null argument means that no undo manager records the change.
    settings->getTree().removeProperty ("EDITOR_SCALE_FACTOR", nullptr);
    f.processor.getSessionState()->getTree().removeProperty (ZRKSessionState::tempoScalarId, nullptr);
    settings->getTree().removeProperty ("VREX_DEFAULT_VIEW", nullptr);
    settings->setProperty ("FRAME_RATE_INDEX", 2);
    f.processor.getLogger()->setLevel (2);
    auto& menu = f.buildMenu();

    menu.updateTicks();
    auto ticked = f.tickedTexts();
    EXPECT_FALSE (ticked.contains ("100%")) << "no stored window size ticks no step";
    // An absent tempo scalar counts as "Off" and an absent default view as "Play", whereas "High"
    // comes from the stored index 2.
    EXPECT_TRUE (ticked.contains ("Off"));
    EXPECT_TRUE (ticked.contains ("Play"));
    EXPECT_TRUE (ticked.contains ("High"));
    EXPECT_TRUE (ticked.contains ("DC filter")) << "the output node's DC filter is created on";

    // Exactly one step may match: 1.1 ticks "110%" and neither the step below nor the one above.
    settings->setProperty ("EDITOR_SCALE_FACTOR", 1.1);
    menu.updateTicks();
    ticked = f.tickedTexts();
    EXPECT_TRUE (ticked.contains ("110%"));
    EXPECT_FALSE (ticked.contains ("100%"));
    EXPECT_FALSE (ticked.contains ("125%"));
}

TEST (ZRKGlobalSettingsPopupMenu, ChosenItemsWriteTheirSettingsAndPostTheirMessages)
{
    MenuFixture f;
    auto* settings = f.processor.getGlobalInfo();
    // The counters subscribe before any item is run, so each count below starts at zero and covers
    // only the items chosen here.
    MessageCounter scaleChanges (&f.processor, "EDITOR_SCALE_FACTOR_CHANGED");
    MessageCounter openGlChanges (&f.processor, "ENABLE_OPEN_GL_CHANGED");
    MessageCounter tours (&f.processor, "BEGIN_ONBOARDING");
    auto& menu = f.buildMenu();

    // The level must reach both the running logger and the stored settings. The fallback of -1
    // lets a missing property fail instead of passing for a real level.
    menu.runItem (11);
    EXPECT_EQ (f.processor.getLogger()->getLevel(), 3) << "Warning";
    EXPECT_EQ (static_cast<int> (settings->getProperty ("LOG_LEVEL", -1)), 3);
    menu.updateTicks();
    EXPECT_TRUE (f.tickedTexts().contains ("Warning"));
    EXPECT_FALSE (f.tickedTexts().contains ("Info"));

    // Item 30 is "150%", stored as the factor 1.5 and not as a percentage, with a single message
    // for the one change.
    menu.runItem (30);
    EXPECT_DOUBLE_EQ (static_cast<double> (settings->getProperty ("EDITOR_SCALE_FACTOR", 0.0)), 1.5);
    EXPECT_EQ (scaleChanges.count, 1);

    // The starting value is read rather than assumed, because the item flips whatever is stored.
    const auto openGl = static_cast<bool> (settings->getProperty ("ENABLE_OPEN_GL", false));
    menu.runItem (36);
    EXPECT_EQ (static_cast<bool> (settings->getProperty ("ENABLE_OPEN_GL", false)), ! openGl);
    EXPECT_EQ (openGlChanges.count, 1);

    // Item 17 is "2x". Its value goes to the session state, unlike the choices around it, which go
    // to the global settings.
    menu.runItem (17);
    EXPECT_DOUBLE_EQ (static_cast<double> (f.processor.getSessionState()->getTree().getProperty (ZRKSessionState::tempoScalarId)), 2.0);

    // Item 21, "Engine", stores 1. The fallback is 0, so a write that never happened cannot pass.
    menu.runItem (21);
    EXPECT_EQ (static_cast<int> (settings->getProperty ("VREX_DEFAULT_VIEW", 0)), 1);

    // Item 33, "Low", stores index 0, the other end of the range from the 2 that ticks "High".
    menu.runItem (33);
    EXPECT_EQ (static_cast<int> (settings->getProperty ("FRAME_RATE_INDEX", -1)), 0);

    menu.runItem (13);
    EXPECT_EQ (tours.count, 1);
    EXPECT_EQ (static_cast<int> (tours.lastValue), 0) << "the tour starts at its first card";

    // The filter lives in the output node's state, not in the settings. Two runs of item 19 switch
    // it off and on again, and the tick is read without updateTicks, so running the item has to
    // refresh it.
    auto& outputState = f.processor.getGraphManager()->getNodeState (ZRKVrexTopBar::outputNodeId);
    menu.runItem (19);
    EXPECT_FALSE (static_cast<bool> (outputState.getProperty ("DCFilterActive")));
    EXPECT_FALSE (f.tickedTexts().contains ("DC filter")) << "the tick follows at once";
    menu.runItem (19);
    EXPECT_TRUE (static_cast<bool> (outputState.getProperty ("DCFilterActive")));
    EXPECT_TRUE (f.tickedTexts().contains ("DC filter"));

    // No item has the id 0 or 99, and both must pass without effect or crash; 0 is also what a
    // popup menu reports when it is dismissed without a choice.
    menu.runItem (0);
    menu.runItem (99);
}

TEST (ZRKGlobalSettingsPopupMenu, WebPagesAndFoldersGoThroughTheDesktop)
{
    MenuFixture f;
    // Has to be alive while the items run, since it collects the files to reveal and the pages to
    // open that are checked at the end.
    vrex::test::RecordingDesktop desktop;
    auto& menu = f.buildMenu();

    // A fresh support folder gets its Default preset; without it the preset operation reports.
    ASSERT_TRUE (ZRKPaths::getDefaultPresetFile().deleteFile());
    // Item 1 needs the Default preset, which has just been deleted, so the failure must surface as
    // the selected issue of the processor.
    menu.runItem (1);
    ASSERT_NE (f.processor.getIssueManager()->getSelectedIssue(), nullptr) << "a missing Default preset is reported by the preset operation";

    // Items 2 and 6 reveal a file or folder, items 3 and 4 open a web page. The two kinds are
    // recorded in separate lists, each in the order of the calls.
    menu.runItem (2);
    menu.runItem (3);
    menu.runItem (4);
    menu.runItem (6);

    ASSERT_EQ (desktop.revealed.size(), 2);
    EXPECT_TRUE (desktop.revealed[0].endsWith ("Presets/User"));
    EXPECT_TRUE (desktop.revealed[1].endsWith ("Logs/Vrex.log"));
    ASSERT_EQ (desktop.opened.size(), 2);
    EXPECT_TRUE (desktop.opened[0].endsWith ("/vrex-manual"));
    EXPECT_TRUE (desktop.opened[1].endsWith ("/support"));
}

TEST (ZRKGlobalSettingsPopupMenu, IsBuiltOnceOnTheFirstPressAndScalarTextsDropTrailingZeros)
{
    MenuFixture f;
    auto& menu = f.buildMenu();
    EXPECT_EQ (menu.tickRecords.size(), 36u);

    // A second press must reuse the menu. Appending the items again would leave 72 records instead
    // of 36.
    f.bar.openSettingsMenu();
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_EQ (f.bar.getSettingsMenu()->tickRecords.size(), 36u) << "the menu is built once";

    // The number keeps only the decimals it needs: 0.25 stays "0.25x", 4.0 becomes "4x", and 1.0
    // is not a number at all but "Off".
    EXPECT_EQ (ZRKGlobalSettingsPopupMenu::getScalarText (0.25), "0.25x");
    EXPECT_EQ (ZRKGlobalSettingsPopupMenu::getScalarText (1.0), "Off");
    EXPECT_EQ (ZRKGlobalSettingsPopupMenu::getScalarText (4.0), "4x");
}

TEST (ZRKGlobalSettingsPopupMenu, ThePressedGearShowsTheMenuBelowItWithItsTicks)
{
    // Generous: an unoptimised sanitizer build on a busy machine takes seconds to open its first window and menu.
    constexpr int menuOpenTimeOutMs = 20000;
    MenuFixture f;
    // Stored before the press and never followed by updateTicks in this test, so a ticked "110%"
    // at the end can only come from opening the menu.
    f.processor.getGlobalInfo()->setProperty ("EDITOR_SCALE_FACTOR", 1.1);
    DesktopWindow window (f.bar, 1100, 36);

    // A menu closes itself at once while the application is not in front, and a new window only
    // brings it there once the display has given it the focus.
    window.window.toFront (true);
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([] { return juce::Process::isForegroundProcess(); }, menuOpenTimeOutMs));

    // The bar fills the window, so the button's position within the bar serves as the position of
    // the mouse.
    const auto gear = f.bar.settingsButton.getBounds().getCentre().toFloat();
    window.pressMouse (gear);
    window.releaseMouse (gear);

    juce::Component* menuWindow = nullptr;
    // The menu opens while messages are being handled, so they are pumped until it shows. The
    // result is ignored because a time-out leaves menuWindow null, which the assertion below
    // reports.
    vrex::test::pumpMessagesUntil ([&]
    {
        // Any desktop component that is showing and is not the test's own window is taken to be
        // the menu.
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent (i); c != &window.window && c->isShowing())
                menuWindow = c;

        return menuWindow != nullptr;
    }, menuOpenTimeOutMs);

    ASSERT_NE (menuWindow, nullptr) << "the menu opened without a modal loop";
    ASSERT_NE (f.bar.getSettingsMenu(), nullptr);

    const auto menuArea = menuWindow->getScreenBounds();
    const auto barArea = window.window.getScreenBounds();
    // The button's bottom edge is relative to the bar, so the window's top is added to compare
    // screen positions; one pixel of overlap is allowed.
    EXPECT_GE (menuArea.getY(), barArea.getY() + f.bar.settingsButton.getBottom() - 1) << "below the gear";

    // The picture has the 36 pixels of the bar on top, then the menu at its real horizontal
    // offset, then 10 spare pixels.
    juce::Image sheet (juce::Image::ARGB, 1100, 36 + menuArea.getHeight() + 10, true);
    {
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff282c33));
        g.drawImageAt (snapshot (f.bar), 0, 0);
        g.drawImageAt (menuWindow->createComponentSnapshot (menuWindow->getLocalBounds()), menuArea.getX() - barArea.getX(), 36);
    }
    writePng (sheet, "TopBarWithSettingsMenu");
    // Closing the menu is finished by later messages, so they are pumped briefly before the bar
    // and its window go away.
    juce::PopupMenu::dismissAllActiveMenus();
    vrex::test::pumpMessagesFor (50);

    juce::StringArray ticked;

    for (juce::PopupMenu::MenuItemIterator items (f.bar.getSettingsMenu()->menu, true); items.next();)
        if (items.getItem().isTicked)
            ticked.add (items.getItem().text);

    EXPECT_TRUE (ticked.contains ("110%")) << "ticks were refreshed before showing";
}

TEST (ZRKGlobalSettingsPopupMenu, InDeveloperModeTheProfilingItemPostsItsNewValueAndTheScreenshotItemFollows)
{
    {
        // The mode is saved to the settings file by a first processor, which is gone before the
        // fixture builds its own, so the second one has to pick the mode up from disk.
        VrexAudioProcessor earlier;
        earlier.getGlobalInfo()->setProperty ("DEV_FEATURES_MODE", true);
        earlier.getGlobalInfo()->saveToFile();
    }

    MenuFixture f;
    ASSERT_TRUE (f.processor.getGlobalInfo()->isDevFeaturesMode());
    MessageCounter profiling (&f.processor, "PROCESSOR_PROFILING_CHANGED");
    MessageCounter screenshots (&f.processor, "TAKE_UI_SCREENSHOT");
    auto& menu = f.buildMenu();

    const auto lines = MenuFixture::describe (menu.menu);
    // The usual 36 items plus two. This is an assertion and not an expectation because the next
    // lines index 36 and 37.
    ASSERT_EQ (lines.size(), 38);
    EXPECT_EQ (lines[36], "37 Dev | Processor profiling");
    EXPECT_EQ (lines[37], "38 Dev | Take screenshot");

    // The message carries the new state: the first run sends true and the second false.
    menu.runItem (37);
    EXPECT_EQ (profiling.count, 1);
    EXPECT_TRUE (static_cast<bool> (profiling.lastValue));
    menu.runItem (37);
    EXPECT_FALSE (static_cast<bool> (profiling.lastValue));

    menu.runItem (38);
    EXPECT_EQ (screenshots.count, 1);
}
