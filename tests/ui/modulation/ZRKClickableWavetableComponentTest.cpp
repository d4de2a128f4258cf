/*
 * Drives a curve editor through simulated mouse and key events in a real window and checks the
 * model, the messages posted, the undo history and what is repainted. The fixture fixes the
 * editor's size so that one grid cell is 20 pixels, and pixel() turns curve positions, from 0 to 1
 * with y running downwards, into window coordinates. Most tests set a curve, send a gesture and
 * read the points back from the model. Each point also holds the control point of the segment that
 * ends at it, so segments share the index of their end point.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ModulationFixtures.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "support/ui/ManualDisplayClock.h"
#include "support/ui/PaintProbe.h"
#include "ui/modulation/ZRKClickableWavetableComponent.h"
#include "ui/modulation/ZRKClickableWavetableStyleBase.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;
    using Point = ZRKClickableWavetableCurve;
    using Points = juce::Array<Point>;

    /** The editor's inset and one grid cell of the 16 x 8 grid, in pixels. */
    constexpr float margin = 9.0f, cell = 20.0f;

    /** An editor whose drawing area is 320 x 160 at (9, 9): one grid cell is 20 x 20 pixels. */
    struct EditorInWindow
    {
        EditorInWindow()
        {
            // Only these three names are recorded, so the lists compared below contain nothing
            // else.
            for (const auto* name : { "BEGIN_CUSTOM_MOD_CHANGES", "CUSTOM_MOD_CHANGED", "END_CUSTOM_MOD_CHANGES" })
                recorder.subscribe (name);

            // 338 = 16 x 20 + 2 x 9 and 178 = 8 x 20 + 2 x 9. Another size would put the results
            // of pixel() in the wrong place.
            editor.setBounds (0, 0, 338, 178);
            // Display-driven updates are off, so nothing moves between events; the playhead test
            // turns them on again.
            editor.setCallVBlankCallback (false);
        }

        /** The pixel of a curve position, in window coordinates. */
        juce::Point<float> pixel (float x, float y) const { return { margin + x * 16.0f * cell, margin + y * 8.0f * cell }; }

        // Replaces the curve without any mouse event and posts none of the recorded messages, so
        // the first message a test sees comes from its own gesture.
        void setCurve (const Points& curve)
        {
            editor.getPointsForEditing() = curve;
            editor.commitPoints();
        }

        /** Presses, drags through the points and releases, all with the modifiers. */
        void drag (std::initializer_list<juce::Point<float>> path, juce::ModifierKeys modifiers = {})
        {
            // The left button is added to the modifiers for as long as the drag lasts. The first
            // point therefore acts as the press and the later ones as drags; a path of one point
            // is a plain click.
            const auto held = modifiers.withFlags (juce::ModifierKeys::leftButtonModifier);

            for (const auto& at : path)
                window.sendMouse (at, held);

            // The release happens at the last point with the button gone but the modifiers still
            // held. The path must not be empty, since its last point is read here.
            window.sendMouse (*std::prev (path.end()), modifiers);
            // These modifiers are global state. Left set, a Shift or Control would leak into the
            // next gesture or test.
            juce::ModifierKeys::currentModifiers = {};
        }

        // Two presses and releases at the same spot straight after each other, which the framework
        // counts as a double click.
        void doubleClick (juce::Point<float> at)
        {
            const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
            window.sendMouse (at, left);
            window.sendMouse (at, {});
            window.sendMouse (at, left);
            window.sendMouse (at, {});
        }

        juce::StringArray messageNames() const
        {
            juce::StringArray names;

            for (const auto& message : recorder.messages)
                names.add (message.name);

            return names;
        }

        // Declared in the order of use: the recorder and the editor need the services, and the
        // editor needs the model. The window is last, so it goes before the editor it shows.
        EditorServices services;
        MessageRecorder recorder { &services };
        ZRKClickableWavetable model;
        ZRKClickableWavetableComponent editor { &services, &model, 1, false };
        DesktopWindow window { editor, 400, 300 };
    };

    // Puts the control point on the point itself. That will do for a first point, which has no
    // segment before it; curveThrough() moves the others to the middle of their segments.
    Point straight (float x, float y) { return { x, y, x, y, 0 }; }

    /** A flat curve at a level with the given inner points, all joined by straight segments. */
    Points curveThrough (std::initializer_list<juce::Point<float>> inner, float level = 0.5f)
    {
        Points curve { straight (0.0f, level) };

        for (const auto& p : inner)
            curve.add (straight (p.x, p.y));

        curve.add (straight (1.0f, level));

        // Starts at 1 because the first point ends no segment. A control point halfway between two
        // points gives a straight line: from (0, 0.5) to (0.5, 0.25) it lies at (0.25, 0.375).
        for (int i = 1; i < curve.size(); ++i)
        {
            curve.getReference (i).controlX = (curve[i - 1].x + curve[i].x) / 2.0f;
            curve.getReference (i).controlY = (curve[i - 1].y + curve[i].y) / 2.0f;
        }

        return curve;
    }
}

