/*
 * Drives a knob container with drops, simulated mouse input and display refreshes, and checks the
 * modulation state, the bus messages and the child components that result. Most tests build a
 * fixture that places a container in a window and records messages, so that a press travels
 * through the window to whichever child lies under it. Changes are made on one side and read on
 * the other: a connection made through the services must show in the container, and a drag on the
 * slider must reach the stored amounts. Mouse position and modifier state carry over between
 * calls, so the order of moves, clicks and exits matters within a test.
 */
#include <gtest/gtest.h>

#include "modulation/ZRKModulatorSlot.h"
#include "support/MessagePump.h"
#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKKnobLook.h"

namespace
{
    using namespace vrex::test::ui;
    using vrex::test::Kind::cutoff;
    using vrex::test::Kind::stageCount;

    constexpr auto knobContainerLeft = juce::ModifierKeys::leftButtonModifier;
    constexpr auto right = juce::ModifierKeys::rightButtonModifier;
    constexpr auto shift = juce::ModifierKeys::shiftModifier;
    constexpr auto alt = juce::ModifierKeys::altModifier;
    constexpr auto ctrl = juce::ModifierKeys::ctrlModifier;

    // Builds a drag description as the container expects it: an array of a tag and a modulator
    // slot. Another tag gives a description that must be refused. There is no source component, so
    // a drop has to work from the description alone.
    juce::DragAndDropTarget::SourceDetails modulationSource (int slot, const juce::String& tag = "modulation source")
    {
        return { juce::var (juce::Array<juce::var> { tag, slot }), nullptr, {} };
    }

    // The property name depends on both the kind and the slot: the amount of Curve 1, for example,
    // ends in ModAmount1.
    juce::Identifier amountId (KnobServices& services, int slot, int kind = ZRKModulationPropertyKind::ModAmount)
    {
        return services.parameter (cutoff).getDefinition().getModulationPropertyID (kind, slot);
    }

    // Reads the property from the parameter manager's node state instead of asking the modulation
    // manager, so a check on it proves that the edit was written to the state.
    juce::var stored (KnobServices& services, int slot, int kind)
    {
        return services.getParameterManager()->getNodeState (services.parameter (cutoff).getDefinition().nodeId)[amountId (services, slot, kind)];
    }

    /** A gear-look container on the cutoff parameter in a window, with the bus's matrix messages recorded. */
    struct ContainerFixture
    {
        ContainerFixture()
        {
            services.recorder.subscribe ("OPEN_MOD_MATRIX");
            services.recorder.subscribe ("BEGIN_CUSTOM_MOD_CHANGES");
            services.recorder.subscribe ("END_CUSTOM_MOD_CHANGES");
        }

        ZRKKnobContainer& container() { return ui.container; }
        ZRKModulationSlider& slider() { return ui.container.getModulationSlider(); }
        ZRKModulationManager& modulation() { return services.modulation(); }

        // Keeps the order of arrival and any repeats, so a comparison with a full list also fails
        // on an extra message.
        juce::StringArray messageNames()
        {
            juce::StringArray names;

            for (const auto& message : services.recorder.messages)
                names.add (message.name);

            return names;
        }

        /** Presses on a point of the window, moves by (0, dy) in steps and releases. */
        void dragVertically (juce::Point<float> from, float dy, int modifiers = 0)
        {
            // The press fixes the point that the drag is measured from. A negative dy moves up:
            // -62.5 becomes ten moves of 6.25 pixels, and the release at the end point carries no
            // modifiers.
            ui.window.sendMouse (from, juce::ModifierKeys (knobContainerLeft | modifiers));
            constexpr int steps = 10;

            for (int i = 1; i <= steps; ++i)
                ui.window.sendMouse (from + juce::Point<float> (0.0f, dy * static_cast<float> (i) / steps), juce::ModifierKeys (knobContainerLeft | modifiers));

            ui.window.sendMouse (from + juce::Point<float> (0.0f, dy), juce::ModifierKeys());
        }

        void click (juce::Point<float> at, int buttonAndModifiers)
        {
            ui.window.sendMouse (at, juce::ModifierKeys (buttonAndModifiers));
            // The release clears just the button bits, so keys such as shift and alt stay down
            // until after the click.
            ui.window.sendMouse (at, juce::ModifierKeys (buttonAndModifiers & ~(knobContainerLeft | right)));
        }

