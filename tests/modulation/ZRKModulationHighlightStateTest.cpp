/*
 * Follows the slot that the highlight state reports while highlights, connections, the selection
 * and the default change. The state is reached through the modulation manager, so adding or
 * removing a connection there changes it as well. It tracks a highlighted, a shown and a selected
 * slot, with -1 for none. The effective slot is the selected one if there is one, then the shown
 * one while it has a connection, and otherwise the default.
 */
#include <gtest/gtest.h>

#include "support/ModulationFixtures.h"

using namespace vrex::test;

namespace
{
    struct CountingListener : public ZRKModulationHighlightState::Listener
    {
        using ZRKModulationHighlightState::Listener::Listener;
        // Passing the services to the inherited constructor is enough to be notified; the tests
        // make no separate call to register.
        void modulationHighlightStateChanged() override { ++changes; }
        int changes = 0;
    };
}

TEST (ZRKModulationHighlightState, HighlightFollowsTheModulatorsThatHaveConnections)
{
    ModulationServices services;
    auto& highlight = services.manager->getHighlightState();
    CountingListener listener (&services);

    highlight.setHighlightedModulator (ZRKModulatorSlot::curve2);
    // Neither call may change the state or notify: the first slot has no connection, and numSlots
    // serves as a slot out of range.
    highlight.setHighlightedModulator (ZRKModulatorSlot::numSlots);
    EXPECT_EQ (highlight.getHighlightedModulator(), -1) << "Curve 2 has no connection yet";
    EXPECT_EQ (listener.changes, 0);

    services.manager->addModulatorConnection (Kind::cutoff, ZRKModulatorSlot::curve2, true);
    EXPECT_EQ (highlight.getHighlightedModulator(), ZRKModulatorSlot::curve2) << "a new connection selects and highlights its slot";
    // Undoes the selection and highlight that adding the connection brought, so the next call
    // starts from nothing shown. The counter is cleared last because these steps may notify.
    highlight.resetSelectedModulator();
    highlight.unhighlightModulator (ZRKModulatorSlot::curve2);
    ASSERT_EQ (highlight.getShownModulator(), -1);
    listener.changes = 0;

    highlight.setHighlightedModulator (ZRKModulatorSlot::curve2);
    EXPECT_EQ (highlight.getHighlightedModulator(), ZRKModulatorSlot::curve2);
    EXPECT_EQ (highlight.getShownModulator(), ZRKModulatorSlot::curve2);
    EXPECT_EQ (listener.changes, 1);

    highlight.unhighlightModulator (ZRKModulatorSlot::lfo);
    EXPECT_EQ (listener.changes, 1) << "not the highlighted one";
    highlight.unhighlightModulator (ZRKModulatorSlot::curve2);
    EXPECT_EQ (highlight.getHighlightedModulator(), -1);
    EXPECT_EQ (highlight.getShownModulator(), ZRKModulatorSlot::curve2);
    EXPECT_EQ (highlight.getEffectiveHighlightedModulator(), ZRKModulatorSlot::curve2) << "shown while it keeps a connection";

    // Its last connection goes: neither highlighted nor shown any more; the default takes over.
    highlight.setDefaultModToHighlight (ZRKModulatorSlot::follow);
    // Highlighted again so that removing the connection has both a highlighted and a shown slot to
    // clear.
    highlight.setHighlightedModulator (ZRKModulatorSlot::curve2);
    services.manager->removeModulatorConnection (Kind::cutoff, ZRKModulatorSlot::curve2);
    EXPECT_EQ (highlight.getHighlightedModulator(), -1);
    EXPECT_EQ (highlight.getShownModulator(), -1);
    EXPECT_EQ (highlight.getEffectiveHighlightedModulator(), ZRKModulatorSlot::follow);
}

TEST (ZRKModulationHighlightState, SelectionWinsOverTheShownAndDefaultSlots)
{
    ModulationServices services;
    auto& highlight = services.manager->getHighlightState();
    CountingListener listener (&services);

    highlight.setDefaultModToHighlight (ZRKModulatorSlot::lfo);
    highlight.setDefaultModToHighlight (ZRKModulatorSlot::lfo);
    EXPECT_EQ (listener.changes, 2) << "the default notifies also when unchanged";

    highlight.resetToDefaultHighlight();
    EXPECT_EQ (highlight.getHighlightedModulator(), -1);
    EXPECT_EQ (highlight.getShownModulator(), ZRKModulatorSlot::lfo);
    EXPECT_EQ (highlight.getEffectiveHighlightedModulator(), ZRKModulatorSlot::lfo) << "shown without connections: the default";

    highlight.setSelectedModulator (ZRKModulatorSlot::macro1);
    EXPECT_EQ (highlight.getEffectiveHighlightedModulator(), ZRKModulatorSlot::macro1);
    // Selecting may notify, so the count is taken after it; only the repeated call has to be
    // silent, unlike a repeated default.
    const auto before = listener.changes;
    highlight.setSelectedModulator (ZRKModulatorSlot::macro1);
    EXPECT_EQ (listener.changes, before) << "already selected and highlighted";

    highlight.resetSelectedModulator();
    EXPECT_EQ (highlight.getSelectedModulator(), -1);
    // macro1 has no connection, so once the selection is gone nothing holds it and the default
    // returns.
    EXPECT_EQ (highlight.getEffectiveHighlightedModulator(), ZRKModulatorSlot::lfo);
}
