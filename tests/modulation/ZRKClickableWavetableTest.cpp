/*
 * Checks how a list of curve points becomes a table of 2048 values and how a moving phase reads
 * that table. Setting points renders them at once, with the height flipped and clamped so that y =
 * 0 gives 1 and y = 1 gives 0. Advancing moves the phase by the rate and returns the value there,
 * scaled by the gain. The renders are compared with a separate solution of the same curve in
 * double precision. Two tests use real threads, because points, table and phase may be touched by
 * several at once.
 */
#include <cmath>
#include <random>
#include <thread>
#include <atomic>
#include <limits>
#include <algorithm>

#include <gtest/gtest.h>

#include "modulation/ZRKClickableWavetable.h"

namespace
{
    using Point = ZRKClickableWavetableCurve;
    // Entry i stands for x = i / 2048, so the last entry lies one step before the end of the
    // cycle.
    constexpr int tableSize = 2048;

    /** A curve of n points across the cycle with seeded heights; each control x lies inside its segment. */
    juce::Array<Point> makeRandomCurve (int numPoints, unsigned seed)
    {
        std::mt19937 engine (seed);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        juce::Array<Point> curve;

        for (int j = 0; j < numPoints; ++j)
        {
            // At least two points are needed, or this divides by zero. Three points give x = 0,
            // 0.5 and 1.
            const auto x = static_cast<float> (j) / static_cast<float> (numPoints - 1);
            const auto previousX = j == 0 ? 0.0f : curve.getLast().x;
            // The control x lies between 10 and 90 percent of the way along its segment, for
            // example 0.55 to 0.95 for a segment from 0.5 to 1. That keeps x rising along the
            // segment, so each x belongs to one parameter value.
            curve.add ({ x, unit (engine), previousX + (x - previousX) * (0.1f + 0.8f * unit (engine)), unit (engine), 0 });
        }

        return curve;
    }

    /** The curve's output at x by solving the quadratic segment for its parameter, in double. */
    double directBezierValue (const juce::Array<Point>& curve, double x)
    {
        // The first segment that contains x wins, so a point shared by two segments is taken from
        // the earlier one, as the step test below also expects.
        for (int j = 1; j < curve.size(); ++j)
        {
            const double x0 = curve[j - 1].x, x1 = curve[j].x, cx = curve[j].controlX;

            if (x < x0 || x > x1)
                continue;

            // x(t) = (x0 - 2cx + x1) t^2 + 2 (cx - x0) t + x0
            const auto a = x0 - 2.0 * cx + x1, b = 2.0 * (cx - x0), c = x0 - x;
            // With the control x exactly in the middle the square term vanishes and the equation
            // is linear. For x0 = 0, cx = 0.25, x1 = 0.5 and x = 0.125 it gives t = 0.125 / 0.5 =
            // 0.25. The max keeps a rounding error from putting a negative number under the root.
            const auto t = std::abs (a) < 1e-12 ? -c / b : (-b + std::sqrt (std::max (0.0, b * b - 4.0 * a * c))) / (2.0 * a);
            const double y0 = curve[j - 1].y, y1 = curve[j].y, cy = curve[j].controlY;
            const auto y = (1.0 - t) * (1.0 - t) * y0 + 2.0 * t * (1.0 - t) * cy + t * t * y1;
            return std::clamp (1.0 - y, 0.0, 1.0);
        }

        return 0.0;
    }

    struct PreparedTable
    {
        // Preparing renders the default triangle, so tests that use this fixture start from a
        // known table.
        PreparedTable() { table.prepare (44100.0f, 512.0f); }
        ZRKClickableWavetable table;
    };
}

TEST (ZRKClickableWavetable, DefaultCurveIsATriangle)
{
    ZRKClickableWavetable table;
    // A new table has not been rendered yet; it counts as dirty until prepare has done so.
    EXPECT_TRUE (table.isDirty());
    EXPECT_EQ (table.getHorizontalGridDivisions(), 16);
    EXPECT_EQ (table.getVerticalGridDivisions(), 8);

    table.prepare (44100.0f, 512.0f);
    EXPECT_FALSE (table.isDirty());
    const auto values = table.getTableCopy();

    EXPECT_NEAR (values[0], 0.0f, 1e-6f);
    EXPECT_NEAR (values[1024], 1.0f, 1e-6f);
    EXPECT_NEAR (values[2047], 1.0f / 1024.0f, 1e-6f);

    for (int i = 0; i < tableSize; ++i)
    {
        const auto x = i / static_cast<double> (tableSize);
        EXPECT_NEAR (values[static_cast<size_t> (i)], 1.0 - std::abs (2.0 * x - 1.0), 1e-6) << i;
    }
}