        // Must stay above the window member, whose initialiser takes the services by name; members
        // are built in this order and destroyed in reverse.
        KnobServices services;
        ContainerInWindow ui { services, cutoff, ZRKKnobLook::gear };
    };
}

TEST (ZRKKnobContainer, OneConnectionShowsTheBoundSliderAndTwoAlsoTheArrow)
{
    ContainerFixture f;
    EXPECT_FALSE (f.slider().isVisible());
    EXPECT_FALSE (f.container().getAssignmentDropdown().isVisible());

    f.services.connect (cutoff, ZRKModulatorSlot::curve1, 0.3f);
    EXPECT_TRUE (f.slider().isVisible());
    EXPECT_FALSE (f.container().getAssignmentDropdown().isVisible());
    EXPECT_EQ (f.slider().modulatorSlot, ZRKModulatorSlot::curve1);
    // The slider is bound by property name and node id, so both have to point to the connection it
    // shows.
    EXPECT_EQ (f.slider().property, amountId (f.services, ZRKModulatorSlot::curve1));
    EXPECT_TRUE (f.slider().property.toString().endsWith ("ModAmount1"));
    EXPECT_EQ (f.slider().treeIds.getFirst(), f.services.parameter (cutoff).getDefinition().nodeId);

    // A second modulator: the arrow appears and the slider follows the selected (newest) connection.
    f.services.connect (cutoff, ZRKModulatorSlot::lfo, 0.2f);
    EXPECT_TRUE (f.container().getAssignmentDropdown().isVisible());
    EXPECT_EQ (f.slider().modulatorSlot, ZRKModulatorSlot::lfo);

    // Removing the selected connection first leaves one, removing the second leaves none, and then
    // neither control may stay visible.
    f.modulation().removeModulatorConnection (cutoff, ZRKModulatorSlot::lfo);
    f.modulation().removeModulatorConnection (cutoff, ZRKModulatorSlot::curve1);
    EXPECT_FALSE (f.slider().isVisible());
    EXPECT_FALSE (f.container().getAssignmentDropdown().isVisible());
}

