/*
 * Drives the tabbed modulation panel on a processor and checks what each action leaves behind in
 * the session, the modulation manager, the node states and the messages sent. A test acts through
 * a simulated click, a posted message or a context menu result and then reads the effect directly.
 * Those reads follow at once, so the tests rely on clicks and messages being handled before the
 * call returns. A modulator is addressed by its tab index in the session, its slot in the
 * modulation manager or its node id in the graph, and these must not be mixed.
 */
#include <gtest/gtest.h>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKSessionState.h"
#include "modulation/ZRKClickableEnvelopeNode.h"
#include "modulation/ZRKModulationManager.h"
#include "parameters/ZRKParameterDefinition.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKVrexNodeId.h"
#include "ui/views/ShownView.h"
#include "ui/views/ZRKModulationTabPanel.h"

namespace
{
    using namespace vrex::test::ui;

    constexpr int modulationTabPanelPanelWidth = 300, modulationTabPanelPanelHeight = 166;

    /** Records the names and first values of the messages it subscribed to. */
    struct MessageRecorder : ZRKMessageListener
    {
        // Each name is registered with the message manager and noted in the listener base as well.
        // Only the names given here reach received, so an empty list says nothing about other
        // messages.
        MessageRecorder (ZRKProcessorInterface* processorInterface, juce::StringArray names) : ZRKMessageListener (processorInterface)
        {
            for (const auto& name : names)
            {
                processorInterface->getMessageManager()->addListener (name, this);
                addSubscribedName (name);
            }
        }

        // An empty first value leaves a trailing space, which is why the tests expect
        // "OPEN_MOD_MATRIX " with a space at the end.
        void handleMessage (const ZRKMessage& message) override { received.add (message.name + " " + message.value1.toString()); }
        juce::StringArray received;
    };

    // Declaration order matters: shown holds a view of the panel and the panel uses the inherited
    // processor, and destruction runs backwards through window, panel and processor.
    struct TabPanelOnProcessor : OnProcessor<>
    {
        TabPanelOnProcessor()
        {
            processor.getModulationManager()->modMatrixAvailable = true;
            panel = std::make_unique<ZRKModulationTabPanel> (&processor);
            panel->setBounds (0, 0, modulationTabPanelPanelWidth, modulationTabPanelPanelHeight);
        }

        juce::var stored() { return session().getProperty (ZRKModulationTabPanel::currentTabId); }

        void show() { shown = std::make_unique<ShownView> (*panel); }
        // Dereferences shown, so a test must call show() first. Tests that only use the context
        // menu skip it, because they hand the result straight to the panel.
        void click (juce::Component& child) { shown->click (child); }

        /** The ids of the menu's top level, 0 for a separator, -1 for a sub-menu. */
        static juce::Array<int> topLevel (const juce::PopupMenu& menu)
        {
            juce::Array<int> ids;
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                ids.add (it.getItem().isSeparator ? 0 : (it.getItem().subMenu != nullptr ? -1 : it.getItem().itemID));
            return ids;
        }

        std::unique_ptr<ZRKModulationTabPanel> panel;
        std::unique_ptr<ShownView> shown;
    };
}

