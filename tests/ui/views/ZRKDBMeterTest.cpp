/*
 * Checks a level meter's fall and rise, the shape of its segments, its colours and when it
 * repaints. Most tests store a level in the processor and take a snapshot, since each paint moves
 * the displayed level on by one step. The last test puts the meter in a window and lets clock
 * ticks and the message loop cause the paints instead.
 */
#include <gtest/gtest.h>

#include "support/ui/DisplayFixtures.h"
#include "support/ui/PaintProbe.h"
#include "ui/views/ZRKDBMeter.h"

namespace
{
    using namespace vrex::test::ui;

    const juce::Colour purple { 0xff8d7aff }, unlit { 0xff6f788a }, dbMeterRed { 0xffff4647 };

    int countSubPaths (const juce::Path& path)
    {
        int count = 0;

        // Each segment is a closed shape with its own start, so the number of starts is the number
        // of segments.
        for (juce::Path::Iterator it (path); it.next();)
            if (it.elementType == juce::Path::Iterator::startNewSubPath)
                ++count;

        return count;
    }

    struct MeterOnProcessor
    {
        MeterOnProcessor (int width = 20, int height = 181)
        {
            meter.setBounds (0, 0, width, height);
        }

        // Writes the input level, which the meter reads until a test sets levelSource to 1.
        void setLevel (float db) { f.inputNode().inputLevelDb.store (db); }
        juce::Image paint() { return snapshot (meter); }

        /** The meter four times larger, for a person to look at. */
        void writePicture (const juce::String& name) { writePng (snapshot (meter, 4.0f), name); }

        DisplayProcessor f;
        ZRKDBMeter meter { f.interface() };
    };
}

TEST (ZRKDBMeter, RisesAtOnceAndFalls0Point7DbPerPaintDownToTheFloor)
{
    MeterOnProcessor m;
    m.setLevel (-10.0f);
    m.paint();
    EXPECT_FLOAT_EQ (m.meter.displayedLevel, -10.0f);

    m.setLevel (-100.0f);
    double expected = -10.0;

    // Expects -10.7 after the first paint and -59.7 after the 71st; the 72nd would give -60.4 and
    // is held at -60, which ends the loop. The expected value is worked out from the start each
    // time, so rounding does not build up on the test's side.
    for (int frame = 1; expected > -60.0; ++frame)
    {
        SCOPED_TRACE (frame);
        m.paint();
        expected = std::max (-60.0, -10.0 - 0.7 * frame);
        EXPECT_NEAR (m.meter.displayedLevel, expected, 1.0e-4);
    }

    m.paint();
    EXPECT_EQ (m.meter.displayedLevel, -60.0f) << "the floor holds";

    m.setLevel (-20.0f);
    m.paint();
    EXPECT_FLOAT_EQ (m.meter.displayedLevel, -20.0f) << "a rise is immediate";

    m.meter.levelSource = 1;
    m.f.outputNode().outputLevelDb.store (-3.0f);
    m.paint();
    EXPECT_FLOAT_EQ (m.meter.displayedLevel, -3.0f) << "source 1 reads the output level";
}

TEST (ZRKDBMeter, SegmentsComeAtAPitchOfNineWithFlatEnds)
{
    struct Case { float height; int segments; };
    // Heights 22 and 23 lie on either side of the point where a second segment appears. Each
    // further 9 adds one: 23 + 17 x 9 = 176 gives the 19th, and the 20th would need 185, so 181
    // holds 19.
    const Case cases[] { { 181.0f, 19 }, { 22.0f, 1 }, { 23.0f, 2 }, { 40.0f, 3 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        EXPECT_EQ (countSubPaths (ZRKDBMeter::makeSegmentMask (20.0f, c.height, false)), c.segments);
    }

    const auto mask = ZRKDBMeter::makeSegmentMask (20.0f, 181.0f, false);
    EXPECT_EQ (mask.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 20.0f, 181.0f));
    EXPECT_TRUE (mask.contains (10.0f, 2.0f)) << "the first segment has a flat top";
    EXPECT_TRUE (mask.contains (10.0f, 179.0f)) << "the last segment has a flat bottom";
    EXPECT_FALSE (mask.contains (19.0f, 7.0f)) << "the gap after the first segment at the far edge";
    EXPECT_TRUE (mask.contains (19.0f, 12.0f)) << "the second segment's far edge";
    // The slant drops 12 over the width of 20, so going from x = 19 to x = 1 moves the gap down by
    // about 10.8, from y = 7 to about 18.
    EXPECT_FALSE (mask.contains (1.0f, 18.0f)) << "at the near edge the gap lies 12 lower";
}

