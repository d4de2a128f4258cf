/*
 * Flattens the source and destination menus into text and compares them with the expected listing,
 * so names, ids, nesting, order and separators are all checked at once. Menu ids carry the slot or
 * parameter kind plus 2, with id 1 standing for no choice. Both menus and the row model read the
 * graph through a connections object, which one test narrows to take nodes out. The row test then
 * changes the modulation manager and passes the change on to the model by hand.
 */
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameterDefinition.h"
#include "support/ui/KnobServices.h"
#include "tables/ZRKVrexNodeId.h"
#include "ui/modulation/ZRKModMatrixDestinationMenu.h"
#include "ui/modulation/ZRKModMatrixMenuIds.h"
#include "ui/modulation/ZRKModMatrixNames.h"
#include "ui/modulation/ZRKModMatrixProcessorConnections.h"
#include "ui/modulation/ZRKModMatrixRowModel.h"
#include "ui/modulation/ZRKModMatrixSourceMenu.h"

namespace
{
    using vrex::test::ui::KnobServices;
    namespace Kind = vrex::test::Kind;

    /** One line per item: "text#id", a submenu as "name>" followed by its items, a separator as "--". */
    juce::StringArray modMatrixMenusDescribe (const juce::PopupMenu& menu, const juce::String& indent = {})
    {
        juce::StringArray lines;

        // The iterator stays on one level by default, so submenus are walked by the recursive
        // call, which adds two spaces of indent per level.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
                lines.add (indent + "--");
            else if (item.subMenu != nullptr)
            {
                lines.add (indent + item.text + ">");
                lines.addArray (modMatrixMenusDescribe (*item.subMenu, indent + "  "));
            }
            else
                lines.add (indent + item.text + "#" + juce::String (item.itemID));
        }

        return lines;
    }

    /** The ten target groups the main view gives the matrix. */
    juce::Array<ZRKModMatrixNodeGroup> productGroups()
    {
        using namespace ZRKVrexNodeId;
        // The processor node serves both Distortion and Feedback; the prefix, the second field,
        // decides which of its parameters each group takes. The entry whose last field is true is
        // a separator and has no nodes.
        const std::vector<ZRKModMatrixNodeGroup> groups { { "Distortion", "Distortion", { input, processor }, false }, { "Feedback", "Feedback", { processor }, false },
                 { "Filter", "Filter", { filter }, false },                   { "Global", "Global", { output }, false },
                 { {}, {}, {}, true },                                        { "Macro", {}, { macro1, macro2 }, false },
                 { "Follower", {}, { follower }, false },                     { "LFO", {}, { lfo }, false },
                 { "Curve 1", {}, { curve1 }, false },                        { "Curve 2", {}, { curve2 }, false } };

        juce::Array<ZRKModMatrixNodeGroup> result;

        for (const auto& group : groups)
            result.add (group);

        return result;
    }
}

struct ModMatrixMenus : public ::testing::Test
{
    // Must stay ahead of the connections, which are built with its address.
    KnobServices services;
    ZRKModMatrixProcessorConnections connections { &services };
};

TEST_F (ModMatrixMenus, SourceMenuListsNoneThenEveryModulatorWithItsSeparators)
{
    ZRKModMatrixSourceMenu menu (connections);
    // Macro 2 is the last modulator, so its separator closes the menu as the trailing "--" below.
    menu.separatorAfterSlots.insert (ZRKModulatorSlot::macro2);
    menu.rebuild();

    EXPECT_EQ (modMatrixMenusDescribe (menu.getMenu()).joinIntoString ("|"),
               "---#1|--|LFO#2|Curve 1#3|Curve 2#4|" + services.graph.getNodeDisplayName (ZRKVrexNodeId::follower)
                   + "#5|" + services.graph.getNodeDisplayName (ZRKVrexNodeId::macro1) + "#6|"
                   + services.graph.getNodeDisplayName (ZRKVrexNodeId::macro2) + "#7|--");

    menu.rebuild();   // a rebuild starts afresh
    // Nine lines are the empty choice, a separator, six modulators and the closing separator; a
    // rebuild that appended to the old menu would give more.
    EXPECT_EQ (modMatrixMenusDescribe (menu.getMenu()).size(), 9);
}