TEST (ZRKKnobContainer, ADroppedModulationSourceAddsAConnectionWithItsFirstAmount)
{
    struct Case
    {
        const char* name;
        float value;
        int modifiers;
        float expectedAmount;
        bool expectedBipolar;
    };

    // The first amount is 0.25 or the room left above the value, whichever is smaller: at 0.4
    // there is 0.6 left and 0.25 fits, at 0.9 just 0.1 is left. Bipolar needs shift and alt
    // together.
    const Case cases[] { { "plain drop", 0.4f, 0, 0.25f, false },
                         { "near the top: room to the end", 0.9f, 0, 0.1f, false },
                         { "shift and alt: bipolar", 0.4f, shift | alt, 0.25f, true },
                         { "shift alone: unipolar", 0.4f, shift, 0.25f, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ContainerFixture f;
        f.services.parameter (cutoff).setValueNotifyingHost (c.value);
        ASSERT_TRUE (f.container().isInterestedInDragSource (modulationSource (ZRKModulatorSlot::follow)));

        // A drop carries no modifier keys in its details, so they are set in the global state. It
        // is cleared straight after the drop, or the next case would start with keys held.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (c.modifiers);
        f.container().itemDropped (modulationSource (ZRKModulatorSlot::follow));
        juce::ModifierKeys::currentModifiers = {};

        EXPECT_EQ (f.modulation().getConnectedModulatorSlots (cutoff), juce::Array<int> { ZRKModulatorSlot::follow });
        EXPECT_NEAR (f.modulation().getModulationAmount (cutoff, ZRKModulatorSlot::follow), c.expectedAmount, 1.0e-5f);
        EXPECT_EQ (f.modulation().isConnectionBipolar (cutoff, ZRKModulatorSlot::follow), c.expectedBipolar);
    }
}

TEST (ZRKKnobContainer, DropsAreRefusedForOtherDescriptionsExistingConnectionsAndUnmodulatableParameters)
{
    ContainerFixture f;
    f.services.connect (cutoff, ZRKModulatorSlot::lfo, 0.2f);

    // The LFO is already connected to the cutoff, and a second connection from the same slot is
    // refused.
    EXPECT_FALSE (f.container().isInterestedInDragSource (modulationSource (ZRKModulatorSlot::lfo)));
    EXPECT_FALSE (f.container().isInterestedInDragSource (modulationSource (ZRKModulatorSlot::curve1, "preset")));
    // The right text but not in an array, so there is no slot to read.
    EXPECT_FALSE (f.container().isInterestedInDragSource ({ juce::var ("modulation source"), nullptr, {} }));
    EXPECT_TRUE (f.container().isInterestedInDragSource (modulationSource (ZRKModulatorSlot::curve1)));

    // Takes the same LFO source that a cutoff without connections would accept; here the parameter
    // itself is the reason for the refusal.
    ZRKKnobContainer stages (&f.services);
    stages.attachToParameter (stageCount);
    EXPECT_FALSE (stages.isInterestedInDragSource (modulationSource (ZRKModulatorSlot::lfo)));
}

TEST (ZRKKnobContainer, TheModulationSliderEditsTheAmountRelativeToItsValueAtThePress)
{
    struct Case
    {
        const char* name;
        float start, dy, expected;
    };

    // The symmetric skew: d pixels up change the amount by 2 (d / 125)^2, clamped to -1..1.
    const Case cases[] { { "62.5 pixels add 0.5", 0.25f, -62.5f, 0.75f },
                         { "125 pixels clamp at 1", 0.25f, -125.0f, 1.0f },
                         { "down subtracts", 0.25f, 62.5f, -0.25f } };

    // For 62.5 pixels the change is 2 * 0.5 * 0.5 = 0.5, so 0.25 becomes 0.75 going up and -0.25
    // going down. For 125 pixels it is 2, and 2.25 is clamped to 1.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ContainerFixture f;
        f.services.connect (cutoff, ZRKModulatorSlot::lfo, c.start);
        f.dragVertically (f.ui.centreOf (f.slider()), c.dy);

        EXPECT_NEAR (static_cast<float> (stored (f.services, ZRKModulatorSlot::lfo, ZRKModulationPropertyKind::ModAmount)), c.expected, 0.01f);
        // The slider's own value is an offset from the amount at the press, so it returns to 0 on
        // release. If it stayed, the next drag would start from an old offset.
        EXPECT_DOUBLE_EQ (f.slider().getValue(), 0.0);
        EXPECT_FALSE (f.slider().dragging);
    }
}

TEST (ZRKKnobContainer, WithDepthModulationADragEditsTheRangeAndAShiftDragTheAmount)
{
    ContainerFixture f;
    f.services.connect (cutoff, ZRKModulatorSlot::lfo, 0.2f);
    f.modulation().addDepthModulation (cutoff, ZRKModulatorSlot::curve2, ZRKModulatorSlot::lfo, false, true);
    // A range of 0.1 beside an amount of 0.2 keeps the two apart: the same half unit of travel
    // gives 0.6 for one and 0.7 for the other.
    f.modulation().setDepthModRange (cutoff, ZRKModulatorSlot::lfo, 0.1f);

    f.dragVertically (f.ui.centreOf (f.slider()), -62.5f);
    EXPECT_NEAR (f.modulation().getDepthModRange (cutoff, ZRKModulatorSlot::lfo), 0.6f, 0.01f);
    EXPECT_NEAR (f.modulation().getModulationAmount (cutoff, ZRKModulatorSlot::lfo), 0.2f, 1.0e-5f);

    // Shift is read when the pointer enters the slider.
    f.ui.window.sendMouse (f.ui.centreOf (f.slider()), juce::ModifierKeys (shift));
    // The first drag ended 62.5 pixels above a slider that is 15 pixels high, so the move before
    // this was a new entry with shift held. Without it the press would still use the state from
    // the earlier entry.
    f.dragVertically (f.ui.centreOf (f.slider()), -62.5f, shift);
    EXPECT_NEAR (f.modulation().getModulationAmount (cutoff, ZRKModulatorSlot::lfo), 0.7f, 0.01f);
    EXPECT_NEAR (f.modulation().getDepthModRange (cutoff, ZRKModulatorSlot::lfo), 0.6f, 0.01f);
}

