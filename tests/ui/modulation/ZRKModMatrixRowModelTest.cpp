/*
 * Checks which rows the matrix lists for a set of connections and in what order. A table stands in
 * for the connections: a test changes the table, then either clears and rebuilds the model,
 * rebuilds without clearing, or reports one changed connection, and compares the resulting rows.
 * Clearing gives a freshly sorted list, while the other two keep the remaining rows in their
 * order. A parameter of -1 or the slot none means that this side of a row is not chosen.
 */
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "modulation/ZRKModulatorSlot.h"
#include "ui/modulation/ZRKModMatrixRowModel.h"

/** Connections held in a table, with display names whose order differs from the kind order. */
struct TableConnectionSource : public ZRKModMatrixConnectionSource
{
    // The table is keyed by parameter and then slot, so one slot's connections come out in the
    // order of the parameter index. Sorting by name is left to the model.
    juce::Array<ZRKModulationConnectionInfo> collectConnectionsOfModulator (int slot) override
    {
        juce::Array<ZRKModulationConnectionInfo> result;

        for (const auto& [key, info] : connections)
            if (key.second == slot)
                result.add (info);

        return result;
    }

    ZRKModulationConnectionInfo getModulatorConnection (int parameterIndex, int slot) override
    {
        const auto found = connections.find ({ parameterIndex, slot });
        return found != connections.end() ? found->second : ZRKModulationConnectionInfo {};
    }

    bool isModulatorActive (int slot) override { return slot != inactiveSlot; }

    juce::String getTargetDisplayName (int parameterIndex) override { return names.at (parameterIndex); }

    void connect (int parameterIndex, int slot, float amount = 0.25f, int depthSlot = ZRKModulatorSlot::none)
    {
        ZRKModulationConnectionInfo info;
        info.valid = true;
        info.parameterIndex = parameterIndex;
        info.modulatorSlot = slot;
        info.amount = amount;
        info.depthModulatorSlot = depthSlot;
        info.depthModValid = depthSlot != ZRKModulatorSlot::none;
        connections[{ parameterIndex, slot }] = info;
    }

    std::map<std::pair<int, int>, ZRKModulationConnectionInfo> connections;
    std::map<int, juce::String> names { { 1, "LFO Rate" }, { 7, "Curve 2 Rate" }, { 13, "Input Gain" },
                                        { 20, "Distortion Drive" }, { 33, "Filter Cutoff" }, { 34, "Filter Resonance" } };
    int inactiveSlot = ZRKModulatorSlot::none;
};

using Rows = std::vector<std::pair<int, int>>;

struct ModMatrixRowModel : public ::testing::Test
{
    // The pairs are slot first and parameter second, the reverse of the table's keys.
    Rows rows() const
    {
        Rows result;

        for (int i = 0; i < model.getNumRows(); ++i)
            result.emplace_back (model.getRow (i).modulatorSlot, model.getRow (i).parameterIndex);

        return result;
    }

    // Clearing first drops unfinished rows and lets the sort start afresh; a plain rebuild keeps
    // both the rows and their order.
    void collect (const ZRKModMatrixRowFilter& filter)
    {
        model.clearRows();
        model.rebuild (filter);
    }

    TableConnectionSource source;
    ZRKModMatrixRowModel model { source };
};

namespace
{
    using namespace ZRKModulatorSlot;
}

TEST_F (ModMatrixRowModel, WithoutConnectionsOnlyTheBlankRowIsListed)
{
    collect ({});

    ASSERT_EQ (model.getNumRows(), 1);
    EXPECT_FALSE (model.getRow (0).valid);
    EXPECT_EQ (rows(), (Rows { { none, -1 } }));
    EXPECT_EQ (model.getRow (0).depthModulatorSlot, none);
}

TEST_F (ModMatrixRowModel, RowsAreGroupedBySlotThenOrderedByTargetName)
{
    source.connect (34, curve2);
    source.connect (13, curve2);
    source.connect (20, lfo);
    source.connect (33, lfo);
    source.connect (7, lfo);
    source.connect (1, macro2);

    collect ({});

    // LFO: "Curve 2 Rate" < "Distortion Drive" < "Filter Cutoff"; Curve 2: "Filter Resonance" > "Input Gain".
    EXPECT_EQ (rows(), (Rows { { lfo, 7 }, { lfo, 20 }, { lfo, 33 }, { curve2, 34 }, { curve2, 13 }, { macro2, 1 }, { none, -1 } }));
    EXPECT_TRUE (model.getRow (0).valid);
}

