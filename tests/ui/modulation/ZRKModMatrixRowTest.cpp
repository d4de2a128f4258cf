/*
 * Exercises rows of the modulation matrix inside their list box, from choosing a source, target or
 * depth source to what the row then shows. A test connects modulators through the fixture's
 * services, then rebuilds the list before it touches a row. Most edits call the row's choose
 * methods with menu ids; clicks are sent where the button itself is under test. The outcome is
 * read from the modulation manager or the node's stored properties, from the row data of the model
 * and from the row's child components.
 */
#include <gtest/gtest.h>

#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameterDefinition.h"
#include "services/ZRKEditKind.h"
#include "support/MessagePump.h"
#include "support/ui/KnobServices.h"
#include "tables/ZRKModulationPropertyStems.h"
#include "tables/ZRKVrexNodeId.h"
#include "ui/modulation/ZRKModMatrixListBox.h"
#include "ui/modulation/ZRKModMatrixMenuIds.h"
#include "ui/modulation/ZRKModMatrixRow.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    constexpr int macro1Amount = 11;

    /** The matrix list with six rows of room, shown in a window. */
    struct ModMatrixRowListInWindow
    {
        ModMatrixRowListInWindow()
        {
            // A list box creates components for rows in view, so the height leaves room for more
            // rows than a test fills; row() relies on that.
            listBox.setSize (801, 6 * ZRKModMatrixListBox::rowHeight);
        }

        void rebuild()
        {
            listBox.clearRows();
            listBox.rebuild();
        }

        // The index must be a listed row in view, as other indexes have no row component. The list
        // may recycle its components, so fetch the row again after an edit that changes the rows.
        ZRKModMatrixRow& row (int index)
        {
            auto* row = dynamic_cast<ZRKModMatrixRow*> (listBox.list.getComponentForRowNumber (index));
            jassert (row != nullptr);
            return *row;
        }

        const ZRKModulationConnectionInfo& line (int index) { return listBox.model.getRow (index); }

        /** The centre of a row's child, in window coordinates. */
        juce::Point<float> centreOf (juce::Component& child)
        {
            return window.window.getLocalArea (&child, child.getLocalBounds()).getCentre().toFloat();
        }

        // Reads the value stored in the node's state, past the modulation manager. The slot comes
        // before the property kind here, and the reverse in getModulationPropertyID().
        juce::var nodeProperty (int kind, int slot, int propertyKind)
        {
            const auto& definition = ZRKParameterDefinition::forKind (kind);
            return services.graph.getNodeState (definition.nodeId).getProperty (definition.getModulationPropertyID (propertyKind, slot));
        }

        KnobServices services;
        ZRKModMatrixListBox listBox { &services };
        DesktopWindow window { listBox, 801, 6 * ZRKModMatrixListBox::rowHeight };
    };

    /** Whether the item of an id is enabled and ticked, searching submenus too. */
    std::pair<bool, bool> stateOf (const juce::PopupMenu& menu, int itemId)
    {
        // The iterator enters submenus because of its second argument, and the items that open a
        // submenu are skipped so that a match is a real choice. A missing id fails the test and
        // returns false for both flags, so callers expecting false do not pass silently.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == itemId && it.getItem().subMenu == nullptr)
                return { it.getItem().isEnabled, it.getItem().isTicked };

        ADD_FAILURE() << "no item " << itemId;
        return {};
    }

    // Converts a value to its menu item id; the tests use it for parameter kinds as well as slots,
    // despite the name.
    int forSlot (int slot) { return ZRKModMatrixMenuIds::forValue (slot); }
}

