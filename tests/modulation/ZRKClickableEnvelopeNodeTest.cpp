/*
 * Runs the envelope node block by block in a test harness and compares its phase and output with
 * values worked out by hand. The rate, the trigger mode, note-ons and the host position decide
 * where the phase of the node's table goes, and the output is the curve read at that phase. The
 * later tests follow the curve itself: from the table into the node state or a preset, through
 * XML, and back into the table. Points set on the table reach the state only when writeNodeState
 * is called, and changed state reaches the table when readNodeState is called, so the order of
 * these calls matters.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "modulation/ZRKClickableEnvelopeNode.h"
#include "modulation/ZRKCurveState.h"
#include "support/ModulatorNodeFixtures.h"
#include "tables/ZRKVrexNodeId.h"

namespace
{
    using Services = vrex::test::ModulatorNodeServices<ZRKClickableEnvelopeNode>;
    using Point = ZRKClickableWavetableCurve;

    // The shape of the default curve: 0 at phase 0, 1 at 0.5 and 0 again at 1. At 0.25 it gives 1
    // - |0.5 - 1| = 0.5.
    double triangle (double phase) { return 1.0 - std::abs (2.0 * phase - 1.0); }

    // Row 1 takes the rate and row 0 the trigger mode. The mapping is switched before the value is
    // set, so the plain value is given with mapping 0 in place.
    void setHzRate (Services& services, float hz, int trigger)
    {
        services.row (1).setCurrentMappingSkipModel (0);
        services.row (1).setPlainValueNotifyingHost (hz);
        services.row (0).setPlainValueNotifyingHost (static_cast<float> (trigger));
    }

    // By the MIDI standard a note-on with velocity 0 counts as a note-off, and one of the cases
    // below relies on that.
    juce::MidiBuffer noteOn (juce::uint8 velocity)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, velocity), 100);
        return midi;
    }
}

TEST (ZRKClickableEnvelopeNode, DefaultCurveRunsAtTheSyncedRateAndKeepsAHistory)
{
    Services services (ZRKVrexNodeId::curve1);
    services.prepare (44100.0, 512);
    EXPECT_EQ (services.node->getEnvelopeName(), "DEFAULT");

    std::vector<float> values;

    for (int block = 1; block <= 100; ++block)
    {
        const auto output = services.runBlock (512);
        // The expected phase is the one after the block. Each block adds 0.5 * 512 / 44100, about
        // 0.0058, so the 100 blocks end near 0.58 and cover the rising side, the peak and part of
        // the falling side.
        const auto phase = std::fmod (block * 0.5 * 512 / 44100.0, 1.0);
        SCOPED_TRACE (block);
        EXPECT_NEAR (services.node->getTable().getPhase(), phase, 1e-9);
        EXPECT_NEAR (output.front(), triangle (phase), 1e-5);
        // The first and last samples are equal because the node gives one value for the whole
        // block.
        EXPECT_EQ (output.front(), output.back());
        values.push_back (output.front());
    }

    // Four beats at 120 BPM: 2 s, so 173 blocks of 512 wrap once.
    EXPECT_NEAR (services.node->getTable().rateHz, 0.5, 1e-9);
    EXPECT_EQ (services.node->getOutputHistories().size(), 1u);
    // The history counts one entry for each block, not for each sample.
    EXPECT_EQ (services.node->getOutputHistories().front()->count.load(), 100);
}

// Two blocks run first so that the phase is away from 0; otherwise a restart could not be told
// from simply running on.
TEST (ZRKClickableEnvelopeNode, NoteOnsRestartOnlyWhenRetriggering)
{
    struct Case { const char* name; int trigger; juce::uint8 velocity; bool restarts; };
    const Case cases[] {
        { "retrigger", ZRKClickableEnvelopeNode::retrigger, 100, true },
        { "one-shot", ZRKClickableEnvelopeNode::oneShot, 100, true },
        { "velocity 0", ZRKClickableEnvelopeNode::retrigger, 0, false },
        { "off", ZRKClickableEnvelopeNode::off, 100, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Services services (ZRKVrexNodeId::curve2);
        setHzRate (services, 2.0f, c.trigger);
        services.prepare (44100.0, 512);
        services.runBlock (512);
        services.runBlock (512);

        auto& table = services.node->getTable();
        const auto before = table.getPhase();
        services.runBlock (512, noteOn (c.velocity));
        const auto step = table.rateHz * 512 / 44100.0;
        // At 2 Hz a block adds about 0.0232. After a restart the phase is that one step, otherwise
        // it is three steps, about 0.0697. The note sits at sample 100, yet the restarted phase
        // still moves by the full 512 samples.
        EXPECT_NEAR (table.getPhase(), c.restarts ? step : before + step, 1e-9);
    }
}

TEST (ZRKClickableEnvelopeNode, OneShotHoldsTheLastEntry)
{
    Services services (ZRKVrexNodeId::curve1);
    setHzRate (services, 10.0f, ZRKClickableEnvelopeNode::oneShot);
    services.prepare (44100.0, 512);
    services.runBlock (512, noteOn (100));

    // At 10 Hz a block covers about 0.116 of the cycle, so the end is reached nine blocks after
    // the start and the remaining blocks only hold.
    for (int block = 0; block < 20; ++block)
        services.runBlock (512);

    for (const auto sample : services.runBlock (512))
        EXPECT_NEAR (sample, 1.0f / 1024.0f, 1e-6f);
}

TEST (ZRKClickableEnvelopeNode, FreeRunningCurveLocksToTheHostPosition)
{
    Services services (ZRKVrexNodeId::curve1);
    setHzRate (services, 1.0f, ZRKClickableEnvelopeNode::off);
    // 22050 samples are half a second, so at 1 Hz the host stands at phase 0.5. It is set before
    // the first block runs.
    services.playHead.samplePosition = 22050;
    services.prepare (44100.0, 64);
    services.runBlock (64);

    auto& table = services.node->getTable();
    EXPECT_NEAR (table.getPhase(), 0.5 + table.rateHz * 64 / 44100.0, 1e-6);
    // The expected value is the peak at phase 0.5, where the block begins. At the phase after the
    // block, about 0.5015, the triangle is already down to 0.997, outside this tolerance.
    EXPECT_NEAR (services.node->publishedOutput.load(), 1.0f, 1e-5f);

    // 88200 samples are 2 s, two whole cycles at 1 Hz, so the phase starts from 0 again after the
    // reset.
    services.playHead.samplePosition = 88200;
    services.node->reset();
    services.runBlock (64);
    EXPECT_NEAR (table.getPhase(), table.rateHz * 64 / 44100.0, 1e-6);
}

TEST (ZRKClickableEnvelopeNode, CurveKeysSurviveAnXmlRoundTripInOrder)
{
    // One height has more digits than a float can hold and two points carry a selected flag of 1,
    // to show what the text form keeps and what it leaves out.
    Services source (ZRKVrexNodeId::curve1);
    const juce::Array<Point> curve (Point { 0.0f, 0.2f, 0.0f, 0.0f, 1 }, Point { 0.3f, 0.9f, 0.1f, 0.4f, 1 },
                                    Point { 1.0f, 0.123456789f, 0.7f, 0.05f, 0 });
    source.node->getTable().setPoints (curve);
    source.node->getTable().setHorizontalGridDivisions (12);
    source.node->getNodeState().setProperty ("EnvelopeName", "Wobble", nullptr);
    source.node->writeNodeState();

    juce::ValueTree preset (ZRKCurveState::curvePresetType);
    ZRKCurveState::write (source.node->getTable(), "Wobble", preset);

    // The order is the name, the count, four keys for each point and the two grid counts: 2 + 12 +
    // 2 = 16 attributes. None of them holds the selected flag.
    const juce::StringArray expectedOrder { "EnvelopeName", "NUM_CURVES",
        "END_POINT_X_0", "END_POINT_Y_0", "CONTROL_POINT_X_0", "CONTROL_POINT_Y_0",
        "END_POINT_X_1", "END_POINT_Y_1", "CONTROL_POINT_X_1", "CONTROL_POINT_Y_1",
        "END_POINT_X_2", "END_POINT_Y_2", "CONTROL_POINT_X_2", "CONTROL_POINT_Y_2",
        "HORIZONTAL_GRID_COUNT", "VERTICAL_GRID_COUNT" };

    const auto xml = preset.createXml();
    ASSERT_NE (xml, nullptr);
    ASSERT_EQ (xml->getNumAttributes(), expectedOrder.size());

    for (int i = 0; i < expectedOrder.size(); ++i)
        EXPECT_EQ (xml->getAttributeName (i), expectedOrder[i]);

    // Back from text, values arrive as strings and convert to the same floats; flags start at 0.
    const auto restored = juce::ValueTree::fromXml (xml->toString());
    // The target is a different curve node, so the stored keys must not depend on which node wrote
    // them.
    Services target (ZRKVrexNodeId::curve2);
    target.node->getNodeState().copyPropertiesFrom (restored, nullptr);
    // Copying the properties only fills the node state; this call turns them into points in the
    // table.
    target.node->readNodeState (false);

    const auto points = target.node->getTable().getPoints();
    ASSERT_EQ (points.size(), curve.size());

    for (int i = 0; i < curve.size(); ++i)
    {
        EXPECT_EQ (points[i].x, curve[i].x);
        EXPECT_EQ (points[i].y, curve[i].y);
        EXPECT_EQ (points[i].controlX, curve[i].controlX);
        EXPECT_EQ (points[i].controlY, curve[i].controlY);
        EXPECT_EQ (points[i].selected, 0);
    }

    EXPECT_EQ (target.node->getTable().getHorizontalGridDivisions(), 12);
    // The source changed only its horizontal grid, so the vertical count is the table's initial 8.
    EXPECT_EQ (target.node->getTable().getVerticalGridDivisions(), 8);
    EXPECT_EQ (target.node->getEnvelopeName(), "Wobble");
}

TEST (ZRKClickableEnvelopeNode, ReadersIgnoreKeysBeyondTheCountAndADamagedCurveGivesTheDefault)
{
    Services services (ZRKVrexNodeId::curve1);
    auto& table = services.node->getTable();
    auto& state = services.node->getNodeState();

    // A five-point curve, then a three-point one over it: the keys of points 3 and 4 stay.
    juce::Array<Point> five;
    // The points lie a quarter of the cycle apart, and each control x is 0.125 to the left of its
    // end point, in the middle of the segment.
    for (int i = 0; i < 5; ++i)
        five.add ({ static_cast<float> (i) / 4.0f, 0.5f, static_cast<float> (i) / 4.0f - 0.125f, 0.5f, 0 });

    table.setPoints (five);
    services.node->writeNodeState();
    table.setPoints (ZRKClickableWavetable::makeDefaultPoints());
    services.node->writeNodeState();

    // Writing three points does not remove the keys of the longer curve. The count is what tells a
    // reader where to stop, so it must be written along with the points.
    EXPECT_TRUE (state.hasProperty (ZRKCurveState::endPointX (4)));
    services.node->readNodeState (false);
    EXPECT_EQ (table.getPoints().size(), 3);

    // A damaged stored curve (a host state, a preset) plays the default triangle, and the state
    // and the name say so, so that what is drawn, what plays and what is saved next agree.
    state.setProperty ("EnvelopeName", "Damaged", nullptr);
    state.setProperty (ZRKCurveState::numCurves, 2, nullptr);
    state.setProperty (ZRKCurveState::endPointY (0), "nan", nullptr);
    services.node->readNodeState (false);

    // This local hides the triangle function from here on; it holds the default points, not a
    // value.
    const auto triangle = ZRKClickableWavetable::makeDefaultPoints();
    ASSERT_EQ (table.getPoints().size(), triangle.size());
    EXPECT_EQ (table.getPoints()[1].y, triangle[1].y);
    EXPECT_EQ (services.node->getEnvelopeName(), "DEFAULT");
    // The count was set to 2 above, so finding 3 here shows that the read also wrote the default
    // curve back into the state.
    EXPECT_EQ (static_cast<int> (state.getProperty (ZRKCurveState::numCurves)), triangle.size());
    EXPECT_EQ (static_cast<double> (state.getProperty (ZRKCurveState::endPointY (0))), static_cast<double> (triangle[0].y));
}

TEST (ZRKClickableEnvelopeNode, ResetGivesTheDefaultCurveItsNameAndItsSound)
{
    Services services (ZRKVrexNodeId::curve1);
    services.prepare (44100.0, 512);
    setHzRate (services, 1.0f, 0);
    auto& table = services.node->getTable();
    // Heights run downwards, so y = 0 is the top of the field and this curve plays a constant 1.
    const juce::Array<Point> flatTop { Point { 0.0f, 0.0f, 0.0f, 0.0f, 0 }, Point { 1.0f, 0.0f, 0.5f, 0.0f, 0 } };
    table.setPoints (flatTop);
    services.node->getNodeState().setProperty ("EnvelopeName", "Saw", nullptr);
    services.node->writeNodeState();
    EXPECT_EQ (services.node->getEnvelopeName(), "Saw");
    EXPECT_NEAR (services.runBlock (512).front(), 1.0f, 1e-6);

    services.node->resetNodeState();

    EXPECT_EQ (services.node->getEnvelopeName(), "DEFAULT");
    EXPECT_EQ (table.getPoints().size(), ZRKClickableWavetable::makeDefaultPoints().size());
    const auto output = services.runBlock (512).front();
    // The phase is taken from the table after the block, so the check holds wherever the reset
    // leaves it.
    EXPECT_NEAR (output, triangle (table.getPhase()), 1e-4) << "the reset curve plays, not the old one";
}