TEST (ZRKModulationTabPanel, AFreshSessionShowsCurve1AndAClickedTabIsRemembered)
{
    TabPanelOnProcessor f;
    auto& p = *f.panel;

    EXPECT_TRUE (p.curve1Tab.selected);
    EXPECT_TRUE (p.curve1Editor.isVisible());
    EXPECT_FALSE (p.followerPanel.isVisible());
    // The stored index is 0 for the follower, 1 for the LFO, and 2 and 3 for the two curves.
    EXPECT_EQ (f.stored(), juce::var (2));

    f.show();
    f.click (p.followTab);
    EXPECT_TRUE (p.followTab.selected);
    EXPECT_FALSE (p.curve1Tab.selected);
    EXPECT_TRUE (p.followerPanel.isVisible());
    EXPECT_FALSE (p.curve1Editor.isVisible());
    EXPECT_EQ (f.stored(), juce::var (0));

    // A new panel on the same session (the editor reopened) shows the follower again.
    f.shown.reset();
    ZRKModulationTabPanel reopened (&f.processor);
    EXPECT_TRUE (reopened.followTab.selected);
    EXPECT_TRUE (reopened.followerPanel.isVisible());

    // An index outside the tabs selects none; a quick-view message recovers, a macro slot changes nothing.
    f.processor.getSessionState()->getTree().setProperty (ZRKModulationTabPanel::currentTabId, 7, nullptr);
    // showTab receives the stored 7, which matches none of the indices 0 to 3, and writes -1 back
    // in its place.
    reopened.showTab (reopened.getStoredTab());
    EXPECT_EQ (f.stored(), juce::var (-1));
    EXPECT_FALSE (reopened.lfoPanel.isVisible() || reopened.followerPanel.isVisible());
    f.processor.getMessageManager()->postMessage ("SHOW_MODULATOR_QUICK_VIEW", 4, {}, {}, {});
    EXPECT_EQ (f.stored(), juce::var (-1));
    // The message value is not a tab index: 0 brings up the LFO, whose stored index is 1.
    f.processor.getMessageManager()->postMessage ("SHOW_MODULATOR_QUICK_VIEW", 0, {}, {}, {});
    EXPECT_TRUE (reopened.lfoTab.selected);
    EXPECT_EQ (f.stored(), juce::var (1));
}

TEST (ZRKModulationTabPanel, SplitsItsWidthIntoFourTabsWithAHandleEach)
{
    TabPanelOnProcessor f;
    auto& p = *f.panel;

    // A border of 1 px on each side leaves 298 of the 300 px, split as 75 + 74 + 74 + 75. Each tab
    // starts where the one before it ends, so no gap opens between them.
    EXPECT_EQ (p.followTab.getBounds(), juce::Rectangle<int> (1, 1, 75, 24));
    EXPECT_EQ (p.lfoTab.getBounds(), juce::Rectangle<int> (76, 1, 74, 24));
    EXPECT_EQ (p.curve1Tab.getBounds(), juce::Rectangle<int> (150, 1, 74, 24));
    EXPECT_EQ (p.curve2Tab.getBounds(), juce::Rectangle<int> (224, 1, 75, 24));

    // The handles step by 75 px, a quarter of the full width, and do not follow the tab edges
    // exactly: the offset inside the tab is 5 px in the first (6 - 1) and 7 px in the last (231 -
    // 224).
    EXPECT_EQ (p.followDragSource.getBounds(), juce::Rectangle<int> (6, 5, 16, 16));
    EXPECT_EQ (p.lfoDragSource.getBounds(), juce::Rectangle<int> (81, 5, 16, 16));
    EXPECT_EQ (p.curve1DragSource.getBounds(), juce::Rectangle<int> (156, 5, 16, 16));
    EXPECT_EQ (p.curve2DragSource.getBounds(), juce::Rectangle<int> (231, 5, 16, 16));

    // The content takes the 142 px left below y = 24, while the tabs reach down to y = 25 and so
    // share one row with it.
    EXPECT_EQ (p.lfoPanel.getBounds(), juce::Rectangle<int> (0, 24, 300, 142));
    EXPECT_EQ (p.followerPanel.getBounds(), juce::Rectangle<int> (0, 24, 300, 142));

    const auto picture = snapshot (p);
    writePng (picture, "modulation-tab-panel");
}

