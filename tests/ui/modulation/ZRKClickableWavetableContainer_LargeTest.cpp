/*
 * Drives the large curve window with simulated mouse input and reads the outcome from three
 * places: the container's controls, the curve nodes' tables and the messages on the bus. Each test
 * builds its own LargeWindow, so no edit, undo step or recorded message reaches another test.
 * Input is sent in window coordinates, which the helpers work out from a control's offset or from
 * a curve position. Curve positions run from 0 to 1 on both axes, and the tests often write them
 * as fractions of the 16 x 8 grid that a new window shows.
 */
#include <gtest/gtest.h>

#include "modulation/ZRKClickableEnvelopeNode.h"
#include "support/MessagePump.h"
#include "support/PresetFixtures.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/TooltipProbe.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKVrexNodeId.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/modulation/ZRKClickableWavetableContainerView_Large.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    // The panel is centred in this area, with its left edge at 1100 / 2 - 471 = 79 and its top at
    // 720 / 2 - 220 = 140. The rest is backdrop, which the closing and dimming tests need.
    constexpr int viewWidth = 1100, viewHeight = 720;

    /** The large curve window of a curve over a 1100 x 720 view, with the window messages recorded. */
    struct LargeWindow
    {
        // Slot 1 opens the table of node 4 and slot 2 that of node 5, hence slot + 3. The view
        // gets its bounds before the window is made around it, so positions computed by the
        // helpers are final from then on.
        explicit LargeWindow (int slot = 1)
            : view (&services, &node (slot + 3).getTable(), slot)
        {
            recorder.subscribe ("CLOSE_ENVELOPE_WINDOW");
            view.setBounds (0, 0, viewWidth, viewHeight);
            view.container.editor.setCallVBlankCallback (false);
            window = std::make_unique<DesktopWindow> (view, viewWidth, viewHeight);
        }

        // The id must belong to a curve node, because the result of the cast is dereferenced
        // without a null check.
        ZRKClickableEnvelopeNode& node (int id) { return *dynamic_cast<ZRKClickableEnvelopeNode*> (services.graph.getNodeForId (id)); }
        ZRKClickableWavetableContainer_Large& container() { return view.container; }
        ZRKClickableWavetableComponent& editor() { return view.container.editor; }

        /** A point of a child of the container, in window coordinates. */
        juce::Point<float> at (juce::Component& child, float dx, float dy)
        {
            // Works for direct children of the container only: the child's position is relative to
            // the container, and the container's to the view, which fills the window from (0, 0).
            // For something deeper, such as a button in the control bar, pass the bar as the child
            // and put the button's own offset in dx and dy.
            return (child.getBounds().getPosition() + view.container.getPosition()).toFloat() + juce::Point<float> (dx, dy);
        }

        void click (juce::Point<float> position)
        {
            window->pressMouse (position);
            window->releaseMouse (position);
        }

        // The offset is the middle of a 52 x 24 palette button. Entry 0 lies at (171, 363) in the
        // container, so the click lands at (79 + 171 + 26, 140 + 363 + 12) = (276, 515).
        void choose (int entry) { click (at (*container().shapeButtons[static_cast<size_t> (entry)], 26.0f, 12.0f)); }

        /** A pixel of the editor area of a curve position, in window coordinates. */
        juce::Point<float> curvePixel (float x, float y)
        {
            // The grid converts to pixels inside the editor, so the editor's own origin in the
            // window is added afterwards.
            const auto grid = editor().getGrid();
            return at (editor(), 0.0f, 0.0f) + grid.toPixel (x, y);
        }

        // The first point, sent with the left button held, acts as the press and the later ones as
        // drag moves. The release repeats the last point, so the path must hold at least one.
        void drag (std::initializer_list<juce::Point<float>> path)
        {
            const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);

            for (const auto& p : path)
                window->sendMouse (p, left);

            window->releaseMouse (*std::prev (path.end()));
        }

        // The order of these members matters. The recorder and the view take a pointer to the
        // services, and the window refers to the view; since destruction runs backwards, each goes
        // before what it depends on.
        PresetServices services { makeProductNode };
        MessageRecorder recorder { &services };
        ZRKClickableWavetableContainerView_Large view;
        std::unique_ptr<DesktopWindow> window;
    };
}

