/*
 * Checks the menus of the modulation slider and its assignment dropdown, and what choosing an item
 * does to the connections. No window or mouse is involved: a test builds a menu, reads its items
 * by id, then passes an id to the result handler as if it had been chosen. A menu describes the
 * state at the moment it is built, so it has to be built again after a change. The slider acts on
 * the connection it currently shows, which the dropdown can change through the shared selection.
 */
#include <gtest/gtest.h>

#include <map>

#include "modulation/ZRKModulatorSlot.h"
#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKKnobLook.h"

namespace
{
    using namespace vrex::test::ui;
    using vrex::test::Kind::cutoff;

    // Flattens a menu into a map from item id to text and tick, so that a check does not depend on
    // the order of the items or on submenus.
    std::map<int, std::pair<juce::String, bool>> itemsOf (const juce::PopupMenu& menu)
    {
        std::map<int, std::pair<juce::String, bool>> items;

        // The second argument makes the iterator enter submenus. Entries with id 0, such as
        // separators and headings, cannot be chosen and are skipped.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID != 0)
                items[it.getItem().itemID] = { it.getItem().text, it.getItem().isTicked };

        return items;
    }

    /** A container on the cutoff with the LFO connected: its slider shows the LFO. */
    struct SliderFixture
    {
        SliderFixture()
        {
            // Connected before the container is attached, so the slider has to pick up a
            // connection that already exists.
            services.connect (cutoff, ZRKModulatorSlot::lfo, 0.4f);
            services.recorder.subscribe ("OPEN_MOD_MATRIX");
            container.attachToParameter (cutoff);
        }

        ZRKModulationSlider& slider() { return container.getModulationSlider(); }
        ZRKModulationManager& modulation() { return services.modulation(); }

        KnobServices services;
        // Declared after the services it points to, so it is destroyed before them.
        ZRKKnobContainer container { &services };
    };
}

TEST (ZRKModulationSlider, TheMenuOffersPolarityBypassRemovalAndTheDepthSourcesThatMayBeAdded)
{
    SliderFixture f;
    auto items = itemsOf (f.slider().buildMenu());

    EXPECT_EQ (items[ZRKModulationSlider::setBipolarItem].first, "Set bipolar");
    EXPECT_EQ (items[ZRKModulationSlider::setBypassedItem].first, "Set bypassed");
    EXPECT_EQ (items[ZRKModulationSlider::removeItem].first, "Remove: LFO");
    // Asks with count because operator[] would insert an empty entry for a missing id.
    EXPECT_EQ (items.count (ZRKModulationSlider::viewInMatrixItem), 0u);
    EXPECT_EQ (items.count (ZRKModulationSlider::firstAddDepthItem + ZRKModulatorSlot::lfo), 0u) << "not its own depth";
    // An id for adding a depth source is the first such id plus the modulator's slot, which lets
    // the handler get the slot back by subtraction.
    EXPECT_EQ (items[ZRKModulationSlider::firstAddDepthItem + ZRKModulatorSlot::macro2].first, "Macro 2");

    f.slider().handleMenuResult (ZRKModulationSlider::setBipolarItem);
    f.slider().handleMenuResult (ZRKModulationSlider::setBypassedItem);
    EXPECT_TRUE (f.modulation().isConnectionBipolar (cutoff, ZRKModulatorSlot::lfo));
    EXPECT_TRUE (f.modulation().isConnectionBypassed (cutoff, ZRKModulatorSlot::lfo));

    f.modulation().modMatrixAvailable = true;
    // The labels name the change and not the state, so a bipolar, bypassed connection now offers
    // unipolar and active.
    items = itemsOf (f.slider().buildMenu());
    EXPECT_EQ (items[ZRKModulationSlider::setUnipolarItem].first, "Set unipolar");
    EXPECT_EQ (items[ZRKModulationSlider::setActiveItem].first, "Set active");
    EXPECT_EQ (items[ZRKModulationSlider::viewInMatrixItem].first, "View in Mod Matrix");

    f.slider().handleMenuResult (ZRKModulationSlider::viewInMatrixItem);
    ASSERT_EQ (f.services.recorder.messages.size(), 1u);
    EXPECT_EQ (f.services.recorder.messages.back().name, "OPEN_MOD_MATRIX");
    EXPECT_EQ (f.modulation().getMatrixState().getSelectedParameter(), cutoff);
}