TEST (ZRKModulationTabPanel, TheCurveTabsShowTheSmallEditorsOfTheirOwnCurves)
{
    TabPanelOnProcessor f;
    auto& p = *f.panel;
    p.setBounds (0, 0, 392, modulationTabPanelPanelHeight);
    MessageRecorder recorder (&f.processor, { "SHOW_ENVELOPE_WINDOW" });

    // Casting to a reference makes a node of the wrong type throw instead of yielding a null
    // table. Addresses are compared below, so an editor working on a copy with equal content would
    // fail.
    const auto tableOf = [&f] (int nodeId) { return &dynamic_cast<ZRKClickableEnvelopeNode&> (*f.graph().getNodeForId (nodeId)).getTable(); };
    ASSERT_NE (p.curve1Editor.editor, nullptr);
    ASSERT_NE (p.curve2Editor.editor, nullptr);
    EXPECT_EQ (p.curve1Editor.editor->getModel(), tableOf (ZRKVrexNodeId::curve1));
    EXPECT_EQ (p.curve2Editor.editor->getModel(), tableOf (ZRKVrexNodeId::curve2));
    EXPECT_EQ (p.curve2Editor.controlBar->getNodeId(), ZRKVrexNodeId::curve2);
    EXPECT_EQ (p.curve1Editor.getBounds(), juce::Rectangle<int> (0, 24, 392, 142));
    EXPECT_EQ (p.curve2Editor.getBounds(), juce::Rectangle<int> (0, 24, 392, 142));
    EXPECT_TRUE (p.curve1Editor.isVisible());
    EXPECT_FALSE (p.curve2Editor.isVisible());

    f.show();
    f.click (p.curve2Tab);
    EXPECT_TRUE (p.curve2Editor.isVisible());
    EXPECT_FALSE (p.curve1Editor.isVisible());
    EXPECT_EQ (f.stored(), juce::var (3));

    // The shown editor's open-window button asks for its own curve's large window.
    f.click (p.curve2Editor.controlBar->openWindowButton);
    // Curve 2 sends 2 here, although its tab is stored as 3.
    EXPECT_EQ (recorder.received, juce::StringArray ("SHOW_ENVELOPE_WINDOW 2"));

    writePng (snapshot (p), "modulation-tab-panel-curve2");
}

TEST (ZRKModulationTabPanel, TheContextMenuBypassesAndRemovesTheModulatorsDestinations)
{
    TabPanelOnProcessor f;
    auto& p = *f.panel;
    auto& modulation = *f.processor.getModulationManager();
    const auto slot = p.lfoTab.slot;

    // Without destinations there is just the matrix entry, a separator and the reset; the entry
    // for bypassing all needs at least one connection.
    EXPECT_EQ (TabPanelOnProcessor::topLevel (p.buildContextMenu (p.lfoTab)),
               juce::Array<int> ({ ZRKModulationTabPanel::viewInMatrixId, 0, ZRKModulationTabPanel::resetModulatorId }));

    const int kinds[] = { 13, 17, 33 };
    for (auto kind : kinds)
        modulation.addModulatorConnection (kind, slot, false);

    ASSERT_EQ (p.getDestinations (p.lfoTab), juce::Array<int> ({ 13, 17, 33 }));
    // One bypassed destination out of three is the mixed case: the entry must still offer to
    // bypass, and may read "Enable All" only once all three are bypassed.
    modulation.setConnectionBypass (17, slot, true);

    const auto bypassAllText = [&]
    {
        // The menu is rebuilt on each call because its text depends on the present connections,
        // and it stays in a variable because the iterator refers to it. The true lets the search
        // enter sub-menus; an empty result means the entry is missing.
        auto menu = p.buildContextMenu (p.lfoTab);
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == ZRKModulationTabPanel::bypassAllId)
                return it.getItem().text;
        return juce::String();
    };

    EXPECT_EQ (bypassAllText(), "Bypass All");
    // The already bypassed 17 must stay bypassed, so this sets all destinations to one state and
    // does not toggle each.
    p.handleContextMenuResult (p.lfoTab, ZRKModulationTabPanel::bypassAllId, {});
    for (auto kind : kinds)
        EXPECT_TRUE (modulation.isConnectionBypassed (kind, slot)) << kind;

    EXPECT_EQ (bypassAllText(), "Enable All");
    p.handleContextMenuResult (p.lfoTab, ZRKModulationTabPanel::bypassAllId, {});
    for (auto kind : kinds)
        EXPECT_FALSE (modulation.isConnectionBypassed (kind, slot)) << kind;

    modulation.setConnectionBypass (33, slot, true);
    // The id for a single destination is a base plus its kind, so the bases must lie far enough
    // apart that the ranges of kinds never meet.
    p.handleContextMenuResult (p.lfoTab, ZRKModulationTabPanel::bypassDestinationBaseId + 33, {});
    EXPECT_FALSE (modulation.isConnectionBypassed (33, slot)) << "a ticked destination un-bypasses alone";

    p.handleContextMenuResult (p.lfoTab, ZRKModulationTabPanel::removeDestinationBaseId + 17, {});
    EXPECT_EQ (p.getDestinations (p.lfoTab), juce::Array<int> ({ 13, 33 }));

    p.handleContextMenuResult (p.lfoTab, ZRKModulationTabPanel::removeAllId, {});
    EXPECT_TRUE (p.getDestinations (p.lfoTab).isEmpty());
}