TEST (ClickableWavetableLarge, ThePaletteSetsTheSlopeItsEnablementAndTheEditorsTool)
{
    LargeWindow f;
    auto& slope = f.container().slopeKnob;
    // Entry 0 is selected on opening and has no slope, so the knob starts out disabled.
    EXPECT_FALSE (slope.isEnabled());
    EXPECT_TRUE (f.container().shapeButtons[0]->getToggleState());

    f.choose (8); // SINE
    EXPECT_EQ (f.container().getSelectedEntry(), 8);
    // Choosing a shape moves the knob to that shape's own default, here 0.5, and the editor and
    // the preview take over the choice in the same click.
    EXPECT_DOUBLE_EQ (slope.getKnob().getValue(), 0.5);
    EXPECT_TRUE (slope.isEnabled());
    EXPECT_EQ (f.editor().getCursorMode(), 8);
    EXPECT_FLOAT_EQ (f.editor().getShapeAmount(), 0.5f);
    EXPECT_EQ (f.container().shapePreview.mode, 8);
    EXPECT_TRUE (f.container().shapeButtons[8]->getToggleState());
    EXPECT_FALSE (f.container().shapeButtons[0]->getToggleState());

    // The caption "Slope" under the knob is bright while the knob is enabled.
    const auto captionBrightness = [&]
    {
        const auto image = snapshot (f.container());
        // The snapshot is of the container alone, so this strip is in container coordinates and
        // needs no panel offset.
        const auto caption = juce::Rectangle<int> (654, slope.getBottom(), slope.getWidth(), 13);
        // The brightest pixel is taken rather than an average, because thin letters cover little
        // of the strip and the background would swamp them.
        int brightest = 0;

        for (int y = caption.getY(); y < caption.getBottom(); ++y)
            for (int x = caption.getX(); x < caption.getRight(); ++x)
                brightest = juce::jmax (brightest, static_cast<int> (image.getPixelAt (x, y).getBrightness() * 255.0f));

        return brightest;
    };
    // Must be measured here, while the sine keeps the knob enabled; the value serves as the
    // reference for the disabled caption further down.
    const auto bright = captionBrightness();

    f.choose (1); // STEP
    EXPECT_DOUBLE_EQ (slope.getKnob().getValue(), 0.0);
    EXPECT_FALSE (slope.isEnabled());
    EXPECT_LT (captionBrightness(), bright);

    f.choose (10); // SMOOTH STEP UP: the knob's reset value is its default
    EXPECT_DOUBLE_EQ (slope.getKnob().getDoubleClickReturnValue(), 1.0);
    // The synchronous notification makes the listeners run before setValue returns. With an
    // asynchronous one the editor and the preview could still hold the old amount at the next two
    // checks.
    slope.getKnob().setValue (0.2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (f.editor().getShapeAmount(), 0.2f);
    EXPECT_FLOAT_EQ (f.container().shapePreview.amount, 0.2f);

    f.choose (0);
    EXPECT_EQ (f.editor().getCursorMode(), 0);
    EXPECT_EQ (f.container().shapePreview.mode, 0);
}

TEST (ClickableWavetableLarge, ClearThenUndoRestoresTheCurveAndOpeningStartsAFreshHistory)
{
    LargeWindow f;
    // Plain auto makes a copy, so the clear below cannot change the points that the undo is
    // compared with.
    const auto before = f.node (ZRKVrexNodeId::curve1).getTable().getPoints();
    auto& bar = f.container().controlBar;
    EXPECT_FALSE (bar.undoButton.isEnabled());

    f.click (f.at (bar, bar.clearButton.getX() + 12.0f, 13.0f));
    // A cleared curve is not empty: two points remain.
    EXPECT_EQ (f.node (ZRKVrexNodeId::curve1).getTable().getPoints().size(), 2);
    EXPECT_TRUE (bar.undoButton.isEnabled());

    f.click (f.at (bar, bar.undoButton.getX() + 12.0f, 13.0f));
    EXPECT_EQ (f.node (ZRKVrexNodeId::curve1).getTable().getPoints().size(), before.size());
    // The count alone could match with wrong values, so the height of an inner point is compared
    // too.
    EXPECT_FLOAT_EQ (f.node (ZRKVrexNodeId::curve1).getTable().getPoints()[1].y, before[1].y);

    // Clears once more so that there is an undo step for the reopening to discard.
    f.click (f.at (bar, bar.clearButton.getX() + 12.0f, 13.0f));
    f.view.setVisible (false);
    f.view.setVisible (true);
    // The history includes the state it starts from, so a size of 1 means there is nothing to
    // undo.
    EXPECT_EQ (f.editor().getUndoHistory().size(), 1);
    EXPECT_FALSE (bar.undoButton.isEnabled());
}

TEST (ClickableWavetableLarge, TheGridMenusFollowTheModelAfterAPresetLoad)
{
    LargeWindow f;
    // The item ids are the division counts themselves, so the selected id can be compared directly
    // with the model's value.
    EXPECT_EQ (f.container().horizontalGridMenu.getComboBox().getSelectedId(), 16);
    EXPECT_EQ (f.container().verticalGridMenu.getComboBox().getSelectedId(), 8);

    f.node (ZRKVrexNodeId::curve1).getTable().setHorizontalGridDivisions (24);
    f.node (ZRKVrexNodeId::curve1).getTable().setVerticalGridDivisions (7); // not an item: no selection
    // The checks follow without pumping messages, so they rely on the menus being refreshed during
    // this call.
    f.services.bus.postMessage ("PRESET_LOAD_FINISHED");
    EXPECT_EQ (f.container().horizontalGridMenu.getComboBox().getSelectedId(), 24);
    // A combo box reports id 0 when nothing is selected.
    EXPECT_EQ (f.container().verticalGridMenu.getComboBox().getSelectedId(), 0);
}

TEST (ClickableWavetableLarge, TheSecondCurvesWindowEditsNodeFiveAndTheBackdropCloses)
{
    LargeWindow f (2);
    const auto curve1Before = f.node (ZRKVrexNodeId::curve1).getTable().getPoints();

    f.choose (1);
    // Both positions fall in the same grid column: 0.1 x 16 = 1.6 and 0.12 x 16 = 1.92, so the
    // shape is drawn in column 1 only.
    f.drag ({ f.curvePixel (0.1f, 0.25f), f.curvePixel (0.12f, 0.25f) });
    EXPECT_GT (f.node (ZRKVrexNodeId::curve2).getTable().getPoints().size(), 3);
    EXPECT_EQ (f.node (ZRKVrexNodeId::curve1).getTable().getPoints().size(), curve1Before.size());

    // The name is drawn in the header.
    EXPECT_EQ (f.container().getModulatorSlot(), 2);

    // Twenty pixels above the editor is outside the curve area but still on the panel, where a
    // click must not close the window.
    f.click (f.at (f.container().editor, 400.0f, -20.0f)); // inside the panel
    EXPECT_TRUE (f.recorder.messages.empty());
    f.click ({ 20.0f, 20.0f });                              // on the backdrop
    // An assertion that ends the test here, since the next line would otherwise index an empty
    // list.
    ASSERT_EQ (f.recorder.messages.size(), 1u);
    EXPECT_EQ (f.recorder.messages[0].name, "CLOSE_ENVELOPE_WINDOW");
}

TEST (ClickableWavetableLarge, ScreenshotOfADrawnCurve)
{
    LargeWindow f;
    f.container().controlBar.clearCurve();

    // Saw ramps in the first four columns, a sine over two, a step and a hand-placed point.
    f.choose (2);
    // The pointer jumps from column 0 straight to column 3, so columns 1 and 2 receive no mouse
    // event of their own.
    f.drag ({ f.curvePixel (0.5f / 16.0f, 0.25f), f.curvePixel (0.6f / 16.0f, 0.25f), f.curvePixel (3.5f / 16.0f, 0.25f) });
    f.choose (8);
    f.drag ({ f.curvePixel (5.5f / 16.0f, 0.125f), f.curvePixel (6.5f / 16.0f, 0.125f) });
    f.choose (1);
    f.drag ({ f.curvePixel (9.5f / 16.0f, 0.375f), f.curvePixel (10.5f / 16.0f, 0.375f) });
    f.choose (0);
    f.click (f.curvePixel (0.8f, 0.6f));
    const auto where = f.curvePixel (13.0f / 16.0f, 0.75f);
    f.window->pressMouse (where);
    f.window->releaseMouse (where);
    f.window->pressMouse (where);
    f.window->releaseMouse (where);
    f.window->moveMouse (f.curvePixel (9.5f / 16.0f, 0.375f));
    f.node (ZRKVrexNodeId::curve1).getTable().setPhase (0.3);

    const auto image = snapshot (f.view);
    writePng (image, "clickable-wavetable-large");

    // The editor's area shows the grid's centre line and the curve's ink.
    const auto editorArea = f.container().editor.getBounds() + f.container().getPosition();
    EXPECT_FALSE (inkBounds (image.getClippedImage (editorArea), ZRKPalette::get().grey[9]).isEmpty());
    EXPECT_GT (f.node (ZRKVrexNodeId::curve1).getTable().getPoints().size(), 10);
}

TEST (ClickableWavetableLarge, ThePaletteLiesInTwoRowsOfTenAndRandomizeRecordsAnUndoStep)
{
    LargeWindow f;
    const auto& buttons = f.container().shapeButtons;
    // Neighbours are 61 pixels apart: (720 - 171) / 9 = 61. The second row starts one pixel
    // further left and 30 pixels lower.
    EXPECT_EQ (buttons[0]->getBounds(), juce::Rectangle<int> (171, 363, 52, 24));
    EXPECT_EQ (buttons[9]->getBounds(), juce::Rectangle<int> (720, 363, 52, 24));
    EXPECT_EQ (buttons[10]->getBounds(), juce::Rectangle<int> (170, 393, 52, 24));
    EXPECT_EQ (buttons[19]->getBounds(), juce::Rectangle<int> (719, 393, 52, 24));
    EXPECT_EQ (f.container().controlBar.presetButton.getBounds(), juce::Rectangle<int> (131, 0, 100, 26));

    auto& bar = f.container().controlBar;
    // Passes the menu's result in directly, so no popup has to open.
    bar.handleRandomizeTypeMenuResult (5); // Steps
    f.click (f.at (bar, bar.randomizeButton.getX() + 12.0f, 13.0f));
    // The opening state plus one step: picking the type and clicking the button add a single entry
    // between them.
    EXPECT_EQ (f.editor().getUndoHistory().size(), 2);
    EXPECT_TRUE (bar.undoButton.isEnabled());
    const auto points = f.node (ZRKVrexNodeId::curve1).getTable().getPoints();
    // Equal ends let the curve repeat without a jump.
    EXPECT_EQ (points.getFirst().y, points.getLast().y);
    EXPECT_GE (points.size(), 17);
}

TEST (ClickableWavetableLarge, TheWindowIsAFloatingPanelThatDimsCastsAShadowAndClosesWithEveryPanel)
{
    LargeWindow f;
    const auto panel = f.view.getPanelBounds();
    EXPECT_EQ (panel, juce::Rectangle<int> (viewWidth / 2 - 471, viewHeight / 2 - 220, 942, 440));
    EXPECT_EQ (f.container().getBounds(), panel);
    EXPECT_EQ (f.view.outline.getBounds(), panel.toFloat());

    const auto image = snapshot (f.view);
    writePng (image, "clickable-wavetable-large-backdrop");

    // Far from the panel only the dimming shows: the darkest grey at half opacity.
    const auto dimming = ZRKPalette::get().grey10.withAlpha (static_cast<juce::uint8> (0x80));
    const auto corner = image.getPixelAt (5, 5);
    // Pixels with transparency are stored with their colour multiplied by alpha, and converting
    // back loses precision, so small differences are accepted.
    EXPECT_NEAR (corner.getAlpha(), dimming.getAlpha(), 1);
    EXPECT_NEAR (corner.getRed(), dimming.getRed(), 2);
    EXPECT_NEAR (corner.getBlue(), dimming.getBlue(), 2);

    // The shadow falls below the panel, darker than the dimming alone and darker than above the panel.
    const auto below = image.getPixelAt (panel.getCentreX(), panel.getBottom() + 4);
    const auto above = image.getPixelAt (panel.getCentreX(), panel.getY() - 4);
    EXPECT_GT (below.getAlpha(), corner.getAlpha() + 20);
    EXPECT_GT (below.getAlpha(), above.getAlpha());

    // Hide-all closes an open window, and says so, so the displays it paused resume; a closed one stays quiet.
    f.view.setVisible (true);
    f.services.bus.postMessage (ZRKFloatingPanelBase::hideAllMessage);
    EXPECT_FALSE (f.view.isVisible());
    ASSERT_EQ (f.recorder.messages.size(), 1u);
    EXPECT_EQ (f.recorder.messages[0].name, "CLOSE_ENVELOPE_WINDOW");
    f.services.bus.postMessage (ZRKFloatingPanelBase::hideAllMessage);
    EXPECT_EQ (f.recorder.messages.size(), 1u);
}

TEST (ClickableWavetableLarge, TheTooltipUnderThePointerIsTheControlsHelpTextOrItsToolName)
{
    LargeWindow f;
    ZRKTooltipWindow tooltips (nullptr, 0);
    // Set explicitly so that the test does not depend on the flag's initial value.
    tooltips.tooltipsShown = true;
    auto& c = f.container();
    auto& bar = c.controlBar;

    // The rows hold references to live controls, so they are valid only while the window above
    // exists. Palette buttons are compared with literal names, the other controls with the shared
    // help texts.
    const struct
    {
        const char* name;
        juce::Component& control;
        juce::String text;
    } cases[] = {
        { "editor", c.editor, ZRKHelpTexts::CurveEditor },
        { "slope", c.slopeKnob.getKnob(), ZRKHelpTexts::ShapeToolSlope },
        { "horizontal grid", c.horizontalGridMenu.getComboBox(), ZRKHelpTexts::HorizontalGridDivision },
        { "vertical grid", c.verticalGridMenu.getComboBox(), ZRKHelpTexts::VerticalGridDivision },
        { "sync", c.syncButton, ZRKHelpTexts::CurveRateSync },
        { "rate", c.rateKnob.getKnob(), ZRKHelpTexts::CurveRate },
        { "retrigger", bar.midiRetriggerButton, ZRKHelpTexts::CurveMIDIRetrigger },
        { "randomize", bar.randomizeButton, ZRKHelpTexts::RandomizeCurve },
        { "clear", bar.clearButton, ZRKHelpTexts::ClearCurve },
        { "snap", bar.snapButton, ZRKHelpTexts::SnapToGrid },
        { "undo", bar.undoButton, ZRKHelpTexts::Undo },
        { "save", bar.saveButton, ZRKHelpTexts::SaveCurvePreset },
        { "mouse tool", *c.shapeButtons[0], "MOUSE TOOL" },
        { "a shape", *c.shapeButtons[12], "SHAPE TOOL" },
    };

    for (const auto& t : cases)
    {
        // Adds the row's name to a failure message, as all rows share one expectation.
        SCOPED_TRACE (t.name);
        EXPECT_EQ (tooltipUnderPointer (*f.window, t.control, tooltips).toStdString(), t.text.toStdString());
    }
}