TEST (ZRKKnobContainer, SliderClicksTogglePolarityZeroTheConnectionOrRemoveIt)
{
    ContainerFixture f;
    f.services.connect (cutoff, ZRKModulatorSlot::lfo, 0.4f);
    // One point serves all the clicks, since the slider keeps its place while the connection
    // exists.
    const auto at = f.ui.centreOf (f.slider());

    f.click (at, knobContainerLeft | shift | alt);
    EXPECT_TRUE (f.modulation().isConnectionBipolar (cutoff, ZRKModulatorSlot::lfo));

    // Leaving the slider makes the next click a new entry, so that the shift and alt of the click
    // before are not carried over.
    f.ui.window.moveMouseAway();
    f.click (at, knobContainerLeft);
    f.click (at, knobContainerLeft);
    // Two plain clicks set the amount to 0 but keep the connection; it takes two clicks with alt
    // to remove it.
    EXPECT_FLOAT_EQ (f.modulation().getModulationAmount (cutoff, ZRKModulatorSlot::lfo), 0.0f);
    EXPECT_EQ (f.modulation().countModulatorConnections (cutoff), 1);

    f.ui.window.moveMouseAway();
    f.click (at, knobContainerLeft | alt);
    f.click (at, knobContainerLeft | alt);
    EXPECT_EQ (f.modulation().countModulatorConnections (cutoff), 0);
}

TEST (ZRKKnobContainer, RightClickOpensTheParameterMenuOnTheKnobButNotOnTheSliderOrWithAlt)
{
    ContainerFixture f;
    f.services.connect (cutoff, ZRKModulatorSlot::lfo, 0.4f);
    auto& desktop = juce::Desktop::getInstance();

    // Counts the menus a right click opens by the growth in desktop components, since an open
    // popup menu is one of them. The count is taken before the menus are dismissed.
    const auto menusAfterClickOn = [&] (juce::Point<float> at, int modifiers)
    {
        const auto before = desktop.getNumComponents();
        f.click (at, right | modifiers);
        const auto opened = desktop.getNumComponents() - before;
        juce::PopupMenu::dismissAllActiveMenus();
        // Lets the dismissed menu go away before the next count, which would otherwise start too
        // high.
        vrex::test::pumpMessagesFor (20);
        return opened;
    };

    EXPECT_EQ (menusAfterClickOn (f.ui.knobPoint (55.0f, 40.0f), 0), 1);
    EXPECT_EQ (menusAfterClickOn (f.ui.knobPoint (55.0f, 40.0f), alt), 0);

    // The slider opens its own menu, not the parameter's: one menu either way, and the knob's value stays.
    const auto value = f.services.parameter (cutoff).getValue();
    EXPECT_EQ (menusAfterClickOn (f.ui.centreOf (f.slider()), 0), 1);
    EXPECT_FLOAT_EQ (f.services.parameter (cutoff).getValue(), value);
}

TEST (ZRKKnobContainer, CtrlClickOpensAndClosesTheMatrixOnceItExists)
{
    ContainerFixture f;
    const auto knob = f.ui.knobPoint (55.0f, 40.0f);

    // The matrix is not available yet, so the click must not post a message.
    f.click (knob, knobContainerLeft | ctrl);
    EXPECT_TRUE (f.messageNames().isEmpty());

    f.modulation().modMatrixAvailable = true;
    f.click (knob, knobContainerLeft | ctrl);
    EXPECT_EQ (f.messageNames(), juce::StringArray ({ "OPEN_MOD_MATRIX" }));
    // Opening the matrix also selects the parameter of the clicked knob, so the matrix can show
    // its connections.
    EXPECT_EQ (f.modulation().getMatrixState().getSelectedParameter(), cutoff);

    f.click (knob, knobContainerLeft | ctrl);
    EXPECT_EQ (f.messageNames(), juce::StringArray ({ "OPEN_MOD_MATRIX", "CLOSE_MOD_MATRIX" }));
}

