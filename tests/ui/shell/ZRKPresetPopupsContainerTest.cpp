/*
 * Checks when the preset popup opens, switches and closes, with the popup placed among the parts
 * of a main view that a press may land on. The fixture puts the top bar, three knobs and the issue
 * view around it in one window, and the bar and the popup share a single model. Messages on the
 * services' bus open and close the popup, and each is followed by a short run of the message loop
 * so that it is delivered before the test looks. Presses go through the window like real mouse
 * input, except in the last test, where the press must reach a menu that has a desktop window of
 * its own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/ZRKGlobalInfo.h"
#include "support/MessagePump.h"
#include "support/PresetLibraryFixtures.h"
#include "support/ui/EditorHarness.h"
#include "ui/controls/ZRKParameterKnob.h"
#include "ui/shell/ZRKActionableIssueView.h"
#include "ui/shell/ZRKMouseMenuAnchor.h"
#include "ui/shell/ZRKPresetPopupsContainer.h"
#include "ui/shell/ZRKShellIcons.h"
#include "ui/shell/ZRKVrexTopBar.h"

namespace
{
    using namespace vrex::test::ui;

    // Supplies global info from its own member, so the pointer handed out stays valid for as long
    // as the services do.
    struct PopupServices : public vrex::test::PresetLibraryServices
    {
        ZRKGlobalInfoInterface* getGlobalInfo() override { return &settings; }
        ZRKGlobalInfo settings { this };
    };

    /** A knob reporting a host-parameter index, as a bound macro knob does. */
    struct KnobOf : public ZRKParameterKnob
    {
        KnobOf (ZRKProcessorInterface* processorInterfaceToUse, int index) : ZRKParameterKnob (processorInterfaceToUse, nullptr)
        {
            // This number alone sets the three knobs of the fixture apart: the popup stays open
            // for presses on 11 and 12, and 5 is not on its list.
            parameterIndex = index;
        }
    };

    /** The popup with the parts of a main view that a press may land on, in one window. */
    struct MainViewParts
    {
        MainViewParts()
        {
            content.setBounds (0, 0, 1100, 720);
            content.addAndMakeVisible (bar);
            bar.setBounds (0, 0, 1100, 36);
            // Added without being made visible, because the tests expect the popup to stay hidden
            // until a message shows it.
            content.addChildComponent (popup);
            popup.setBounds (218, 38, 664, 390);
            // Matches the indices given to macro1 and macro2 below; changing one side alone would
            // make presses on those knobs close the popup.
            popup.keepOpenParameterIndices = { 11, 12 };

            int x = 100;

            // Places the knobs at x 100, 200 and 300, so their centres are (130, 530), (230, 530)
            // and (330, 530). They lie below the popup, which ends at y 38 + 390 = 428, and so a
            // press on them is a press outside it.
            for (auto* knob : { &macro1, &macro2, &otherKnob })
            {
                content.addAndMakeVisible (*knob);
                knob->setBounds (x, 500, 60, 60);
                x += 100;
            }

            content.addAndMakeVisible (issueView);
            issueView.setBounds (700, 450, 300, 260);
        }

        void press (juce::Point<int> at)
        {
            window.pressMouse (at.toFloat());
            window.releaseMouse (at.toFloat());
        }

        void post (const char* name)
        {
            services.bus.postMessage (name);
            // Messages arrive through the message loop, so without this wait the popup would still
            // be in its old state when the caller checks it.
            vrex::test::pumpMessagesFor (20);
        }

        // The order of the members matters. The services come first because the others are built
        // from them, and the window comes last because it shows the content; destruction runs in
        // reverse, so the window goes before the components and the services go last.
        PopupServices services;
        std::unique_ptr<ZRKPresetViewModel> model { services.makeModel ({}) };
        juce::Component content;
        ZRKVrexTopBar bar { &services, ZRKShellIcons::productWordmark, std::strlen (ZRKShellIcons::productWordmark), model.get() };
        ZRKPresetPopupsContainer popup { &services, model.get() };
        KnobOf macro1 { &services, 11 }, macro2 { &services, 12 }, otherKnob { &services, 5 };
        ZRKActionableIssueView issueView { &services };
        DesktopWindow window { content, 1100, 720 };
    };
}

// A show message has three outcomes: it opens a hidden popup, closes one that already shows its
// kind of view, and switches one that shows the other kind. The two hide messages only close.
TEST (ZRKPresetPopupsContainer, EachShowMessageTogglesItsOwnKindOfViewAndSwitchesFromTheOther)
{
    MainViewParts f;
    EXPECT_FALSE (f.popup.isVisible());

    f.post ("SHOW_SAVE_PRESET_VIEW");
    EXPECT_TRUE (f.popup.isVisible());
    EXPECT_EQ (f.model->getView(), ZRKPresetViewModel::saveView);
    EXPECT_TRUE (f.popup.getSaveView().isVisible());
    EXPECT_FALSE (f.popup.getLoadView().isVisible());

    f.post ("SHOW_SAVE_PRESET_VIEW");
    EXPECT_FALSE (f.popup.isVisible()) << "the second save message closes it";

    f.post ("SHOW_SAVE_PRESET_VIEW");
    f.post ("SHOW_PRESET_BROWSER_VIEW");
    EXPECT_TRUE (f.popup.isVisible()) << "the browser message switches from the save view without closing";
    // The browser message returns to the load view used last, be it packs or tags, so the test
    // asks the model instead of naming one.
    EXPECT_EQ ((int) f.model->getView(), f.model->getLastLoadView());
    EXPECT_TRUE (f.popup.getLoadView().isVisible());
    EXPECT_FALSE (f.popup.getSaveView().isVisible());

    f.post ("SHOW_PRESET_BROWSER_VIEW");
    EXPECT_FALSE (f.popup.isVisible());

    f.post ("SHOW_PRESET_BROWSER_VIEW");
    f.post ("HIDE_PRESET_VIEW");
    EXPECT_FALSE (f.popup.isVisible());

    f.post ("SHOW_SAVE_PRESET_VIEW");
    writePng (snapshot (f.content), "PresetPopupsContainer");
    f.post ("HIDE_PRESET_SAVE_VIEW");
    EXPECT_FALSE (f.popup.isVisible());
}