TEST (ModMatrixRow, ChoosingNoSourceRemovesTheConnectionAndKeepsAnUnfinishedRowWithItsTarget)
{
    ModMatrixRowListInWindow f;
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.5f);
    f.rebuild();
    ASSERT_EQ (f.listBox.getNumRows(), 2);

    f.row (0).chooseSource (ZRKModMatrixMenuIds::none);

    EXPECT_FALSE (f.services.modulation().getModulatorConnection (Kind::cutoff, ZRKModulatorSlot::lfo).valid);
    // The count is 2 as before, for a different reason: an unfinished row and the blank one, where
    // it was a connection and the blank one.
    ASSERT_EQ (f.listBox.getNumRows(), 2);
    EXPECT_FALSE (f.line (0).valid);
    EXPECT_EQ (f.line (0).modulatorSlot, -1);
    EXPECT_EQ (f.line (0).parameterIndex, Kind::cutoff);
    EXPECT_EQ (f.row (0).sourceButton.getButtonText(), "---");
    EXPECT_EQ (f.row (0).destinationButton.getButtonText(), ZRKParameterDefinition::forKind (Kind::cutoff).displayName);
}

TEST (ModMatrixRow, ADepthSourceTakesTheAmountAndGivesItBackWhenRemoved)
{
    ModMatrixRowListInWindow f;
    auto& manager = f.services.modulation();
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.5f);
    f.rebuild();
    // Making the connection may already have recorded edits, so the list is emptied for the count
    // of exactly one further down.
    f.services.analytics.edits.clear();

    f.row (0).chooseDepthSource (forSlot (ZRKModulatorSlot::curve1));

    // The 0.5 moves from the amount to the depth range and leaves 0 behind; removing the depth
    // source moves it back the same way.
    EXPECT_FLOAT_EQ (manager.getDepthModRange (Kind::cutoff, ZRKModulatorSlot::lfo), 0.5f);
    EXPECT_FLOAT_EQ (manager.getModulationAmount (Kind::cutoff, ZRKModulatorSlot::lfo), 0.0f);
    EXPECT_EQ (manager.getModulatorConnection (Kind::cutoff, ZRKModulatorSlot::lfo).depthModulatorSlot, ZRKModulatorSlot::curve1);
    EXPECT_EQ (std::count (f.services.analytics.edits.begin(), f.services.analytics.edits.end(), ZRKEditKind::DepthModulationCreated), 1);
    EXPECT_EQ (f.row (0).depthSourceButton.getButtonText(), "Curve 1");
    EXPECT_TRUE (f.row (0).depthRangeSlider.isEnabled());

    f.row (0).chooseDepthSource (ZRKModMatrixMenuIds::none);

    EXPECT_FLOAT_EQ (manager.getModulationAmount (Kind::cutoff, ZRKModulatorSlot::lfo), 0.5f);
    EXPECT_FLOAT_EQ (manager.getDepthModRange (Kind::cutoff, ZRKModulatorSlot::lfo), 0.0f);
    EXPECT_FALSE (manager.getModulatorConnection (Kind::cutoff, ZRKModulatorSlot::lfo).depthModValid);
    EXPECT_EQ (f.listBox.getNumRows(), 2);
}

TEST (ModMatrixRow, CompletingARowWithoutAmountGivesAQuarterAndKeepsItsPolarityAndSkew)
{
    ModMatrixRowListInWindow f;
    f.rebuild();
    ASSERT_EQ (f.listBox.getNumRows(), 1);

    auto& blank = f.row (0);
    blank.chooseSource (forSlot (ZRKModulatorSlot::curve2));
    EXPECT_FALSE (f.line (0).valid);
    EXPECT_EQ (f.line (0).modulatorSlot, ZRKModulatorSlot::curve2);
    EXPECT_EQ (f.listBox.getNumRows(), 2);   // a fresh blank row follows the unfinished one

    // With the source chosen but no target there is no connection to store these settings in. They
    // stay in the row's controls and are carried into the connection that choosing the target
    // creates.
    f.row (0).bipolarButton.setToggleState (true, juce::sendNotification);
    f.row (0).skewWidget.localValue = 0.5f;
    f.row (0).chooseDestination (forSlot (Kind::cutoff));

    const auto made = f.services.modulation().getModulatorConnection (Kind::cutoff, ZRKModulatorSlot::curve2);
    ASSERT_TRUE (made.valid);
    // An unfinished row has no amount, so the new connection is expected to start at 0.25.
    EXPECT_FLOAT_EQ (made.amount, 0.25f);
    EXPECT_TRUE (made.bipolar);
    EXPECT_FLOAT_EQ (made.remapSkew, 0.5f);
    EXPECT_TRUE (f.line (0).valid);
    EXPECT_TRUE (f.row (0).amountSlider.valueLayer.bipolar);
}