TEST (ZRKClickableWavetable, RendersMatchDirectBezierEvaluation)
{
    // 3 points give long segments, while 512 leave only about four table entries for each segment,
    // so the render crosses a boundary every few entries.
    for (const auto numPoints : { 3, 64, 512 })
    {
        SCOPED_TRACE (numPoints);
        PreparedTable fixture;
        const auto curve = makeRandomCurve (numPoints, 42u + static_cast<unsigned> (numPoints));
        fixture.table.setPoints (curve);
        const auto values = fixture.table.getTableCopy();

        for (int i = 0; i < tableSize; ++i)
            ASSERT_NEAR (values[static_cast<size_t> (i)], directBezierValue (curve, i / static_cast<double> (tableSize)), 1e-6) << i;
    }
}

TEST (ZRKClickableWavetable, SamplesTheCurveDoesNotReachKeepTheirValues)
{
    PreparedTable fixture;
    const auto before = fixture.table.getTableCopy();

    fixture.table.setPoints ({});
    EXPECT_EQ (fixture.table.getTableCopy(), before);

    // A single point forms no segment, so there is nothing to render.
    fixture.table.setPoints (juce::Array<Point> (Point { 0.5f, 0.0f, 0.0f, 0.0f, 0 }));
    EXPECT_EQ (fixture.table.getTableCopy(), before);

    // A curve that starts at a quarter of the cycle: the first sample lies before it, so the
    // render stops waiting there and the whole table, entries 0 to 511 included, stays.
    fixture.table.setPoints (juce::Array<Point> (Point { 0.25f, 0.0f, 0.0f, 0.0f, 0 }, Point { 1.0f, 0.0f, 0.5f, 0.0f, 0 }));
    EXPECT_EQ (fixture.table.getTableCopy(), before);

    // A curve that ends early leaves the entries past its end.
    fixture.table.setPoints (juce::Array<Point> (Point { 0.0f, 0.0f, 0.0f, 0.0f, 0 }, Point { 0.5f, 0.0f, 0.25f, 0.0f, 0 }));
    const auto after = fixture.table.getTableCopy();

    // Entry 1024 sits at x = 0.5, exactly on the last point, and still counts as reached. The
    // entries after it keep the triangle from the earlier render.
    for (int i = 0; i < tableSize; ++i)
        EXPECT_FLOAT_EQ (after[static_cast<size_t> (i)], i <= 1024 ? 1.0f : before[static_cast<size_t> (i)]) << i;
}

TEST (ZRKClickableWavetable, StepsTakeTheFirstSegmentAndHeightsClamp)
{
    PreparedTable fixture;

    // Bottom up to mid-cycle, then a vertical step to the top; the mid sample belongs to the first segment.
    fixture.table.setPoints (juce::Array<Point> (Point { 0.0f, 1.0f, 0.0f, 0.0f, 0 },
                                                 Point { 0.5f, 1.0f, 0.25f, 1.0f, 0 },
                                                 Point { 0.5f, 0.0f, 0.5f, 0.5f, 0 },
                                                 Point { 1.0f, 0.0f, 0.75f, 0.0f, 0 }));
    auto values = fixture.table.getTableCopy();
    EXPECT_FLOAT_EQ (values[1023], 0.0f);
    EXPECT_FLOAT_EQ (values[1024], 0.0f);
    // Entry 1025 is the first one past the step, at x of about 0.5005.
    EXPECT_FLOAT_EQ (values[1025], 1.0f);

    // Below the top and above the bottom of the field.
    fixture.table.setPoints (juce::Array<Point> (Point { 0.0f, -0.5f, 0.0f, 0.0f, 0 },
                                                 Point { 0.5f, -0.5f, 0.25f, -0.5f, 0 },
                                                 Point { 0.5f, 1.5f, 0.5f, 0.5f, 0 },
                                                 Point { 1.0f, 1.5f, 0.75f, 1.5f, 0 }));
    values = fixture.table.getTableCopy();
    // The flipped heights would be 1 - (-0.5) = 1.5 and 1 - 1.5 = -0.5, which clamp to 1 and 0.
    EXPECT_FLOAT_EQ (values[100], 1.0f);
    EXPECT_FLOAT_EQ (values[2000], 0.0f);
}