TEST (ZRKDBMeter, LightsUpToTheLevelWithTheSegmentsSlantAndTheTopRedFromPlusOneDb)
{
    MeterOnProcessor m;

    // -30 is halfway between the -60 floor and 0 dB, and half of the height of 181 is the 90.5
    // used as J below.
    m.setLevel (-30.0f);
    auto image = m.paint();
    m.writePicture ("ZRKDBMeter_minus30");
    // J = 90.5: a lit part slanted like the segments, its far edge 12 higher than its near edge.
    EXPECT_EQ (pixelAt (image, 18, 93), purple) << "far edge, just below J";
    EXPECT_EQ (pixelAt (image, 2, 94), unlit) << "near edge at about the same height lies above J + 12";
    EXPECT_EQ (pixelAt (image, 18, 56), unlit) << "above the level";
    EXPECT_EQ (pixelAt (image, 10, 176), purple);

    m.meter.mirrored = true;
    // Puts the bar back on the floor so that the next paint has to rise to -30 again in the
    // mirrored form.
    m.meter.displayedLevel = -60.0f;
    image = m.paint();
    m.writePicture ("ZRKDBMeter_minus30_mirrored");
    EXPECT_EQ (pixelAt (image, 1, 93), purple) << "mirrored: the far edge is now at x = 0";
    EXPECT_EQ (pixelAt (image, 17, 94), unlit);
    m.meter.mirrored = false;

    struct Case { float level; bool showClip; bool red; };
    // The first two cases lie on either side of the +1 dB limit. The last two use the same level
    // to show that the red also depends on showClipSegment.
    const Case cases[] { { 1.0f, true, true }, { 0.99f, true, false }, { 6.0f, false, false }, { 6.0f, true, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.level) + (c.showClip ? " with" : " without") + " the clip segment");
        m.meter.showClipSegment = c.showClip;
        // Makes every case a rise, which a single paint shows in full. Without it, a level far
        // below the previous case's would be reached only at 0.7 dB per paint.
        m.meter.displayedLevel = -60.0f;
        m.setLevel (c.level);
        image = m.paint();
        EXPECT_EQ (pixelAt (image, 10, 3), c.red ? dbMeterRed : purple);
        EXPECT_EQ (pixelAt (image, 10, 43), purple) << "everything below is lit";
    }

    m.writePicture ("ZRKDBMeter_clipping");
}

TEST (ZRKDBMeter, RepaintsEachFrameOnlyWhileShowingAndTheLevelMoves)
{
    MeterOnProcessor m;
    m.f.useClock (m.meter);
    m.meter.setCallVBlankCallback (true);
    m.setLevel (-100.0f);
    // Starts far above the stored level so that there is room to fall.
    m.meter.displayedLevel = 0.0f;

    {
        // The window lives only in this block. Its end takes the meter off the screen, which the
        // check after the block depends on.
        DesktopWindow window (m.meter, 20, 181);
        PaintProbe probe (window.window);
        probe.startCounting (50);
        m.f.tick (3);
        // A repaint request is only carried out by the message loop, so the messages must run
        // before the displayed level is read.
        vrex::test::pumpMessagesFor (100);
        EXPECT_LT (m.meter.displayedLevel, 0.0f) << "repaints drive the fall";

        // On the floor, and at a steady level once risen to it, the bar rests: nothing is painted.
        m.meter.displayedLevel = ZRKDBMeter::floorDb;

        for (const auto level : { -100.0f, -20.0f })
        {
            SCOPED_TRACE (level);
            m.setLevel (level);
            // One tick is enough to settle: -100 leaves the bar on the floor, and -20 is a rise.
            m.f.tick();
            vrex::test::pumpMessagesFor (100);
            EXPECT_EQ (m.meter.displayedLevel, std::max (level, ZRKDBMeter::floorDb));
            // Drops the paints that brought the bar to its level, so that only those of the
            // resting meter are counted.
            probe.reset();
            m.f.tick (10);
            vrex::test::pumpMessagesFor (100);
            EXPECT_EQ (probe.paints, 0);
        }
    }

    // The bar still stands at -20 here. A level of -100 would make it fall if anything were
    // painted.
    const auto level = m.meter.displayedLevel;
    m.setLevel (-100.0f);
    m.f.tick (3);
    vrex::test::pumpMessagesFor (100);
    EXPECT_EQ (m.meter.displayedLevel, level) << "hidden: no repaint, no fall";
}