TEST (ZRKModulationTabPanel, ResetEmptiesTheModulatorsStateAndTellsTheEditor)
{
    TabPanelOnProcessor f;
    auto& state = f.processor.getGraphManager()->getNodeState (ZRKVrexNodeId::curve1);
    // One leftover property and one leftover child, because a reset that merely overwrote the
    // properties it knows would leave both behind.
    state.setProperty ("SomethingStale", 5, nullptr);
    state.appendChild (juce::ValueTree ("Stale"), nullptr);

    // Every write of the reset happens while processing is suspended.
    struct SuspensionProbe : juce::ValueTree::Listener
    {
        explicit SuspensionProbe (juce::AudioProcessor& p) : processor (p) {}
        // A write counts as unsuspended if the processor is not suspended at the moment of the
        // callback. Removing a property also arrives here as a property change.
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++writes; unsuspended += processor.isSuspended() ? 0 : 1; }
        void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { ++writes; unsuspended += processor.isSuspended() ? 0 : 1; }
        juce::AudioProcessor& processor;
        int writes = 0, unsuspended = 0;
    } probe (f.processor);
    // The tree keeps a plain pointer to the probe, which dies before the fixture does, so the
    // probe has to be taken off again below.
    state.addListener (&probe);

    MessageRecorder recorder (&f.processor, { "MODULATOR_RESET" });
    f.panel->handleContextMenuResult (f.panel->curve1Tab, ZRKModulationTabPanel::resetModulatorId, {});
    state.removeListener (&probe);

    // Guards the next check: if no write had been seen, a count of zero unsuspended writes would
    // prove nothing.
    EXPECT_GT (probe.writes, 0);
    EXPECT_EQ (probe.unsuspended, 0);
    EXPECT_FALSE (f.processor.isSuspended()) << "processing resumes";

    EXPECT_FALSE (state.hasProperty ("SomethingStale"));
    EXPECT_FALSE (state.getChildWithName ("Stale").isValid());
    EXPECT_EQ (state.getProperty ("SubPresetName"), juce::var ("DEFAULT"));
    EXPECT_EQ (recorder.received, juce::StringArray ("MODULATOR_RESET 4"));
}