TEST (ZRKKnobContainer, HoveringAMacroKnobPreviewsItsModulationOnTheParametersItReaches)
{
    ContainerFixture f;
    f.services.connect (cutoff, ZRKModulatorSlot::macro1, 0.5f);
    f.services.parameter (cutoff).setValueNotifyingHost (0.2f);

    // The macro's own knob: its parameter is the macro's value.
    const auto macroKind = ZRKParameterDefinition::parameterKindsOfNode (ZRKModulatorSlot::toNodeId (ZRKModulatorSlot::macro1)).getFirst();
    ZRKKnobContainer macro (&f.services);
    macro.setKnobLook (ZRKKnobLook::macroSmall);
    macro.attachToParameter (macroKind);
    // Marks the container as the knob of this modulator. The preview message carries this slot,
    // and other containers use it to find the connection to preview.
    macro.modulatorSlot = ZRKModulatorSlot::macro1;
    f.ui.window.window.addAndMakeVisible (macro);
    macro.setTopLeftPosition (200, 20);

    // The knob's centre is relative to its container, so the container's position is added to get
    // a point in the window.
    const auto macroKnob = (macro.getKnob().getBounds().getCentre() + macro.getPosition()).toFloat();
    f.ui.window.moveMouse (macroKnob);
    ASSERT_TRUE (f.messageNames().contains ("BEGIN_CUSTOM_MOD_CHANGES"));
    const auto& begin = f.services.recorder.messages.back();
    EXPECT_EQ (static_cast<int> (begin.value1), ZRKModulatorSlot::macro1);
    EXPECT_EQ (static_cast<int> (begin.value3), 3);
    EXPECT_TRUE (begin.value4.isVoid());

    // The cutoff's label previews its value moved by the macro's amount times the macro's value.
    const auto x = static_cast<float> (begin.value2);
    const auto& parameter = f.services.parameter (cutoff);
    EXPECT_TRUE (f.container().customModulationDisplayActive);
    EXPECT_EQ (f.container().getValueLabel().getText(), parameter.getText (juce::jlimit (0.0f, 1.0f, 0.2f + 0.5f * x), 1024));

    f.ui.window.moveMouseAway();
    EXPECT_TRUE (f.messageNames().contains ("END_CUSTOM_MOD_CHANGES"));
    EXPECT_FALSE (f.container().customModulationDisplayActive);
    // When the preview ends, the label goes back from the value to the parameter's short name.
    EXPECT_EQ (f.container().getValueLabel().getText(), parameter.getDefinition().shortName);
}

TEST (ZRKKnobContainer, TheDisplayRefreshGoesLiveWithModulationAndRepaintsOnlyOnChange)
{
    // The first refresh reads the unmodulated parameter; the next finds nothing changed and buffers.
    ContainerFixture f;
    f.container().vBlankCallback();
    f.container().vBlankCallback();
    EXPECT_FALSE (f.container().showsLiveModulation);
    EXPECT_NE (f.container().getCachedComponentImage(), nullptr);

    f.services.connect (cutoff, ZRKModulatorSlot::lfo, 0.3f);
    // One refresh is enough to go live, and the buffered image is dropped with it, as the knob now
    // has to follow a moving value.
    f.container().vBlankCallback();
    EXPECT_TRUE (f.container().showsLiveModulation);
    EXPECT_EQ (f.container().getCachedComponentImage(), nullptr);

    // A reference to the knob's own snapshot, whose arrays are indexed by modulator slot. A depth
    // source of -1 means that the connection has none.
    const auto& snapshot = f.container().getKnob().modulationSnapshot;
    EXPECT_EQ (snapshot.connectedSlots, juce::Array<int> { ZRKModulatorSlot::lfo });
    EXPECT_FLOAT_EQ (snapshot.amounts[ZRKModulatorSlot::lfo], 0.3f);
    EXPECT_FLOAT_EQ (snapshot.depthSources[ZRKModulatorSlot::lfo], -1.0f);

    f.modulation().removeModulatorConnection (cutoff, ZRKModulatorSlot::lfo);
    // Two refreshes are needed again: the first sees that the modulation has gone, the second
    // finds nothing new and buffers.
    f.container().vBlankCallback();
    f.container().vBlankCallback();
    EXPECT_FALSE (f.container().showsLiveModulation);
    EXPECT_NE (f.container().getCachedComponentImage(), nullptr);
}