TEST (ZRKClickableWavetable, LoopWrapsAfterTheCycleAndOneShotHoldsTheLastEntry)
{
    PreparedTable fixture;
    auto& table = fixture.table;

    for (int block = 0; block < 86; ++block)
        table.advance (512);

    // At one cycle per second, 86 blocks reach about 0.9985. The next one passes 1 and wraps to
    // about 0.0101, keeping the excess instead of starting at 0.
    EXPECT_NEAR (table.getPhase(), 86 * 512 / 44100.0, 1e-12);
    table.advance (512);
    EXPECT_NEAR (table.getPhase(), 87 * 512 / 44100.0 - 1.0, 1e-12);

    table.playMode = ZRKClickableWavetable::oneShot;
    table.setPhase (0.9);

    // Eight blocks from 0.9 only reach about 0.993; the ninth passes the end.
    for (int block = 0; block < 9; ++block)
        table.advance (512);

    for (int block = 0; block < 3; ++block)
    {
        EXPECT_NEAR (table.advance (512), 1.0f / 1024.0f, 1e-6f);
        // In one-shot mode the phase stops at exactly 1 and further blocks do not move it.
        EXPECT_EQ (table.getPhase(), 1.0);
    }
}

TEST (ZRKClickableWavetable, GainScalesOrInvertsTheOutput)
{
    struct Case { float gain; double expectedAtQuarter; };
    const Case cases[] { { 1.0f, 0.5 }, { 0.5f, 0.25 }, { 0.0f, 0.0 }, { -1.0f, 0.5 }, { -0.5f, 0.25 }, { 3.0f, 1.0 }, { -3.0f, 0.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.gain);
        PreparedTable fixture;
        fixture.table.gain = c.gain;
        fixture.table.setPhase (0.125); // the triangle is 0.25 here
        const auto quarterValue = 0.25;
        // A negative gain flips the curve and lifts it by the gain's size, but by 1 at most. For
        // -0.5 that is -0.125 + 0.5 = 0.375, for -1 it is 0.75, and for -3 it is -0.75 + 1 = 0.25.
        const auto expected = c.gain >= 0.0f ? std::clamp (quarterValue * c.gain, 0.0, 1.0)
                                             : std::clamp (quarterValue * c.gain - std::max (c.gain, -1.0f), 0.0, 1.0);
        // Advancing by 0 samples reads the value at the current phase without moving it.
        EXPECT_NEAR (fixture.table.advance (0), expected, 1e-6);
    }
}

TEST (ZRKClickableWavetable, GridCountsAreStoredAsGivenAndAnnounced)
{
    struct Recorder : ZRKClickableWavetable::Listener
    {
        void liveWavetableGenerated() override { ++renders; }
        void gridDivisionsChanged() override { ++gridChanges; }
        int renders = 0, gridChanges = 0;
    };

    ZRKClickableWavetable table;
    Recorder recorder;
    table.listeners.add (&recorder);

    table.setHorizontalGridDivisions (0);
    table.setVerticalGridDivisions (-3);
    table.setPoints (ZRKClickableWavetable::makeDefaultPoints());
    // The recorder is destroyed before the table, since locals go in reverse order, so it is taken
    // off the list while both still exist.
    table.listeners.remove (&recorder);

    EXPECT_EQ (table.getHorizontalGridDivisions(), 0);
    EXPECT_EQ (table.getVerticalGridDivisions(), -3);
    EXPECT_EQ (recorder.gridChanges, 2);
    // The one render comes from setPoints; changing the grid counts does not cause any.
    EXPECT_EQ (recorder.renders, 1);
}

