/*
 * Builds the context menu of a knob container and checks which item ids it offers, then passes ids
 * to handleResult and checks what happens to the session, the parameter and its modulation
 * connections. The menu is filled but not shown, so a test reads its items directly and plays the
 * user's choice itself. Add and Remove ids are a base plus the modulator slot, so one number names
 * both the action and the modulator.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/ZRKSessionState.h"
#include "modulation/ZRKModulatorSlot.h"
#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKParameterContextMenu.h"

namespace
{
    using namespace vrex::test::ui;
    using vrex::test::Kind::cutoff;
    using vrex::test::Kind::lfoRate;
    using vrex::test::Kind::stageCount;

    /** Every item of the menu and its sub-menus: id to (text, enabled). */
    std::map<int, std::pair<juce::String, bool>> parameterContextMenuItemsOf (const juce::PopupMenu& menu)
    {
        // Keyed by id, so the entries come out in ascending id order whatever their position in
        // the menu.
        std::map<int, std::pair<juce::String, bool>> items;

        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        {
            const auto& item = it.getItem();

            // Entries with id 0, such as separators and sub-menu headings, cannot be chosen and
            // are left out.
            if (item.itemID != 0)
                items[item.itemID] = { item.text, item.isEnabled };
        }

        return items;
    }

    std::vector<int> idsOf (const juce::PopupMenu& menu)
    {
        std::vector<int> ids;

        for (const auto& [id, item] : parameterContextMenuItemsOf (menu))
            ids.push_back (id);

        return ids;
    }

    struct MenuFixture
    {
        explicit MenuFixture (int kind) { container.attachToParameter (kind); }

        juce::PopupMenu build()
        {
            // Builds anew on each call and returns a copy, so a test sees the state at the time of
            // the call.
            menu.build (container, true);
            return menu.menu;
        }

        KnobServices services;
        ZRKKnobContainer container { &services };
        ZRKParameterContextMenu menu { &services };
    };
}

TEST (ZRKParameterContextMenu, ItemIdsFollowTheMatrixTheConnectionsAndTheLock)
{
    MenuFixture f (cutoff);

    // No matrix yet, nothing connected: every Add item, Reset and Lock.
    EXPECT_EQ (idsOf (f.build()), (std::vector<int> { 2, 3, 4, 5, 6, 7, 8, 9 }));
    EXPECT_EQ (parameterContextMenuItemsOf (f.build())[3].first, "Lock");
    EXPECT_EQ (parameterContextMenuItemsOf (f.build())[4].first, "LFO");

    // The matrix exists and the LFO is connected: View in Mod Matrix, the LFO's Add item disabled, its Remove item.
    f.services.modulation().modMatrixAvailable = true;
    f.services.connect (cutoff, ZRKModulatorSlot::lfo, 0.3f);
    auto items = parameterContextMenuItemsOf (f.build());
    // Id 1 opens the matrix, 2 and 3 are Reset and Lock, 4 to 9 add one of six slots, and Remove
    // ids start at 10. The LFO is slot 0 and so has 4 and 10.
    EXPECT_EQ (idsOf (f.build()), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    // The id list has already shown that 4 exists; for a missing id, operator[] would insert an
    // entry that also reads as disabled.
    EXPECT_FALSE (items[4].second);
    EXPECT_TRUE (items[5].second);
    EXPECT_EQ (items[10].first, "LFO");
}

TEST (ZRKParameterContextMenu, UnmodulatableParametersAndAModulatorsOwnParametersLoseTheirModulationItems)
{
    MenuFixture stages (stageCount);
    stages.services.modulation().modMatrixAvailable = true;
    // Id 1 is absent too, although the matrix is available.
    EXPECT_EQ (idsOf (stages.build()), (std::vector<int> { 2, 3 }));

    // The LFO cannot modulate its own rate: no Add item for it.
    MenuFixture rate (lfoRate);
    const auto ids = idsOf (rate.build());
    EXPECT_EQ (std::count (ids.begin(), ids.end(), ZRKParameterContextMenu::firstAddItem + ZRKModulatorSlot::lfo), 0);
    // Checked as well, so that a menu with no Add items at all does not pass.
    EXPECT_EQ (std::count (ids.begin(), ids.end(), ZRKParameterContextMenu::firstAddItem + ZRKModulatorSlot::curve1), 1);
}

TEST (ZRKParameterContextMenu, LockWritesTheSessionFlagAndTheValueLabelShowsBrackets)
{
    MenuFixture f (cutoff);
    f.build();
    const auto& id = f.services.parameter (cutoff).getDefinition().parameterId;

    // The lock item toggles: this call locks, and the same call further down unlocks.
    f.menu.handleResult (ZRKParameterContextMenu::lockItem, f.container);
    EXPECT_TRUE (static_cast<bool> (f.services.session.getTree()[juce::Identifier ("PARAM_LOCK_" + id)]));
    EXPECT_EQ (parameterContextMenuItemsOf (f.build())[3].first, "Unlock");

    auto& label = f.container.getValueLabel();
    label.setDisplayMode (ZRKParameterLabel::nameMode);
    EXPECT_EQ (label.getText(), "[" + f.services.parameter (cutoff).getDefinition().shortName + "]");
    label.setDisplayMode (ZRKParameterLabel::valueMode);
    EXPECT_TRUE (label.getText().startsWith ("[") && label.getText().endsWith ("]"));

    f.menu.handleResult (ZRKParameterContextMenu::lockItem, f.container);
    EXPECT_FALSE (f.services.session.isParameterLocked (id));
    // No display mode is requested after unlocking, so the label has to refresh its text by
    // itself.
    EXPECT_FALSE (label.getText().startsWith ("["));
}

TEST (ZRKParameterContextMenu, ResetRemovesEveryConnectionAndRestoresTheDefault)
{
    MenuFixture f (cutoff);
    auto& parameter = f.services.parameter (cutoff);
    parameter.setValueNotifyingHost (0.1f);
    f.services.connect (cutoff, ZRKModulatorSlot::lfo, 0.3f);
    // A second connection, so that a reset removing just one of them would be noticed.
    f.services.connect (cutoff, ZRKModulatorSlot::curve1, 0.3f);
    f.build();

    f.menu.handleResult (ZRKParameterContextMenu::resetItem, f.container);
    EXPECT_EQ (f.services.modulation().countModulatorConnections (cutoff), 0);
    EXPECT_FLOAT_EQ (parameter.getValue(), parameter.getDefaultValue());
}

TEST (ZRKParameterContextMenu, AddAndRemoveItemsEditTheConnectionOfTheirSlot)
{
    MenuFixture f (cutoff);
    f.build();

    f.menu.handleResult (ZRKParameterContextMenu::firstAddItem + ZRKModulatorSlot::follow, f.container);
    EXPECT_EQ (f.services.modulation().getConnectedModulatorSlots (cutoff), juce::Array<int> { ZRKModulatorSlot::follow });

    f.menu.handleResult (ZRKParameterContextMenu::firstRemoveItem + ZRKModulatorSlot::follow, f.container);
    EXPECT_EQ (f.services.modulation().countModulatorConnections (cutoff), 0);

    // Zero is what JUCE reports for a menu closed without a choice, so it must change nothing.
    f.menu.handleResult (0, f.container);
    EXPECT_EQ (f.services.modulation().countModulatorConnections (cutoff), 0);
}
