#include <gtest/gtest.h>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "modulation/ZRKClickableEnvelopeNode.h"
#include "plugin/VrexAudioProcessor.h"
#include "plugin/VrexAudioProcessorEditor.h"
#include "support/ModulationFixtures.h"
#include "support/ui/EditorHarness.h"
#include "tables/ZRKVrexNodeId.h"
#include "ui/foundation/ZRKFloatingPanelBase.h"
#include "ui/views/ZRKVrexMainView.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    /** The product's editor as a host opens it, on the desktop at the design size, with the close messages recorded. */
    struct EditorWithCurveWindows
    {
        EditorWithCurveWindows()
        {
            editor.reset (dynamic_cast<VrexAudioProcessorEditor*> (processor.createEditorIfNeeded()));
            window = std::make_unique<DesktopWindow> (*editor, 1100, 720);
            recorder.subscribe ("CLOSE_ENVELOPE_WINDOW");
        }

        ~EditorWithCurveWindows()
        {
            window.reset();
            editor.reset();
        }

        ZRKVrexMainView& mainView() { return editor->getMainView(); }
        ZRKClickableWavetableContainerView_Large& curveWindow (int curve) { return mainView().getCurveWindow (curve); }

        ZRKClickableWavetable& curveModel (int nodeId)
        {
            return dynamic_cast<ZRKClickableEnvelopeNode*> (processor.getGraphManager()->getNodeForId (nodeId))->getTable();
        }

        void post (const juce::String& name, juce::var value = {}) { processor.getMessageManager()->postMessage (name, value); }

        /** Which curve windows are open: 0 none, 1 or 2 one of them, 3 both. */
        int openWindows() { return (curveWindow (1).isVisible() ? 1 : 0) + (curveWindow (2).isVisible() ? 2 : 0); }

        void click (juce::Point<float> position)
        {
            window->pressMouse (position);
            window->releaseMouse (position);
        }

        /** The centre of a component, in the editor's (and window's) coordinates at scale 1. */
        juce::Point<float> centreOf (juce::Component& component)
        {
            return editor->getLocalArea (&component, component.getLocalBounds()).getCentre().toFloat();
        }

        VrexAudioProcessor processor;
        std::unique_ptr<VrexAudioProcessorEditor> editor;
        std::unique_ptr<DesktopWindow> window;
        MessageRecorder recorder { &processor };
    };
}

TEST (ZRKVrexMainViewCurveWindow, BuildsBothCurvesWindowsHiddenOverTheWholeViewOnTheirOwnCurves)
{
    EditorWithCurveWindows f;
    ASSERT_EQ (f.editor->getWidth(), 1100);

    for (const auto curve : { 1, 2 })
    {
        SCOPED_TRACE (curve);
        auto& window = f.curveWindow (curve);
        EXPECT_FALSE (window.isVisible());
        EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 1100, 720));
        EXPECT_EQ (window.container.getModulatorSlot(), curve);
        EXPECT_EQ (window.container.editor.getModel(), &f.curveModel (curve == 1 ? ZRKVrexNodeId::curve1 : ZRKVrexNodeId::curve2));

        // Over the top bar and the views, under the issue popup and the tour, which must stay reachable.
        auto& view = f.mainView();
        const auto depth = view.getIndexOfChildComponent (&window);
        EXPECT_GT (depth, view.getIndexOfChildComponent (&view.getTopBar()));
        EXPECT_GT (depth, view.getIndexOfChildComponent (&view.getEngineView()));
        EXPECT_LT (depth, view.getIndexOfChildComponent (&view.getActionableIssueView()));
        EXPECT_LT (depth, view.getIndexOfChildComponent (&view.getOnboardingView()));
    }
}

TEST (ZRKVrexMainViewCurveWindow, TheWindowMessagesOpenTheAskedCurveAndCloseBoth)
{
    EditorWithCurveWindows f;

    const struct
    {
        const char* name;
        juce::var curve;
        int open;
    } showCases[] = {
        { "curve 1", 1, 1 },
        { "curve 2", 2, 2 },
        { "no curve number", {}, 0 },
        { "a curve that does not exist", 3, 0 },
        { "zero", 0, 0 },
    };

    for (const auto& c : showCases)
    {
        SCOPED_TRACE (c.name);
        f.post ("SHOW_ENVELOPE_WINDOW", c.curve);
        EXPECT_EQ (f.openWindows(), c.open);
        f.post ("CLOSE_ENVELOPE_WINDOW");
        EXPECT_EQ (f.openWindows(), 0);
    }

    // Opening the second while the first is open shows both; one close hides both.
    f.post ("SHOW_ENVELOPE_WINDOW", 1);
    f.post ("SHOW_ENVELOPE_WINDOW", 2);
    EXPECT_EQ (f.openWindows(), 3);
    f.post ("CLOSE_ENVELOPE_WINDOW");
    EXPECT_EQ (f.openWindows(), 0);

    // Hiding every floating panel closes an open window and says so, so the displays under it refresh again.
    f.post ("SHOW_ENVELOPE_WINDOW", 2);
    f.recorder.messages.clear();
    f.post (ZRKFloatingPanelBase::hideAllMessage);
    EXPECT_EQ (f.openWindows(), 0);
    ASSERT_EQ (f.recorder.messages.size(), 1u);
    EXPECT_EQ (f.recorder.messages[0].name, "CLOSE_ENVELOPE_WINDOW");
}

TEST (ZRKVrexMainViewCurveWindow, AnOpenWindowCoversTheViewsAndClosesOnTheBackdropOrItsCloseButton)
{
    EditorWithCurveWindows f;
    auto& window = f.curveWindow (2);
    f.post ("SHOW_ENVELOPE_WINDOW", 2);
    ASSERT_TRUE (window.isVisible());
    writePng (snapshot (*f.editor), "main-view-curve-window-2");

    // The tab strip lies under the dimmed backdrop: the pointer finds the window there, not the tabs.
    f.window->moveMouse (f.centreOf (f.mainView().getTabs()));
    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    EXPECT_EQ (under, &window);

    // A press inside the panel keeps it open; one on the backdrop closes it.
    f.click (f.centreOf (window.container.editor));
    EXPECT_EQ (f.openWindows(), 2);
    f.click ({ 20.0f, 700.0f });
    EXPECT_EQ (f.openWindows(), 0);

    f.post ("SHOW_ENVELOPE_WINDOW", 1);
    f.click (f.centreOf (f.curveWindow (1).container.closeButton));
    EXPECT_EQ (f.openWindows(), 0);
}
