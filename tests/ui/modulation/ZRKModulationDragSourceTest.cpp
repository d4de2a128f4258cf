/*
 * Checks the handle that is dragged onto a knob to connect a modulator: the description it
 * carries, what a drop changes, and how the handle and its drag image are drawn. The drop tests
 * build a scene in a window, send it mouse events, let the messages run and then read the
 * connection back from the scene's modulation services. The drawing tests compare single pixels or
 * ink bounds of snapshots taken from the same scene, some after resizing the handle to 48 by 48.
 */
#include <gtest/gtest.h>

#include "modulation/ZRKModulatorSlot.h"
#include "support/MessagePump.h"
#include "support/ui/KnobServices.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKKnobLook.h"
#include "ui/modulation/ZRKModulationDragSource.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    /** A drag-and-drop container holding a modulator handle and a cutoff knob, in a window. */
    struct DragScene : public juce::Component,
                       public juce::DragAndDropContainer
    {
        // The window member is already built around this component when the body runs, so the
        // children are added to a scene that has its window.
        explicit DragScene (int slot)
        {
            source.setModulatorSlot (slot);
            source.setBounds (20, 20, 24, 24);
            addAndMakeVisible (source);

            knob.setKnobLook (ZRKKnobLook::gear);
            knob.setTopLeftPosition (120, 20);
            knob.attachToParameter (Kind::cutoff);
            addAndMakeVisible (knob);
            setSize (400, 300);
        }

        /**
            Presses on the handle, drags in steps onto the knob's centre and drops with the given keys
            held. No messages run until the drop: each step also moves the display's real pointer, and
            the display reports those moves with no button held, which would end the drag early.
        */
        void dragOntoKnob (juce::ModifierKeys keys = {})
        {
            const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
            // Both bounds are relative to the scene, their shared parent, so the two centres can
            // be joined by a straight line. The handle's centre is (32, 32).
            const auto from = source.getBounds().getCentre().toFloat();
            const auto to = knob.getBounds().getCentre().toFloat();
            window.sendMouse (from, left);

            // Step i lies i tenths of the way along, so the tenth lands exactly on the knob's
            // centre. The extra keys join the left button from the first move on, not at the
            // press.
            for (int i = 1; i <= 10; ++i)
                window.sendMouse (from + (to - from) * (static_cast<float> (i) / 10.0f), left.withFlags (keys.getRawFlags()));

            // Leaving out the left button makes this the release, while the keys stay held for the
            // drop to read.
            window.sendMouse (to, keys);
            pumpMessagesFor (50);
            // The modifiers are a global of JUCE: left set, the keys of one drag would still seem
            // held in the next case or test.
            juce::ModifierKeys::currentModifiers = {};
        }

        // Declared first because the handle and the knob take its address; members are destroyed
        // in reverse, so it outlives both, and the window goes first.
        KnobServices services;
        ZRKModulationDragSource source { &services };
        ZRKKnobContainer knob { &services };
        DesktopWindow window { *this, 400, 300 };
    };
}

TEST (ModulationDragSource, CarriesItsSlotAsADragDescription)
{
    KnobServices services;
    ZRKModulationDragSource source (&services);
    EXPECT_TRUE (source.getDragDescription().isVoid());

    source.setModulatorSlot (ZRKModulatorSlot::curve2);
    ASSERT_TRUE (source.getDragDescription().isArray());
    EXPECT_EQ (source.getDragDescription()[0].toString(), "modulation source");
    EXPECT_EQ (static_cast<int> (source.getDragDescription()[1]), ZRKModulatorSlot::curve2);
}