TEST (ModMatrixRow, AnEditThatClosesALoopOfModulatorsIsRefusedAndKeepsTheConnection)
{
    ModMatrixRowListInWindow f;
    auto& manager = f.services.modulation();
    f.services.connect (Kind::curve1Rate, ZRKModulatorSlot::lfo, 0.3f);   // LFO drives Curve 1
    f.services.connect (Kind::lfoRate, ZRKModulatorSlot::curve2, 0.4f);   // Curve 2 drives the LFO
    f.rebuild();
    // The edits below address row 1, so the test stops here if the order is not LFO first.
    ASSERT_EQ (f.line (1).modulatorSlot, ZRKModulatorSlot::curve2);

    // Curve 1 driving the LFO's rate would close LFO -> Curve 1 -> LFO.
    auto& row = f.row (1);
    // Disabling the menu item and refusing the edit are checked apart: chooseSource() is called
    // directly, so it has to refuse the id even though the menu would not offer it.
    EXPECT_FALSE (stateOf (row.sourceChoices(), forSlot (ZRKModulatorSlot::curve1)).first);

    row.chooseSource (forSlot (ZRKModulatorSlot::curve1));

    EXPECT_TRUE (manager.getModulatorConnection (Kind::lfoRate, ZRKModulatorSlot::curve2).valid);
    EXPECT_FALSE (manager.getModulatorConnection (Kind::lfoRate, ZRKModulatorSlot::curve1).valid);
    EXPECT_EQ (f.line (1).modulatorSlot, ZRKModulatorSlot::curve2);

    // The same loop through a depth modulation: Curve 1 may not modulate the depth of a connection into the LFO.
    EXPECT_FALSE (stateOf (row.depthSourceChoices(), forSlot (ZRKModulatorSlot::curve1)).first);
    row.chooseDepthSource (forSlot (ZRKModulatorSlot::curve1));
    EXPECT_FALSE (manager.getModulatorConnection (Kind::lfoRate, ZRKModulatorSlot::curve2).depthModValid);
    EXPECT_TRUE (manager.getModulatorConnection (Kind::lfoRate, ZRKModulatorSlot::curve2).valid);
}

TEST (ModMatrixRow, PopupsTickTheRowsValueAndDisableWhatTheRowCannotTake)
{
    ModMatrixRowListInWindow f;
    // The submenus come from these groups, so both are added before destinationChoices() is
    // called. Cutoff lies in the first and the LFO's rate in the second.
    f.listBox.destinationMenu.groups.add ({ "Filter", "", { ZRKVrexNodeId::filter }, false });
    f.listBox.destinationMenu.groups.add ({ "LFO", "", { ZRKVrexNodeId::lfo }, false });
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.5f);
    f.rebuild();
    f.row (0).chooseDepthSource (forSlot (ZRKModulatorSlot::follow));
    auto& row = f.row (0);

    const auto sources = row.sourceChoices();
    // The pairs are enabled first and ticked second. The current source is ticked but disabled
    // because the target already has it; Follow is disabled because one modulator cannot be source
    // and depth source of the same connection.
    EXPECT_EQ (stateOf (sources, forSlot (ZRKModulatorSlot::lfo)), std::make_pair (false, true));     // its own, already connected
    EXPECT_EQ (stateOf (sources, forSlot (ZRKModulatorSlot::follow)), std::make_pair (false, false)); // its depth source
    EXPECT_EQ (stateOf (sources, forSlot (ZRKModulatorSlot::curve1)), std::make_pair (true, false));
    EXPECT_EQ (stateOf (sources, ZRKModMatrixMenuIds::none), std::make_pair (true, false));

    const auto depthSources = row.depthSourceChoices();
    EXPECT_EQ (stateOf (depthSources, forSlot (ZRKModulatorSlot::lfo)), std::make_pair (false, false));  // its source
    EXPECT_TRUE (stateOf (depthSources, forSlot (ZRKModulatorSlot::follow)).second);

    const auto destinations = row.destinationChoices();
    EXPECT_EQ (stateOf (destinations, forSlot (Kind::cutoff)), std::make_pair (false, true));
    EXPECT_FALSE (stateOf (destinations, forSlot (Kind::lfoRate)).first);   // the LFO's own rate

    // The submenu holding the ticked target is ticked too.
    for (juce::PopupMenu::MenuItemIterator it (destinations); it.next();)
        if (it.getItem().subMenu != nullptr)
        {
            // The iterator was made without its second argument, so it stays at the top level and
            // meets the submenus themselves: Filter must be ticked and LFO not.
            EXPECT_EQ (it.getItem().isTicked, it.getItem().text == "Filter") << it.getItem().text;
        }
}