TEST_F (ModMatrixMenus, DestinationMenuOffersOnlyModulatableTargetsOfEachGroupByName)
{
    ZRKModMatrixDestinationMenu menu (connections);
    menu.groups = productGroups();
    menu.excludedKinds.insert (Kind::cutoff);
    menu.rebuild();

    // Rebuild the expected submenus from the definitions: the node's modulatable kinds whose names
    // carry the group's prefix, ordered by name, the excluded kind left out.
    juce::StringArray expected { "---#1", "--" };

    for (const auto& group : menu.groups)
    {
        if (group.isSeparator)
        {
            expected.add ("--");
            continue;
        }

        std::vector<std::pair<juce::String, int>> items;

        for (auto nodeId : group.nodeIds)
            for (auto kind : ZRKParameterDefinition::parameterKindsOfNode (nodeId))
            {
                const auto definition = ZRKParameterDefinition::forKind (kind);
                // Macros are listed under their node's name from the graph, not under the
                // parameter's own name, and that name is also what they are sorted by.
                const bool macro = nodeId == ZRKVrexNodeId::macro1 || nodeId == ZRKVrexNodeId::macro2;

                if (definition.isModulatable && kind != Kind::cutoff && definition.displayName.startsWith (group.parameterPrefix))
                    items.emplace_back (macro ? services.graph.getNodeDisplayName (nodeId) : definition.displayName, kind + 2);
            }

        // A group left with no targets gets no submenu at all, not an empty one.
        if (items.empty())
            continue;

        // A stable sort keeps targets with equal names in the order in which they were collected.
        std::stable_sort (items.begin(), items.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
        expected.add (group.name + ">");

        for (const auto& [text, id] : items)
            expected.add ("  " + text + "#" + juce::String (id));
    }

    const auto lines = modMatrixMenusDescribe (menu.getMenu());
    EXPECT_EQ (lines.joinIntoString ("\n"), expected.joinIntoString ("\n"));

    // The expected list comes from the same definitions as the menu, so a fixed name guards
    // against both sides losing a group together.
    EXPECT_TRUE (lines.contains ("Feedback>"));
    // Cutoff is kind 33, so its id would be 35; the closing bar keeps a longer number that starts
    // with 35 from matching.
    EXPECT_FALSE (lines.joinIntoString ("|").contains ("#" + juce::String (Kind::cutoff + 2) + "|"));

    for (const auto& line : lines)
    {
        if (line.startsWith ("  ") && line.contains ("#"))
        {
            // Takes the number after the last # and subtracts 2 to get back to the kind, so each
            // offered id is checked against its definition.
            EXPECT_TRUE (ZRKParameterDefinition::forKind (line.fromLastOccurrenceOf ("#", false, false).getIntValue() - 2).isModulatable) << line;
        }
    }
}

namespace
{
    /** The graph's connections with some nodes taken out of the sound. */
    struct ModMatrixMenusNarrowedConnections : public ZRKModMatrixProcessorConnections
    {
        using ZRKModMatrixProcessorConnections::ZRKModMatrixProcessorConnections;

        // Can only narrow the graph: a node the base class reports as inactive stays inactive even
        // when it is not in the set.
        bool isNodeActive (int nodeId) override
        {
            return inactiveNodes.count (nodeId) == 0 && ZRKModMatrixProcessorConnections::isNodeActive (nodeId);
        }

        std::set<int> inactiveNodes;
    };
}

TEST (ModMatrixDestinationMenu, WithoutGroupsListsEachActiveNodeOfTheGraph)
{
    KnobServices services;
    ModMatrixMenusNarrowedConnections connections (&services);

    // A node with a single target appears as a plain item, such as Macro 1, while a node with more
    // gets a submenu. Items go by name and not by id, so LFO Randomize#5 comes before LFO Rate#3.
    const juce::String everyNode { "---#1|--|"
                                   "LFO>|  LFO Midi Retrigger#2|  LFO Randomize#5|  LFO Rate#3|  LFO Shape#4|"
                                   "Curve 1>|  Curve 1 Midi Retrigger#6|  Curve 1 Rate#7|"
                                   "Curve 2>|  Curve 2 Midi Retrigger#8|  Curve 2 Rate#9|"
                                   "Follow>|  Follow Attack#10|  Follow Gain#12|  Follow Release#11|"
                                   "Macro 1#13|Macro 2#14|Distortion Drive#15|"
                                   "VrexProcessor>|  Distortion Blend#20|  Distortion Negative Shape#22|  Distortion Positive Shape#19|"
                                   "  Distortion Trim#16|  Feedback Feedback#28|  Feedback Feedback Mix#26|  Feedback Frequency#27|"
                                   "  Feedback Highpass#31|  Feedback Lowpass#30|  Feedback Spread#32|"
                                   "VrexFilter>|  Filter Cutoff#35|  Filter Filter Mix#34|  Filter Morph#39|  Filter Resonance#36|  Filter Spread#38|"
                                   "VrexOutput>|  Global Dry Wet#40|  Global Output#41" };

    struct Case
    {
        const char* name;
        std::set<int> inactiveNodes, excludedKinds;
        juce::String expected;
    };

    // Each expected text is the full listing with pieces cut out, separators included. Distortion
    // Drive is the sole target of its node, so excluding it removes the node's entry; Curve 1 has
    // two targets, kinds 4 and 5 with ids 6 and 7, and its submenu goes once both are excluded.
    const Case cases[] {
        { "every node", {}, {}, everyNode },
        { "inactive nodes skipped",
          { ZRKVrexNodeId::curve2, ZRKVrexNodeId::macro1, ZRKVrexNodeId::output },
          {},
          everyNode.replace ("Curve 2>|  Curve 2 Midi Retrigger#8|  Curve 2 Rate#9|", "")
              .replace ("Macro 1#13|", "")
              .replace ("|VrexOutput>|  Global Dry Wet#40|  Global Output#41", "") },
        { "excluded kinds, a single one leaving its node out",
          {},
          { Kind::cutoff, Kind::inputGain, Kind::curve1Rate, 4 /* Curve 1 Midi Retrigger */ },
          everyNode.replace ("  Filter Cutoff#35|", "")
              .replace ("Distortion Drive#15|", "")
              .replace ("Curve 1>|  Curve 1 Midi Retrigger#6|  Curve 1 Rate#7|", "") },
    };

    for (const auto& c : cases)
    {
        // The connections object is shared by the cases, so its set is replaced each time before
        // the menu is rebuilt.
        connections.inactiveNodes = c.inactiveNodes;
        ZRKModMatrixDestinationMenu menu (connections);
        menu.excludedKinds = c.excludedKinds;
        menu.rebuild();

        EXPECT_EQ (modMatrixMenusDescribe (menu.getMenu()).joinIntoString ("|"), c.expected) << c.name;
    }
}

TEST (ModMatrixNames, FixedModulatorNamesAndTargetFallback)
{
    EXPECT_EQ (ZRKModMatrixNames::modulatorName (ZRKModulatorSlot::lfo), "LFO");
    EXPECT_EQ (ZRKModMatrixNames::modulatorName (ZRKModulatorSlot::curve2), "Curve 2");
    EXPECT_EQ (ZRKModMatrixNames::modulatorName (ZRKModulatorSlot::macro2), "Macro 2");
    // Slots run from 0 to 5, so 6 and -1 are the nearest values outside the range on either side.
    EXPECT_EQ (ZRKModMatrixNames::modulatorName (6), "ERROR");
    EXPECT_EQ (ZRKModMatrixNames::modulatorName (-1), "ERROR");
    EXPECT_EQ (ZRKModMatrixNames::targetDisplayNameOr (-1, "All"), "All");
    EXPECT_EQ (ZRKModMatrixNames::targetDisplayNameOr (Kind::cutoff, "All"), ZRKParameterDefinition::forKind (Kind::cutoff).displayName);
    // The empty choice maps to -1, the same value that a blank row holds for its slot and
    // parameter.
    EXPECT_EQ (ZRKModMatrixMenuIds::toValue (ZRKModMatrixMenuIds::none), -1);
}

TEST_F (ModMatrixMenus, RowsFollowTheModulationManager)
{
    services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.5f);
    services.connect (Kind::inputGain, ZRKModulatorSlot::lfo, -0.25f);
    services.connect (Kind::cutoff, ZRKModulatorSlot::curve2, 0.75f);

    ZRKModMatrixRowModel model (connections);
    model.rebuild ({});
    // Three connections plus the blank row at the end.
    ASSERT_EQ (model.getNumRows(), 4);

    // Rows go by slot first and by target name within a slot. The two LFO rows therefore take
    // places 0 and 1 in name order, here Distortion Drive before Filter Cutoff, and the Curve 2
    // row is at 2 either way.
    const auto cutoffFirst = ZRKParameterDefinition::forKind (Kind::cutoff).displayName < ZRKParameterDefinition::forKind (Kind::inputGain).displayName;
    EXPECT_EQ (model.getRow (cutoffFirst ? 0 : 1).parameterIndex, Kind::cutoff);
    EXPECT_FLOAT_EQ (model.getRow (cutoffFirst ? 0 : 1).amount, 0.5f);
    EXPECT_EQ (model.getRow (2).modulatorSlot, ZRKModulatorSlot::curve2);
    EXPECT_FLOAT_EQ (model.getRow (2).amount, 0.75f);

    services.modulation().removeModulatorConnection (Kind::cutoff, ZRKModulatorSlot::curve2);
    // The model is told by hand after the manager has changed, so that the removed connection is
    // already gone when the model looks.
    model.connectionChanged (Kind::cutoff, ZRKModulatorSlot::curve2, {});
    EXPECT_EQ (model.getNumRows(), 3);
    // The blank row has moved up into the place of the removed one.
    EXPECT_EQ (model.getRow (2).modulatorSlot, ZRKModulatorSlot::none);
}