TEST (ClickableWavetableComponent, SanitisingPutsAnyCurveIntoItsInvariantForm)
{
    struct Case
    {
        const char* name;
        std::vector<Point> input, expected;
    };

    // NaN needs a case of its own, because comparisons with it are false and an ordinary clamp may
    // let it through.
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // The repaired control points are midpoints: between (0, 0.5) and (1, 0.3) it is (0.5, 0.4),
    // and on the vertical step from 0.2 to 0.8 at x 0.5 it is (0.5, 0.5).
    const Case cases[] {
        { "values clamped to 0..1, NaN to 0",
          { { 0.0f, -0.5f, 0.0f, 0.0f, 0 }, { 0.5f, nan, 0.25f, 0.0f, 0 }, { 1.0f, 1.5f, 0.75f, 0.5f, 0 } },
          { { 0.0f, 0.0f, 0.0f, 0.0f, 0 }, { 0.5f, 0.0f, 0.25f, 0.0f, 0 }, { 1.0f, 1.0f, 0.75f, 0.5f, 0 } } },
        { "sorted by x, equal x keep their order (a vertical step becomes straight)",
          { { 0.0f, 0.5f, 0.0f, 0.5f, 0 }, { 0.6f, 0.2f, 0.55f, 0.3f, 0 }, { 0.3f, 0.8f, 0.2f, 0.6f, 0 }, { 0.6f, 0.4f, 0.6f, 0.3f, 0 }, { 1.0f, 0.5f, 0.8f, 0.5f, 0 } },
          { { 0.0f, 0.5f, 0.0f, 0.5f, 0 }, { 0.3f, 0.8f, 0.2f, 0.6f, 0 }, { 0.6f, 0.2f, 0.55f, 0.3f, 0 }, { 0.6f, 0.4f, 0.6f, 0.3f, 0 }, { 1.0f, 0.5f, 0.8f, 0.5f, 0 } } },
        { "ends pinned to x 0 and 1",
          { { 0.2f, 0.5f, 0.0f, 0.5f, 0 }, { 0.7f, 0.5f, 0.5f, 0.5f, 0 } },
          { { 0.0f, 0.5f, 0.0f, 0.5f, 0 }, { 1.0f, 0.5f, 0.5f, 0.5f, 0 } } },
        { "control x clamped into its segment",
          { { 0.0f, 0.5f, 0.0f, 0.5f, 0 }, { 0.5f, 0.5f, 0.9f, 0.5f, 0 }, { 1.0f, 0.5f, 0.1f, 0.5f, 0 } },
          { { 0.0f, 0.5f, 0.0f, 0.5f, 0 }, { 0.5f, 0.5f, 0.5f, 0.5f, 0 }, { 1.0f, 0.5f, 0.5f, 0.5f, 0 } } },
        { "a control point that is not a number makes its segment straight",
          { { 0.0f, 0.5f, 0.0f, 0.5f, 0 }, { 1.0f, 0.3f, nan, 0.2f, 0 } },
          { { 0.0f, 0.5f, 0.0f, 0.5f, 0 }, { 1.0f, 0.3f, 0.5f, 0.4f, 0 } } },
        { "a vertical segment's control point goes to its midpoint",
          { { 0.0f, 0.5f, 0.0f, 0.5f, 0 }, { 0.5f, 0.2f, 0.25f, 0.3f, 0 }, { 0.5f, 0.8f, 0.1f, 0.95f, 0 }, { 1.0f, 0.5f, 0.75f, 0.6f, 0 } },
          { { 0.0f, 0.5f, 0.0f, 0.5f, 0 }, { 0.5f, 0.2f, 0.25f, 0.3f, 0 }, { 0.5f, 0.8f, 0.5f, 0.5f, 0 }, { 1.0f, 0.5f, 0.75f, 0.6f, 0 } } },
    };

    EditorInWindow f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The points are written without a commit, so the sanitising call alone accounts for the
        // result.
        f.editor.getPointsForEditing() = Points (c.input.data(), static_cast<int> (c.input.size()));
        f.editor.sanitizePoints();
        const auto& result = f.editor.getPoints();
        // Must hold before the loop, which uses the same index in both lists.
        ASSERT_EQ (static_cast<size_t> (result.size()), c.expected.size());

        for (int i = 0; i < result.size(); ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_FLOAT_EQ (result[i].x, c.expected[static_cast<size_t> (i)].x);
            EXPECT_FLOAT_EQ (result[i].y, c.expected[static_cast<size_t> (i)].y);
            EXPECT_FLOAT_EQ (result[i].controlX, c.expected[static_cast<size_t> (i)].controlX);
            EXPECT_FLOAT_EQ (result[i].controlY, c.expected[static_cast<size_t> (i)].controlY);
        }
    }
}