TEST (ModMatrixRow, ABypassedConnectionLeavesOnlyItsBypassEnabled)
{
    ModMatrixRowListInWindow f;
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.5f);
    f.rebuild();
    auto& row = f.row (0);
    EXPECT_TRUE (row.backplate.isShadowShown());
    EXPECT_TRUE (row.amountSlider.isEnabled());

    // A click is a press and a release, and its effects may arrive through the message loop, so
    // the row is examined after a short pause.
    f.window.pressMouse (f.centreOf (row.bypassButton));
    f.window.releaseMouse (f.centreOf (row.bypassButton));
    pumpMessagesFor (20);

    EXPECT_TRUE (static_cast<bool> (f.nodeProperty (Kind::cutoff, ZRKModulatorSlot::lfo, ZRKModulationPropertyKind::ModBypass)));
    EXPECT_TRUE (row.bypassButton.isEnabled());

    // The controls have different types, so the list names their common base class. The bypass
    // button is left out, since it is the way back.
    for (juce::Component* child : std::initializer_list<juce::Component*> { &row.sourceButton, &row.bipolarButton, &row.skewWidget,
                                                                           &row.destinationButton, &row.amountSlider, &row.depthSourceButton,
                                                                           &row.depthRangeSlider })
        EXPECT_FALSE (child->isEnabled());

    EXPECT_FALSE (row.backplate.hasActiveLook());
    EXPECT_FALSE (row.backplate.isShadowShown());
    writePng (snapshot (f.listBox), "ModMatrixRowBypassed");

    // And back on.
    f.window.pressMouse (f.centreOf (row.bypassButton));
    f.window.releaseMouse (f.centreOf (row.bypassButton));
    pumpMessagesFor (20);
    EXPECT_TRUE (row.amountSlider.isEnabled());
    EXPECT_TRUE (row.backplate.hasActiveLook());
}

TEST (ModMatrixRow, ShowsItsSourceTargetAndDepthByName)
{
    ModMatrixRowListInWindow f;
    f.services.connect (macro1Amount, ZRKModulatorSlot::lfo, 0.5f);
    f.rebuild();

    EXPECT_EQ (f.row (0).sourceButton.getButtonText(), "LFO");
    EXPECT_EQ (f.row (0).destinationButton.getButtonText(), "Macro 1 ");
    EXPECT_EQ (f.row (0).depthSourceButton.getButtonText(), "---");
    EXPECT_FALSE (f.row (0).depthRangeSlider.valueLayer.isVisible());

    auto& blank = f.row (1);
    EXPECT_EQ (blank.sourceButton.getButtonText(), "---");
    EXPECT_EQ (blank.destinationButton.getButtonText(), "---");
    EXPECT_TRUE (blank.amountSlider.treeIds.isEmpty());
    EXPECT_EQ (blank.amountSlider.valueLabel.getText(), "0%");
    EXPECT_FALSE (blank.bypassButton.isEnabled());

    // The LFO connection does not match the filter and drops out, so row 0 is now the blank row,
    // filled in with Curve 2.
    f.services.modulation().getMatrixState().setModulatorIDFilter (ZRKModulatorSlot::curve2);
    f.rebuild();
    EXPECT_EQ (f.row (0).sourceButton.getButtonText(), "Curve 2");
}