TEST (ZRKModulationTabPanel, AClickPointsAnOpenMatrixAtTheTabsModulator)
{
    TabPanelOnProcessor f;
    auto& p = *f.panel;
    auto& matrix = f.processor.getModulationManager()->getMatrixState();
    // With both names recorded, one comparison shows that the expected message came and that its
    // opposite did not.
    MessageRecorder recorder (&f.processor, { "OPEN_MOD_MATRIX", "CLOSE_MOD_MATRIX" });
    f.show();

    // Nothing in the matrix: a plain click only selects the tab.
    f.click (p.lfoTab);
    EXPECT_TRUE (p.lfoTab.selected);
    EXPECT_TRUE (recorder.received.isEmpty());
    EXPECT_EQ (matrix.getSelectedModulator(), -1);

    // Another modulator in the matrix: the click moves the matrix to this one and selects the tab.
    matrix.setSelectedModulator (p.curve2Tab.slot, {}, {});
    f.click (p.followTab);
    EXPECT_EQ (matrix.getSelectedModulator(), p.followTab.slot);
    EXPECT_TRUE (p.followTab.selected);
    EXPECT_EQ (recorder.received, juce::StringArray ("OPEN_MOD_MATRIX "));

    // The tab of the modulator the matrix shows closes it and keeps the selection.
    recorder.received.clear();
    f.click (p.followTab);
    EXPECT_EQ (recorder.received, juce::StringArray ("CLOSE_MOD_MATRIX "));
    EXPECT_TRUE (p.followTab.selected);

    // With Ctrl held the click always takes the matrix path.
    matrix.setSelectedModulator (-1, {}, {});
    recorder.received.clear();
    f.shown->click (p.curve1Tab, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (matrix.getSelectedModulator(), p.curve1Tab.slot);
    EXPECT_EQ (recorder.received, juce::StringArray ("OPEN_MOD_MATRIX "));
    EXPECT_TRUE (p.curve1Tab.selected);
}

TEST (ZRKModulationTabPanel, AfterAResetSyncAndSnapShowTheMappingsTheLfoPlaysAndOneClickChangesIt)
{
    TabPanelOnProcessor f;
    auto& lfo = f.panel->lfoPanel;
    auto& rate = f.parameter (ZRKParameterKind::lfoRate);
    auto& shape = f.parameter (ZRKParameterKind::lfoType);

    // Sync and Snap switched away from their defaults, then the modulator reset.
    f.nodeState (ZRKVrexNodeId::lfo).setProperty ("RateCurrentMapping", 0, nullptr);
    f.nodeState (ZRKVrexNodeId::lfo).setProperty ("TypeCurrentMapping", 0, nullptr);
    // Confirms that the parameter follows the property in the node state, so the reset starts from
    // the switched mapping.
    ASSERT_EQ (rate.getSelectedMappingIndex(), 0);

    f.panel->handleContextMenuResult (f.panel->lfoTab, ZRKModulationTabPanel::resetModulatorId, {});

    const auto defaultRateMapping = ZRKParameterDefinition::forKind (ZRKParameterKind::lfoRate).defaultMappingIndex;
    ASSERT_EQ (rate.getSelectedMappingIndex(), defaultRateMapping);
    EXPECT_EQ (lfo.rateSyncButton.getToggleState(), defaultRateMapping > 0);
    EXPECT_EQ (lfo.shapeSnapButton.getToggleState(), shape.getSelectedMappingIndex() > 0);
    EXPECT_EQ (static_cast<int> (f.nodeState (ZRKVrexNodeId::lfo).getProperty ("RateCurrentMapping")), defaultRateMapping);

    // The first click on Sync is heard: the mapping changes at once.
    f.show();
    f.click (f.panel->lfoTab);
    // A fresh session shows curve 1, so the LFO panel must be brought forward before its button
    // can be clicked.
    ASSERT_TRUE (lfo.isShowing());
    f.click (lfo.rateSyncButton);

    // If the button were out of step with the mapping after the reset, the first click would only
    // bring the two back in line and the index would stay as it was.
    EXPECT_NE (rate.getSelectedMappingIndex(), defaultRateMapping);
    EXPECT_EQ (lfo.rateSyncButton.getToggleState(), rate.getSelectedMappingIndex() > 0);
}