TEST (ClickableWavetableComponent, AControlPointFarOutsideIsPulledBackUntilTheSegmentJustTouchesTheArea)
{
    EditorInWindow f;

    // One control point far above the area and one far below. A control point may lie outside 0 to
    // 1, as only the curve itself has to stay inside.
    for (const float controlY : { -3.0f, 4.0f })
    {
        SCOPED_TRACE (controlY);
        f.editor.getPointsForEditing() = Points { straight (0.0f, 0.5f), { 1.0f, 0.5f, 0.5f, controlY, 0 } };
        f.editor.sanitizePoints();

        // The quadratic's extreme height, in pixels: the midpoint of the two ends and the control.
        const auto& end = f.editor.getPoints()[1];
        // At its middle a quadratic is a quarter of each end plus half the control. With both ends
        // at 0.5 the height is 0.25 + 0.5 x control, so it touches the top when the control is
        // -0.5 and the bottom when it is 1.5.
        const auto extreme = margin + 160.0f * (0.25f * 0.5f + 0.5f * end.controlY + 0.25f * 0.5f);

        // It touches the area's edge and does not cross it (the rule every loaded curve follows too).
        if (controlY < 0.0f)
            EXPECT_NEAR (extreme, margin, 0.01f);
        else
            EXPECT_NEAR (extreme, margin + 160.0f, 0.01f);
    }
}

TEST (ClickableWavetableComponent, TheLastPointIsHitFromTwiceAsFarAsTheOthers)
{
    EditorInWindow f;
    f.setCurve (curveThrough ({ { 0.5f, 0.25f } }));

    // Hit testing takes whole pixels, so the centres are rounded before the offsets are added.
    const auto inner = f.pixel (0.5f, 0.25f).roundToInt();
    const auto last = f.pixel (1.0f, 0.5f).roundToInt();
    EXPECT_EQ (f.editor.hitTestPoint (inner + juce::Point<int> (0, 11)), 1);
    // An inner point is hit at 11 pixels but no longer at 12, and -1 means that no point was hit.
    // The last point is still hit at 23 and missed at 24.
    EXPECT_EQ (f.editor.hitTestPoint (inner + juce::Point<int> (0, 12)), -1);
    EXPECT_EQ (f.editor.hitTestPoint (last + juce::Point<int> (0, 23)), 2);
    EXPECT_EQ (f.editor.hitTestPoint (last + juce::Point<int> (0, -24)), -1);
    // The first point has the ordinary reach, so only the last one is easier to catch.
    EXPECT_EQ (f.editor.hitTestPoint (f.pixel (0.0f, 0.5f).roundToInt() + juce::Point<int> (11, 0)), 0);
}