TEST (ModMatrixRow, AReusedRowEditsOnlyTheConnectionItShowsNow)
{
    ModMatrixRowListInWindow f;
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.5f);
    f.services.connect (Kind::inputGain, ZRKModulatorSlot::curve1, 0.2f);
    f.rebuild();
    auto& row = f.row (0);

    row.bind (0, f.line (1));
    row.amountSlider.setValue (-0.75, juce::sendNotificationSync);

    EXPECT_DOUBLE_EQ (static_cast<double> (f.nodeProperty (Kind::inputGain, ZRKModulatorSlot::curve1, ZRKModulationPropertyKind::ModAmount)), -0.75);
    // A binding left over from the first line would have changed this amount as well.
    EXPECT_DOUBLE_EQ (static_cast<double> (f.nodeProperty (Kind::cutoff, ZRKModulatorSlot::lfo, ZRKModulationPropertyKind::ModAmount)), 0.5);
}

TEST (ModMatrixRow, ClicksOpenTheChoiceMenusAndThePolaritySwitchBendsTheSliderAndCurve)
{
    ModMatrixRowListInWindow f;
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.5f);
    f.rebuild();
    auto& row = f.row (0);

    for (auto* button : { &row.sourceButton, &row.destinationButton, &row.depthSourceButton })
    {
        f.window.pressMouse (f.centreOf (*button));
        f.window.releaseMouse (f.centreOf (*button));
        pumpMessagesFor (20);
        // Dismissing returns true when a menu was open, so this both checks that the click opened
        // one and closes it. The following pause lets it go before the next click.
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << button->getButtonText();
        pumpMessagesFor (20);
    }

    EXPECT_FALSE (row.amountSlider.valueLayer.bipolar);
    f.window.pressMouse (f.centreOf (row.bipolarButton));
    f.window.releaseMouse (f.centreOf (row.bipolarButton));
    pumpMessagesFor (20);

    // The switch must reach three places: the stored connection, the slider's bar and the curve.
    EXPECT_TRUE (f.services.modulation().isConnectionBipolar (Kind::cutoff, ZRKModulatorSlot::lfo));
    EXPECT_TRUE (row.amountSlider.valueLayer.bipolar);
    EXPECT_TRUE (row.skewWidget.bipolar);
}

TEST (ModMatrixRow, RemovingTheTargetOfAFilteredRowLeavesOnlyTheFiltersBlankRow)
{
    ModMatrixRowListInWindow f;
    f.services.modulation().getMatrixState().setModulatorIDFilter (ZRKModulatorSlot::curve2);
    f.services.connect (Kind::inputGain, ZRKModulatorSlot::curve2, 0.5f);
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::curve2, 0.5f);
    f.rebuild();
    // Two connections and the blank row prefilled with Curve 2.
    ASSERT_EQ (f.listBox.getNumRows(), 3);
    ASSERT_EQ (f.line (1).parameterIndex, Kind::cutoff);   // "Distortion Drive" sorts before "Filter Cutoff"

    // The row becomes (Curve 2, none), the blank row of the filter: the two merge and the last line goes.
    f.row (1).chooseDestination (ZRKModMatrixMenuIds::none);

    EXPECT_FALSE (f.services.modulation().getModulatorConnection (Kind::cutoff, ZRKModulatorSlot::curve2).valid);
    ASSERT_EQ (f.listBox.getNumRows(), 2);
    EXPECT_TRUE (f.line (0).valid);
    EXPECT_EQ (f.line (1).modulatorSlot, ZRKModulatorSlot::curve2);
    EXPECT_EQ (f.line (1).parameterIndex, -1);
    // The list must also have let go of the third row's component, not just lowered its count.
    EXPECT_EQ (f.listBox.list.getComponentForRowNumber (2), nullptr);
}