TEST (ZRKPresetPopupsContainer, PressesOnMacroKnobsTheTopBarAndTheIssuePopupKeepItOpenAndOthersCloseIt)
{
    MainViewParts f;
    f.post ("SHOW_SAVE_PRESET_VIEW");
    ASSERT_TRUE (f.popup.isVisible());

    struct Case
    {
        const char* where;
        juce::Point<int> at;
        bool staysOpen;
    };

    // Positions are in the content's coordinates. The bar sits at (0, 0), so the centres of its
    // buttons need no conversion. The point (850, 580) is the middle of the issue view, 700 + 150
    // and 450 + 130. The one closing case comes last.
    const Case cases[] {
        { "inside the popup", { 400, 200 }, true },
        { "macro knob 11", { 130, 530 }, true },
        { "macro knob 12", { 230, 530 }, true },
        { "the top bar's tooltip button", f.bar.tooltipButton.getBounds().getCentre(), true },
        { "the top bar's random-preset button", f.bar.randomPresetButton.getBounds().getCentre(), true },
        { "the issue popup", { 850, 580 }, true },
        { "another knob", { 330, 530 }, false },
    };

    for (const auto& c : cases)
    {
        // The show message toggles, so it closes a popup left open by the case before; the second
        // post then opens it again. Whatever the earlier state, each press meets a popup that has
        // just been opened.
        f.post ("SHOW_SAVE_PRESET_VIEW");

        if (! f.popup.isVisible())
            f.post ("SHOW_SAVE_PRESET_VIEW");

        ASSERT_TRUE (f.popup.isVisible()) << c.where;
        f.press (c.at);
        EXPECT_EQ (f.popup.isVisible(), c.staysOpen) << c.where;
    }
}

TEST (ZRKPresetPopupsContainer, APressOnItsOwnMenuOutsideThePopupLeavesItOpen)
{
    MainViewParts f;
    // Declared after the fixture and so destroyed before it, while the popup it is added to still
    // exists.
    ZRKMouseMenuAnchor anchor;
    f.popup.addAndMakeVisible (anchor);
    f.post ("SHOW_SAVE_PRESET_VIEW");
    ASSERT_TRUE (f.popup.isVisible());

    // A menu opened near the popup's lower right corner reaches past the popup.
    f.window.window.getPeer()->grabFocus();
    // JUCE menus can dismiss themselves while the process is not in the foreground, so the test
    // gives it up to five seconds to get there before opening one.
    vrex::test::pumpMessagesUntil ([] { return juce::Process::isForegroundProcess(); }, 5000);
    // The popup's lower right corner is (882, 428), so the mouse goes to (878, 424). A menu that
    // opens there has just 4 px of popup left to its right and below.
    f.window.moveMouse (f.popup.getBounds().getBottomRight().toFloat() - juce::Point<float> (4.0f, 4.0f));
    juce::PopupMenu menu;
    menu.addItem (1, "Reveal file");
    menu.addItem (2, "Verify preset list");
    anchor.showAtMouse (menu, [] (int) {});

    juce::Component* menuWindow = nullptr;
    // The menu is a separate desktop window that appears some time later. It is found by the name
    // "menu" among the desktop's components, and must be showing to count.
    vrex::test::pumpMessagesUntil ([&]
    {
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent (i); c->getName() == "menu" && c->isShowing())
                menuWindow = c;

        return menuWindow != nullptr;
    }, 5000);
    ASSERT_NE (menuWindow, nullptr);

    const auto menuArea = menuWindow->getScreenBounds();
    const auto popupArea = f.popup.getScreenBounds();
    // Still inside the menu, close to its lower right corner, where it is furthest from the popup.
    const juce::Point<int> outside (menuArea.getRight() - 3, menuArea.getBottom() - 6);
    // If the point lay over the popup, the press would count as an inside press and the test would
    // prove nothing.
    ASSERT_FALSE (popupArea.contains (outside));

    auto* peer = menuWindow->getPeer();
    const auto local = peer->globalToLocal (outside.toFloat());
    // Moves the real pointer as well, so code that asks for the mouse position gets the same place
    // as the event reports.
    juce::Desktop::setMousePosition (outside);
    // Goes to the menu's own peer in that peer's local coordinates, because the fixture's press
    // helper reaches only the main window. Only the button going down is sent.
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, local, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    EXPECT_TRUE (f.popup.isVisible()) << "the press on the popup's own menu";

    juce::PopupMenu::dismissAllActiveMenus();
    // The menu reports its end through the message loop, so the anchor is asked only after a short
    // wait.
    vrex::test::pumpMessagesFor (50);
    EXPECT_FALSE (anchor.isShowingMenu());
}