TEST (ZRKModulationSlider, AddingAndRemovingDepthModulationMovesTheAmountIntoTheRangeAndBack)
{
    SliderFixture f;
    f.slider().handleMenuResult (ZRKModulationSlider::firstAddDepthItem + ZRKModulatorSlot::curve2);

    // The LFO's 0.4 moves into the range that Curve 2 controls, and the fixed amount drops to 0.
    // Removing the depth source moves 0.4 back, so the strength set by the user is not lost.
    EXPECT_NEAR (f.modulation().getDepthModRange (cutoff, ZRKModulatorSlot::lfo), 0.4f, 1.0e-5f);
    EXPECT_FLOAT_EQ (f.modulation().getModulationAmount (cutoff, ZRKModulatorSlot::lfo), 0.0f);
    auto items = itemsOf (f.slider().buildMenu());
    EXPECT_EQ (items[ZRKModulationSlider::removeDepthItem].first, "Remove Depth Mod: Curve 2");
    EXPECT_FALSE (f.slider().canAcceptDepthModulationFrom (ZRKModulatorSlot::follow)) << "one depth source at a time";

    f.slider().handleMenuResult (ZRKModulationSlider::removeDepthItem);
    EXPECT_NEAR (f.modulation().getModulationAmount (cutoff, ZRKModulatorSlot::lfo), 0.4f, 1.0e-5f);
    // With the depth source gone the place is free again for another modulator.
    EXPECT_TRUE (f.slider().canAcceptDepthModulationFrom (ZRKModulatorSlot::follow));
}

TEST (ZRKModulationSlider, DropsAddDepthModulationOnlyFromAcceptableSources)
{
    SliderFixture f;
    const auto source = [] (int slot) { return juce::DragAndDropTarget::SourceDetails { juce::var (juce::Array<juce::var> { juce::String ("modulation source"), slot }), nullptr, {} }; };

    EXPECT_FALSE (f.slider().isInterestedInDragSource (source (ZRKModulatorSlot::lfo)));
    EXPECT_TRUE (f.slider().isInterestedInDragSource (source (ZRKModulatorSlot::follow)));

    f.slider().itemDropped (source (ZRKModulatorSlot::follow));
    // Looks for the connection in the audio graph itself. The channel is picked by the LFO's slot,
    // as the LFO's depth is being modulated, and not by the slot of the dropped source.
    EXPECT_TRUE (f.services.graph.isInputChannelConnected (f.services.parameter (cutoff).getDefinition().nodeId,
                                                            f.services.parameter (cutoff).getDefinition().firstModulationChannel + 6 + ZRKModulatorSlot::lfo));
    EXPECT_FALSE (f.slider().isInterestedInDragSource (source (ZRKModulatorSlot::curve1)));
}

TEST (ZRKModulationAssignmentDropdown, ListsTheConnectedModulatorsTicksTheSelectedAndSelectsTheChosen)
{
    SliderFixture f;
    // Connected second, so this modulator is the selected one and carries the tick.
    f.services.connect (cutoff, ZRKModulatorSlot::follow, 0.2f);
    auto& dropdown = f.container.getAssignmentDropdown();
    f.modulation().modMatrixAvailable = true;

    auto items = itemsOf (dropdown.buildMenu());
    // Checked before any lookup with operator[], which could add entries: two modulators and the
    // matrix item.
    EXPECT_EQ (items.size(), 3u);
    // Item ids are the slot plus 1, because a popup menu returns 0 when nothing is chosen and slot
    // 0 could not be told from that.
    EXPECT_EQ (items[ZRKModulatorSlot::lfo + 1].first, "LFO");
    EXPECT_FALSE (items[ZRKModulatorSlot::lfo + 1].second);
    EXPECT_TRUE (items[ZRKModulatorSlot::follow + 1].second);
    EXPECT_EQ (items[ZRKModulationAssignmentDropdown::viewInMatrixItem].first, "View in Mod Matrix");

    dropdown.handleMenuResult (ZRKModulatorSlot::lfo + 1);
    EXPECT_EQ (f.modulation().getHighlightState().getSelectedModulator(), ZRKModulatorSlot::lfo);
    // The dropdown changes the shared selection, and the slider follows it to the LFO.
    EXPECT_EQ (f.container.getModulationSlider().modulatorSlot, ZRKModulatorSlot::lfo);

    dropdown.handleMenuResult (ZRKModulationAssignmentDropdown::viewInMatrixItem);
    EXPECT_EQ (f.modulation().getMatrixState().getSelectedParameter(), cutoff);
    EXPECT_EQ (f.services.recorder.messages.back().name, "OPEN_MOD_MATRIX");
}