// The two ends share one level, so the curve joins up when it repeats, and they move only up and
// down. Inner points may move sideways but never past a neighbour, which keeps the points sorted
// by x.
TEST (ClickableWavetableComponent, DraggingAnEndMovesBothEndsToTheSameLevelAndAnInnerPointStopsAtItsNeighbours)
{
    EditorInWindow f;
    f.setCurve (curveThrough ({ { 0.25f, 0.5f }, { 0.5f, 0.5f } }));

    f.drag ({ f.pixel (0.0f, 0.5f), f.pixel (0.0f, 0.3f), f.pixel (0.0f, 0.25f) });
    EXPECT_FLOAT_EQ (f.model.getPoints().getFirst().y, 0.25f);
    EXPECT_FLOAT_EQ (f.model.getPoints().getLast().y, 0.25f);
    EXPECT_FLOAT_EQ (f.model.getPoints().getFirst().x, 0.0f);

    // The same rule seen from the other end: dragging the last point takes the first one along.
    f.drag ({ f.pixel (1.0f, 0.25f), f.pixel (1.0f, 0.75f) });
    EXPECT_FLOAT_EQ (f.model.getPoints().getFirst().y, 0.75f);
    EXPECT_FLOAT_EQ (f.model.getPoints().getLast().x, 1.0f);

    // The point at 0.25 dragged far right stops at its neighbour's x.
    f.drag ({ f.pixel (0.25f, 0.5f), f.pixel (0.4f, 0.5f), f.pixel (0.9f, 0.5f) });
    // The mouse went to 0.9, but the next point is at 0.5. Equal x is allowed and makes a vertical
    // step.
    EXPECT_FLOAT_EQ (f.model.getPoints()[1].x, 0.5f);
    auto names = f.messageNames();
    // The number of change messages depends on how many drag events were sent, so they are left
    // out; what counts is one begin and one end for each drag.
    names.removeString ("CUSTOM_MOD_CHANGED");
    EXPECT_EQ (names.joinIntoString (","), "BEGIN_CUSTOM_MOD_CHANGES,END_CUSTOM_MOD_CHANGES,BEGIN_CUSTOM_MOD_CHANGES,"
                                           "END_CUSTOM_MOD_CHANGES,BEGIN_CUSTOM_MOD_CHANGES,END_CUSTOM_MOD_CHANGES");
    // Messages carry the level with up as positive, so y 0.25 is sent as 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ (static_cast<double> (f.recorder.messages[1].value2), 0.75);
    EXPECT_EQ (static_cast<int> (f.recorder.messages[1].value1), 1);
    EXPECT_EQ (static_cast<int> (f.recorder.messages[1].value3), 3);
}

TEST (ClickableWavetableComponent, ShiftInvertsSnappingDuringAPointDrag)
{
    struct Case { bool snapOn; bool shift; bool expectSnapped; };

    // Snapping applies when exactly one of the setting and the Shift key is on.
    for (const auto c : { Case { true, false, true }, Case { true, true, false }, Case { false, false, false }, Case { false, true, true } })
    {
        SCOPED_TRACE (juce::String ((int) c.snapOn) + juce::String ((int) c.shift));
        EditorInWindow f;
        f.setCurve (curveThrough ({ { 0.5f, 0.5f } }));
        f.editor.setSnapToGrid (c.snapOn);

        // 7 pixels right and 13 down from a grid intersection.
        f.drag ({ f.pixel (0.5f, 0.5f), f.pixel (0.5f, 0.5f) + juce::Point<float> (7.0f, 13.0f) },
                c.shift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys());

        const auto& moved = f.model.getPoints()[1];
        // Cells are 20 pixels, so 7 to the right rounds back to the line at 0.5, while 13 down
        // rounds on to the next one, 5/8 = 0.625. Without snapping the offsets stay as they are,
        // 7/320 and 13/160.
        EXPECT_FLOAT_EQ (moved.x, c.expectSnapped ? 0.5f : 0.5f + 7.0f / 320.0f);
        EXPECT_FLOAT_EQ (moved.y, c.expectSnapped ? 0.625f : 0.5f + 13.0f / 160.0f);
    }
}