TEST (ModulationDragSource, DroppingOnAKnobConnectsTheModulatorAndShiftAltMakesItBipolar)
{
    struct Case
    {
        const char* name;
        juce::ModifierKeys keys;
        bool bipolar;
    };

    const Case cases[] = {
        { "plain drop", {}, false },
        { "shift and alt", juce::ModifierKeys (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::altModifier), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh scene per case: the connection made by the first drop would make the knob refuse
        // the second.
        DragScene scene (ZRKModulatorSlot::lfo);
        scene.dragOntoKnob (c.keys);

        ASSERT_TRUE (scene.services.modulation().getModulatorConnection (Kind::cutoff, ZRKModulatorSlot::lfo).valid);
        EXPECT_EQ (scene.services.modulation().isConnectionBipolar (Kind::cutoff, ZRKModulatorSlot::lfo), c.bipolar);
        EXPECT_TRUE (scene.source.isDragging());   // until the editor announces the end of the drag

        // The message is only posted here, so the flag can change no earlier than the pumping
        // below.
        scene.services.bus.postMessage ("GLOBAL_DRAG_FINISHED", {}, {}, {}, {});
        pumpMessagesUntil ([&] { return ! scene.source.isDragging(); });
        EXPECT_FALSE (scene.source.isDragging());
    }
}

TEST (ModulationDragSource, AKnobAlreadyFedByTheModulatorRefusesTheDrop)
{
    DragScene scene (ZRKModulatorSlot::curve1);
    // The amount of -0.5 serves as a marker: a drop that replaced the connection would show in the
    // amount, one that added another in the count.
    scene.services.connect (Kind::cutoff, ZRKModulatorSlot::curve1, -0.5f);
    scene.dragOntoKnob();

    EXPECT_FLOAT_EQ (scene.services.modulation().getModulationAmount (Kind::cutoff, ZRKModulatorSlot::curve1), -0.5f);
    EXPECT_EQ (scene.services.modulation().countModulatorConnections (Kind::cutoff), 1);
}

TEST (ModulationDragSource, GlyphTurnsUprightUnderTheMouse)
{
    DragScene scene (ZRKModulatorSlot::lfo);
    scene.source.setBounds (20, 20, 48, 48);
    const auto atRest = snapshot (scene.source);
    scene.window.moveMouse (scene.source.getBounds().getCentre().toFloat());
    const auto hovered = snapshot (scene.source);
    scene.window.moveMouseAway();

    // Left-right arrows at rest: the glyph's dark colour at the left tip, not at the top tip; the reverse under the mouse.
    const auto glyph = scene.source.glyphColour;
    EXPECT_EQ (pixelAt (atRest, 6, 24), glyph);
    EXPECT_NE (pixelAt (atRest, 24, 6), glyph);
    EXPECT_EQ (pixelAt (hovered, 24, 6), glyph);
    EXPECT_NE (pixelAt (hovered, 6, 24), glyph);

    // Each picture is 48 wide: the first covers 2 to 50, the second 58 to 106, which leaves a gap
    // of 8 between them.
    juce::Image sheet (juce::Image::ARGB, 110, 52, true);
    juce::Graphics g (sheet);
    g.fillAll (ZRKPalette::get().grey8);
    g.drawImageAt (atRest, 2, 2);
    g.drawImageAt (hovered, 58, 2);
    writePng (sheet, "ModulationDragSource");
}

TEST (ModulationDragSource, TheDragImageShowsTheHandleAtTheWindowScaleWithRoomForTheGrabPoint)
{
    DragScene scene (ZRKModulatorSlot::lfo);
    // The handle's expected side is 48 times the scale, and the image's side is the same but never
    // under 48. At 1.25 both are 60; at 0.5 the handle is 24 in an image of 48.
    const auto side = scene.source.getWidth();   // 24

    // Twice the on-screen size; below scale 1 a clear margin keeps the handle's own size in reach.
    for (const auto& [windowScale, imageSide, handleSide] : { std::tuple { 0.5, 2 * side, side }, { 1.0, 2 * side, 2 * side },
                                                               { 1.25, 60, 60 }, { 2.0, 4 * side, 4 * side } })
    {
        SCOPED_TRACE (windowScale);
        const auto image = scene.source.createDragImage (windowScale);
        EXPECT_EQ (image.getWidth(), imageSide);
        EXPECT_EQ (image.getHeight(), imageSide);
        // Only the ink's right edge is measured, from the image's left side, so at 0.5 the clear
        // margin has to lie to the right of the handle.
        EXPECT_EQ (inkBounds (image, juce::Colours::transparentBlack).getRight(), handleSide) << "the handle fills its on-screen size";
    }
}

TEST (ModulationDragSource, TheRingedLookSetsTheDotInAGreyRing)
{
    DragScene scene (ZRKModulatorSlot::lfo);
    scene.source.setBounds (20, 20, 48, 48);
    scene.source.look = ZRKModulationDragSource::ringedLook;
    const auto ringed = snapshot (scene.source);
    writePng (ringed, "ModulationDragSourceRinged");

    const auto dot = scene.services.modulation().getConnectionDisplayStyle (-1, ZRKModulatorSlot::lfo).first;
    // An eighth of 48 is 6, so on the middle column row 9 falls inside the dot and row 3 in the
    // ring.
    EXPECT_EQ (pixelAt (ringed, 24, 9), dot) << "the dot, w / 8 inside the edge";
    EXPECT_NE (pixelAt (ringed, 24, 3), dot) << "the grey ring around it";
    // A clear pixel would also differ from the dot's colour, so the alpha check is what proves
    // that a ring is drawn.
    EXPECT_GT (pixelAt (ringed, 24, 3).getAlpha(), 0);
    EXPECT_EQ (pixelAt (ringed, 1, 1).getAlpha(), 0) << "round: the corners stay clear";
}