TEST (ZRKClickableWavetable, RendersFromTwoThreadsNeverMixTheirCurves)
{
    // Two threads keep giving the table a flat curve each, at different heights; every table that
    // is swapped in must be one whole curve, never half of each.
    const auto flat = [] (float y) { return juce::Array<Point> (Point { 0.0f, y, 0.0f, y, 0 }, Point { 1.0f, y, 0.5f, y, 0 }); };
    ZRKClickableWavetable table;
    table.prepare (44100.0f, 512.0f);
    // A flat curve goes in before the reader starts, because the default triangle has unequal
    // entries and would be counted as a mixed table.
    table.setPoints (flat (0.5f));
    std::atomic<bool> running { true };
    std::atomic<int> mixedTables { 0 };

    const auto writer = [&] (float y)
    {
        for (int i = 0; i < 300; ++i)
            table.setPoints (flat (y));
    };

    std::thread reader ([&]
    {
        while (running)
        {
            const auto copy = table.getTableCopy();

            // The writers' curves give 0.8 and 0.3, so a table made of both would differ from its
            // first entry by 0.5, far above the limit.
            if (std::any_of (copy.begin(), copy.end(), [&] (float v) { return std::abs (v - copy.front()) > 1.0e-5f; }))
                ++mixedTables;
        }
    });

    std::thread first (writer, 0.2f), second (writer, 0.7f);
    // The writers are joined before the reader is told to stop, so it keeps reading for as long as
    // tables are being swapped.
    first.join();
    second.join();
    running = false;
    reader.join();

    EXPECT_EQ (mixedTables.load(), 0);
    const auto last = table.getTableCopy();
    // Either writer may finish last, so the expected value is taken from the stored points. The
    // check is that points and table end up with the same curve.
    const auto expected = 1.0f - table.getPoints().getFirst().y;
    EXPECT_TRUE (std::all_of (last.begin(), last.end(), [&] (float v) { return std::abs (v - expected) < 1.0e-5f; }));
}

TEST (ZRKClickableWavetable, ThePhaseIsReadWhileTheAudioThreadMovesIt)
{
    PreparedTable fixture;
    auto& table = fixture.table;
    // At 37 Hz a block of 64 moves the phase by about 0.054, so it wraps roughly every 19 blocks
    // and the reader has many chances to meet a wrap.
    table.rateHz = 37.0;
    constexpr int blocks = 20000, blockSize = 64;
    std::atomic<bool> done { false };
    std::atomic<int> outOfRange { 0 };

    // The editor's playhead reads the phase on its own thread while the audio thread advances it.
    std::thread playhead ([&]
    {
        while (! done.load())
        {
            const auto phase = table.getPhase();

            // The condition is written as a negated range, so a NaN, which fails every comparison,
            // is counted too.
            if (! (phase >= 0.0 && phase <= 1.0))
                ++outOfRange;
        }
    });

    for (int block = 0; block < blocks; ++block)
        table.advance (blockSize);

    done = true;
    playhead.join();

    EXPECT_EQ (outOfRange.load(), 0);
    // The run covers about 1073.92 cycles, which leaves a phase near 0.92.
    const auto expected = std::fmod (blocks * blockSize * 37.0 / 44100.0, 1.0);
    EXPECT_NEAR (table.getPhase(), expected, 1e-9) << "reading does not move the phase";
}

TEST (ZRKClickableWavetable, ARawCurveWithHugeControlsStillRendersInRange)
{
    // Straight to the table, past any repair: a vertical segment with a control far outside.
    PreparedTable prepared;
    // The controls of the last segment are 1e30, whose square is too large for a float, so the
    // render has to cope with overflow as well as with the vertical segment.
    prepared.table.setPoints (juce::Array<Point> (Point { 0.0f, 0.3f, 0.0f, 0.3f, 0 }, Point { 0.5f, 0.3f, 0.25f, 0.3f, 0 },
                                                  Point { 0.5f, 0.6f, 1.0001f, 1.0e8f, 0 }, Point { 1.0f, 0.6f, 1.0e30f, 1.0e30f, 0 }));

    for (const auto sample : prepared.table.getTableCopy())
        ASSERT_TRUE (sample >= 0.0f && sample <= 1.0f);
}