// Mouse events can lie several cells apart, so the editor has to fill in the ones between or a
// quick stroke would leave gaps.
TEST (ClickableWavetableComponent, AFastShapeDragFillsEveryCellItCrosses)
{
    EditorInWindow f;
    // A flat curve along the bottom edge, y 1, so that any cell that was drawn stands out clearly.
    f.setCurve (curveThrough ({}, 1.0f));
    f.editor.setCursorMode (1, 0.0f);

    // A step drawn in cell 2, then one mouse event on to cell 6, at the level of row 2.
    f.drag ({ f.pixel (2.3f / 16.0f, 0.25f), f.pixel (2.6f / 16.0f, 0.25f), f.pixel (6.5f / 16.0f, 0.25f) });

    // Columns 3 to 5 received no mouse event of their own.
    for (int column = 2; column <= 6; ++column)
    {
        SCOPED_TRACE (column);
        const auto x = (static_cast<float> (column) + 0.5f) / 16.0f;
        const auto table = f.model.getTableCopy();
        // Reads the middle of the column in a table of 2048 values: column 2 gives 2.5 / 16 x 2048
        // = 320. The table has up as positive, so y 0.25 reads as 0.75.
        EXPECT_NEAR (table[static_cast<size_t> (x * 2048.0f)], 0.75f, 1.0e-5f);
    }

    EXPECT_EQ (f.messageNames()[0], "BEGIN_CUSTOM_MOD_CHANGES");
    // The begin carries the level from before the stroke: y 1 is 0 here.
    EXPECT_DOUBLE_EQ (static_cast<double> (f.recorder.messages[0].value2), 0.0);
}

TEST (ClickableWavetableComponent, TheLassoSelectsInnerPointsOnlyAndBothPointsOfAVerticalStep)
{
    EditorInWindow f;
    // Six points in all. Those at index 2 and 3 share x 0.5 and form the vertical step.
    f.setCurve (curveThrough ({ { 0.25f, 0.25f }, { 0.5f, 0.25f }, { 0.5f, 0.75f }, { 0.75f, 0.25f } }));

    // A lasso over the whole editor, and one that holds only the upper point of the step.
    f.drag ({ { 1.0f, 1.0f }, { 200.0f, 100.0f }, { 337.0f, 177.0f } });
    // Lets the messages caused by the lasso arrive before the selection is read.
    pumpMessagesFor (20);
    // All four inner points, but neither end, although the lasso covered both.
    EXPECT_EQ (f.editor.getSelection().getNumSelected(), 4);
    EXPECT_EQ (f.editor.getPoints().getFirst().selected, 0);
    EXPECT_EQ (f.editor.getPoints().getLast().selected, 0);

    // Reaches down to 0.35 only, so it holds the step's point at 0.25 and not the one at 0.75.
    // Both are selected all the same, which keeps the step together when it is moved or deleted.
    f.drag ({ f.pixel (0.45f, 0.1f), f.pixel (0.55f, 0.35f) });
    pumpMessagesFor (20);
    EXPECT_EQ (f.editor.getSelection().getNumSelected(), 2);
    EXPECT_NE (f.editor.getPoints()[2].selected, 0);
    EXPECT_NE (f.editor.getPoints()[3].selected, 0);

    // A lasso records no undo step; Delete removes the selection and records one.
    const auto before = f.editor.getUndoHistory().size();
    EXPECT_TRUE (f.editor.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    // Six points less the two of the step.
    EXPECT_EQ (f.model.getPoints().size(), 4);
    EXPECT_EQ (f.editor.getUndoHistory().size(), before + 1);

    // With nothing selected, Backspace removes nothing and records nothing.
    pumpMessagesFor (20);
    // The key still counts as handled, so it is not passed on to other components.
    EXPECT_TRUE (f.editor.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey)));
    EXPECT_EQ (f.model.getPoints().size(), 4);
    EXPECT_EQ (f.editor.getUndoHistory().size(), before + 1);
}