TEST_F (ModMatrixRowModel, SelectionAndFiltersNarrowTheRowsAndSetTheBlankRow)
{
    source.connect (33, lfo);
    source.connect (13, curve2);
    source.connect (20, follow, 0.5f, curve2);   // its depth follows Curve 2
    source.connect (33, macro1);

    struct Case
    {
        const char* name;
        ZRKModMatrixRowFilter filter;
        Rows expected;
    };

    // The filter's values are, in order: selected modulator, selected parameter, modulator filter,
    // parameter filter and bypass. The first case also lists the follow row, since its depth comes
    // from Curve 2. Where one side is fixed the blank row already carries it, as in { curve2, -1
    // }, so a connection made there would pass the filter.
    const Case cases[] = {
        { "modulator filter 2", { -1, -1, curve2, -1, false }, { { curve2, 13 }, { follow, 20 }, { curve2, -1 } } },
        { "filter bypass on", { -1, -1, curve2, -1, true }, { { lfo, 33 }, { curve2, 13 }, { follow, 20 }, { macro1, 33 }, { none, -1 } } },
        { "parameter filter", { -1, -1, -1, 33, false }, { { lfo, 33 }, { macro1, 33 }, { none, 33 } } },
        { "selected modulator wins over the filter", { lfo, -1, curve2, -1, false }, { { lfo, 33 }, { lfo, -1 } } },
        { "selected parameter wins over the filter", { -1, 13, -1, 33, false }, { { curve2, 13 }, { none, 13 } } },
        { "selected parameter ignores the bypass", { -1, 13, -1, -1, true }, { { curve2, 13 }, { none, 13 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        collect (c.filter);
        EXPECT_EQ (rows(), c.expected);
    }
}

TEST_F (ModMatrixRowModel, BothEndsFixedLeavesNoBlankRow)
{
    source.connect (33, lfo);

    collect ({ lfo, -1, -1, 33, false });   // a selected modulator with a parameter filter the selection ignores
    EXPECT_EQ (rows(), (Rows { { lfo, 33 }, { lfo, -1 } }));

    // With both sides fixed a single connection can match, and it is already listed, so a blank
    // row would have nothing to offer.
    ZRKModMatrixRowFilter both;
    both.modulatorFilter = lfo;
    both.parameterFilter = 33;
    collect (both);
    EXPECT_EQ (rows(), (Rows { { lfo, 33 } }));
}

TEST_F (ModMatrixRowModel, InactiveModulatorsContributeNoRows)
{
    source.connect (33, lfo);
    source.connect (13, curve1);
    source.inactiveSlot = curve1;

    collect ({});

    EXPECT_EQ (rows(), (Rows { { lfo, 33 }, { none, -1 } }));
}

TEST_F (ModMatrixRowModel, RebuildWithoutClearRefreshesValuesButNeverReorders)
{
    source.connect (20, lfo);
    source.connect (33, lfo);
    collect ({});

    // The user re-targets the first row to a name that now sorts after the second one.
    source.connections.erase ({ 20, lfo });
    source.connect (34, lfo, -0.5f);
    // Row 0 is overwritten in place, as an edit would do, and the other row's new amount is put in
    // the table alone. The rebuild has to fetch 0.75 for row 1, yet leave "Filter Resonance" above
    // "Filter Cutoff", an order that a cleared list would reverse.
    model.getRow (0) = source.getModulatorConnection (34, lfo);
    source.connections[{ 33, lfo }].amount = 0.75f;
    model.rebuild ({});

    EXPECT_EQ (rows(), (Rows { { lfo, 34 }, { lfo, 33 }, { none, -1 } }));
    EXPECT_FLOAT_EQ (model.getRow (0).amount, -0.5f);
    EXPECT_FLOAT_EQ (model.getRow (1).amount, 0.75f);
}

TEST_F (ModMatrixRowModel, HalfFilledRowsStayUntilTheRowsAreCleared)
{
    collect ({});

    // The user picked a modulator in the blank row but no target yet.
    model.getRow (0).modulatorSlot = curve1;
    // No connection in the table backs this row, so the rebuild keeps it for being half filled and
    // adds a new blank one below.
    model.rebuild ({});
    EXPECT_EQ (rows(), (Rows { { curve1, -1 }, { none, -1 } }));

    collect ({});
    EXPECT_EQ (rows(), (Rows { { none, -1 } }));
}

TEST_F (ModMatrixRowModel, ConnectionsChangedElsewhereAreFollowedInPlace)
{
    source.connect (33, lfo);
    source.connect (13, curve2);
    collect ({});

    source.connect (1, macro1);   // added by a knob's drag and drop
    // The model is told which connection changed and not how: the same call is used for an added,
    // an altered and a removed one, and the table's content tells them apart.
    model.connectionChanged (1, macro1, {});
    EXPECT_EQ (rows(), (Rows { { lfo, 33 }, { curve2, 13 }, { macro1, 1 }, { none, -1 } }));

    source.connections[{ 33, lfo }].bypassed = true;
    model.connectionChanged (33, lfo, {});
    EXPECT_TRUE (model.getRow (0).bypassed);

    source.connections.erase ({ 33, lfo });   // removed from a knob's context menu
    model.connectionChanged (33, lfo, {});
    EXPECT_EQ (rows(), (Rows { { curve2, 13 }, { macro1, 1 }, { none, -1 } }));
}

TEST_F (ModMatrixRowModel, NotificationsWithoutTargetOrSlotOrDuringARowEditChangeNothing)
{
    source.connect (33, lfo);
    collect ({});
    source.connect (13, curve2);
    source.connections.erase ({ 33, lfo });

    model.connectionChanged (-1, curve2, {});
    model.connectionChanged (33, -1, {});
    // The flag blocks the next two calls, which would otherwise remove the LFO row and add one for
    // Curve 2.
    model.rowEditInProgress = true;
    model.connectionChanged (33, lfo, {});
    model.connectionChanged (13, curve2, {});

    EXPECT_EQ (rows(), (Rows { { lfo, 33 }, { none, -1 } }));
    // The answer comes from the listed rows and not from the table, where 33 is gone and 13 is
    // present.
    EXPECT_TRUE (model.showsParameter (33));
    EXPECT_FALSE (model.showsParameter (13));
}