TEST (ClickableWavetableComponent, DoubleClicksInsertAfterEqualXAndDeleteAnyPointButTheEnds)
{
    EditorInWindow f;
    f.setCurve (curveThrough ({ { 0.5f, 0.25f } }));

    // There is already a point at x 0.5. The new one goes behind it, at index 2, so the order of
    // the points decides which way the vertical step runs.
    f.doubleClick (f.pixel (0.5f, 0.75f));
    auto points = f.model.getPoints();
    ASSERT_EQ (points.size(), 4);
    EXPECT_FLOAT_EQ (points[2].x, 0.5f);
    EXPECT_FLOAT_EQ (points[2].y, 0.75f);
    EXPECT_FLOAT_EQ (points[2].controlY, 0.5f); // the vertical step is straight

    // The ends survive a double click, so the curve keeps its first and last point.
    f.doubleClick (f.pixel (0.0f, 0.5f));
    f.doubleClick (f.pixel (1.0f, 0.5f));
    EXPECT_EQ (f.model.getPoints().size(), 4);

    // The same place as the first double click, but now there is a point under the mouse, so it is
    // removed instead of another being added.
    f.doubleClick (f.pixel (0.5f, 0.75f));
    EXPECT_EQ (f.model.getPoints().size(), 3);
}

TEST (ClickableWavetableComponent, AShiftClickStraightensASegmentWithoutABeginAndStillRecordsAnUndoStep)
{
    EditorInWindow f;
    auto curve = curveThrough ({});
    curve.getReference (1).controlY = 0.8f;
    f.setCurve (curve);
    // Drops whatever the setup recorded, so the count below starts from nothing.
    f.editor.clearUndoHistory();

    // The middle of the bent segment lies halfway between its chord at 0.5 and its control point
    // at 0.8, so at 0.65. The click has to land on the curve itself.
    const auto onSegment = f.pixel (0.5f, 0.5f + 0.5f * (0.8f - 0.5f));
    f.drag ({ onSegment }, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));

    EXPECT_FLOAT_EQ (f.model.getPoints()[1].controlY, 0.5f);
    EXPECT_EQ (f.messageNames().joinIntoString (","), "END_CUSTOM_MOD_CHANGES");
    // With an empty history the press first records the curve as it was; without that entry the
    // undo below would have nothing to return to.
    EXPECT_EQ (f.editor.getUndoHistory().size(), 2); // the curve before the press, and after it
    f.editor.undo();
    EXPECT_FLOAT_EQ (f.model.getPoints()[1].controlY, 0.8f);
}

TEST (ClickableWavetableComponent, APresetLoadEmptiesTheHistoryAndTheNextPressRecordsTheLoadedCurveFirst)
{
    EditorInWindow f;
    // This drag only serves to put something into the history.
    f.drag ({ f.pixel (0.5f, 0.0f), f.pixel (0.5f, 0.25f) });
    EXPECT_TRUE (f.editor.canUndo());

    f.services.bus.postMessage ("SUB_PRESET_LOAD_FINISHED", "CURVE_PRESET");
    EXPECT_TRUE (f.editor.getUndoHistory().isEmpty());
    EXPECT_FALSE (f.editor.canUndo());

    // Changes the model behind the editor's back, as loading does, so no undo entry is made for
    // it.
    f.model.setPoints (curveThrough ({}, 0.3f));
    f.drag ({ f.pixel (0.0f, 0.3f), f.pixel (0.0f, 0.5f) });
    f.editor.undo();
    EXPECT_FLOAT_EQ (f.model.getPoints().getFirst().y, 0.3f);
    // The loaded curve is the oldest entry. Undo can return to it but not to a curve from before
    // the load.
    EXPECT_FALSE (f.editor.canUndo());
}

TEST (ClickableWavetableComponent, ThePlayheadRunsFromTheFirstPointToTheLast)
{
    EditorInWindow f;
    f.setCurve (curveThrough ({ { 0.5f, 0.0f } }, 0.75f));

    EXPECT_EQ (f.editor.getPlayheadPosition (0.0), f.pixel (0.0f, 0.75f));
    EXPECT_LT (f.editor.getPlayheadPosition (1.0).getDistanceFrom (f.pixel (1.0f, 0.75f)), 0.01f);
    // The inner point is a peak at x 0.5, so half the phase has to land on it, within half a
    // pixel.
    EXPECT_LT (f.editor.getPlayheadPosition (0.5).getDistanceFrom (f.pixel (0.5f, 0.0f)), 0.5f);
    // A phase below 0 is held at the first point.
    EXPECT_EQ (f.editor.getPlayheadPosition (-2.0), f.pixel (0.0f, 0.75f));
}

TEST (ClickableWavetableComponent, EachFrameRepaintsOnlyThePlayheadsOldAndNewDotAndNothingWhileItRests)
{
    ManualDisplayClock clock;   // outlives the editor, which detaches from it when it goes
    EditorInWindow f;
    f.setCurve (curveThrough ({ { 0.5f, 0.0f } }, 0.75f));
    f.editor.setDisplayClock (clock);
    f.editor.setCallVBlankCallback (true);
    // Watches the window's painting from here on; counting begins only after the first full
    // picture, so that one is not included.
    PaintProbe probe (f.window.window);
    f.model.setPhase (0.25);

    writePng (snapshot (f.window.window, 2.0f), "clickable-wavetable-playhead");
    probe.startCounting (100);

    // Ten frames with an unchanged phase must not cause a single repaint.
    clock.runDisplay (60.0, 10);
    pumpMessagesFor (50);
    EXPECT_EQ (probe.paints, 0) << "a playhead at rest paints nothing";

    f.model.setPhase (0.3);
    clock.runDisplay (60.0, 1);
    pumpMessagesFor (50);
    const auto before = f.editor.getPlayheadArea (f.editor.getPlayheadPosition (0.25));
    const auto after = f.editor.getPlayheadArea (f.editor.getPlayheadPosition (0.3));
    // The probe measures in cells, so the painted bounds may stick out by up to one cell around
    // the two dots.
    EXPECT_TRUE (before.getUnion (after).expanded (PaintProbe::cellSize).contains (probe.getPaintedBounds()))
        << "painted " << probe.getPaintedBounds().toString() << ", dots " << before.toString() << " and " << after.toString();
    // The union above would also allow a wide strip between the dots. This limit holds the painted
    // area to about two dots, each with one cell of tolerance.
    EXPECT_LE (probe.getPaintedPixels(), 2 * (before.getWidth() + PaintProbe::cellSize) * (before.getHeight() + PaintProbe::cellSize));

    // The dot is whole where it went, and gone where it was.
    const auto picture = snapshot (f.window.window);
    EXPECT_EQ (pixelAt (picture, after.getCentreX(), after.getCentreY()), f.editor.getStyle().playheadColour);
    // The old place must be painted over, or the playhead would leave a trail.
    EXPECT_NE (pixelAt (picture, before.getCentreX(), before.getCentreY()), f.editor.getStyle().playheadColour);
}

TEST (ClickableWavetableComponent, SelectedPointsMoveWithThePointsBeforeThemAndAControlDragMovesOneSegment)
{
    EditorInWindow f;
    f.setCurve (curveThrough ({ { 0.25f, 0.5f }, { 0.5f, 0.25f }, { 0.75f, 0.5f } }));

    // Select the point at 0.5, then drag it 40 pixels (a quarter of the height) down.
    f.drag ({ f.pixel (0.45f, 0.2f), f.pixel (0.55f, 0.3f) });
    pumpMessagesFor (20);
    ASSERT_EQ (f.editor.getSelection().getNumSelected(), 1);
    // Forgets the messages so far, so that only the group move is seen below.
    f.recorder.messages.clear();
    f.drag ({ f.pixel (0.5f, 0.25f), f.pixel (0.5f, 0.4f), f.pixel (0.5f, 0.5f) });

    auto points = f.model.getPoints();
    // This point was not selected, but it starts the segment that ends at the selected one and
    // moves down by the same 0.25.
    EXPECT_FLOAT_EQ (points[1].y, 0.75f);
    EXPECT_FLOAT_EQ (points[2].y, 0.5f);
    // The control point was halfway between 0.5 and 0.25, at 0.375, and shifts by the same amount,
    // so the segment keeps its shape.
    EXPECT_FLOAT_EQ (points[2].controlY, 0.375f + 0.25f); // the control point moved with them
    EXPECT_FLOAT_EQ (points[3].y, 0.5f);
    EXPECT_EQ (f.messageNames().joinIntoString (","), "END_CUSTOM_MOD_CHANGES"); // a group move posts no begin

    // Empty the selection, then Control-drag the segment from 0.5 to 0.75 (bent up to 0.4375 at its middle) up by 20 pixels.
    f.drag ({ { 2.0f, 176.0f }, { 3.0f, 177.0f } });
    pumpMessagesFor (20);
    f.recorder.messages.clear();
    const juce::ModifierKeys control (juce::ModifierKeys::ctrlModifier);
    // Up by 0.4375 - 0.3125 = 0.125, which is 20 of 160 pixels. Both ends of the segment go from
    // 0.5 to 0.375, while the point before them stays at 0.75.
    f.drag ({ f.pixel (0.625f, 0.4375f), f.pixel (0.625f, 0.4f), f.pixel (0.625f, 0.3125f) }, control);

    points = f.model.getPoints();
    EXPECT_FLOAT_EQ (points[2].y, 0.375f);
    EXPECT_FLOAT_EQ (points[3].y, 0.375f);
    EXPECT_FLOAT_EQ (points[1].y, 0.75f);
    ASSERT_FALSE (f.recorder.messages.empty());
    EXPECT_EQ (f.recorder.messages.front().name, "BEGIN_CUSTOM_MOD_CHANGES");
    EXPECT_DOUBLE_EQ (static_cast<double> (f.recorder.messages.front().value2), 0.5);
}

TEST (ClickableWavetableComponent, TheHoverStateNamesWhatTheMouseIsOver)
{
    EditorInWindow f;
    f.setCurve (curveThrough ({ { 0.5f, 0.25f } }));

    f.window.moveMouse (f.pixel (0.5f, 0.25f));
    EXPECT_EQ (f.editor.getHoverKind(), ZRKClickableWavetableComponent::hoverPoint);
    EXPECT_EQ (f.editor.getHoverIndex(), 1);

    // The straight segment from (0.5, 0.25) to (1, 0.5) passes through (0.75, 0.375). Its index is
    // that of the point where it ends, 2.
    f.window.moveMouse (f.pixel (0.75f, 0.375f));
    EXPECT_EQ (f.editor.getHoverKind(), ZRKClickableWavetableComponent::hoverSegment);
    EXPECT_EQ (f.editor.getHoverIndex(), 2);

    // Control is held with no button down, and the position differs slightly so that the event
    // counts as a move. The mouse is still on the segment, but the state now announces a segment
    // drag.
    f.window.sendMouse (f.pixel (0.75f, 0.38f), juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (f.editor.getHoverKind(), ZRKClickableWavetableComponent::hoverSegmentToMove);
    // The modifiers are global, so Control is released by hand before the next move.
    juce::ModifierKeys::currentModifiers = {};

    f.window.moveMouse (f.pixel (0.5f, 0.9f));
    EXPECT_EQ (f.editor.getHoverKind(), ZRKClickableWavetableComponent::hoverNone);

    f.editor.setCursorMode (3, 0.0f);
    // The same place gave a point hover in the first step; in this cursor mode points are not
    // offered, so nothing is reported.
    f.window.moveMouse (f.pixel (0.5f, 0.25f));
    EXPECT_EQ (f.editor.getHoverKind(), ZRKClickableWavetableComponent::hoverNone);
}
