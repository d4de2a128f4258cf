/*
 * Checks a frequency response display with a stub that returns constant gains and counts the
 * questions put to it. A tick of the manual clock makes a showing display ask whether anything
 * changed and, if so, sample both gains along its width and rebuild its two paths. The display has
 * to be in a window before the tick, since a hidden one samples nothing. The counters add up over
 * a test, so an unchanged total means no new sampling. The last test covers the pad on top, which
 * shares the frequency axis with the curve.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/ui/KnobServices.h"
#include "support/ui/ManualDisplayClock.h"
#include "tables/ZRKParameterKind.h"
#include "ui/controls/ZRKFilterResponseBase.h"

namespace
{
    using namespace vrex::test::ui;

    /** A response of fixed gains that counts what the base asks of it. */
    struct FixedResponse : public ZRKFilterResponseBase
    {
        explicit FixedResponse (ZRKProcessorInterface* services) : ZRKFilterResponseBase (services) {}

        bool needsUpdate() override
        {
            ++updateQuestions;
            // Answers true once and then false until a test sets the flag again, so the first
            // question leads to sampling and later ones by themselves do not.
            return std::exchange (changed, false);
        }

        bool isActive() override { return active; }

        std::pair<float, float> getMagnitudes (float frequencyHz) override
        {
            ++magnitudeQuestions;
            // Stored in the order of the calls, so index i is the frequency asked for pixel i.
            frequencies.add (frequencyHz);
            return { firstGain, secondGain };
        }

        float firstGain = 1.0f, secondGain = 1.0f;
        bool active = true, changed = true;
        int updateQuestions = 0, magnitudeQuestions = 0;
        juce::Array<float> frequencies;
    };

    struct DisplayFixture
    {
        DisplayFixture()
        {
            display.setDisplayClock (clock);
            display.setBounds (0, 0, 200, 72);
        }

        // One call stands for one display frame, and the tests count on a single update question
        // from it.
        void tick() { clock.runDisplay (60.0, 1); }

        KnobServices services;
        // Declared before the display, which uses it, so the clock is destroyed after it.
        ManualDisplayClock clock;
        FixedResponse display { &services };
    };
}

TEST (ZRKFilterResponseBase, AFlatGainIsALineAtMidHeightSampledOncePerPixelOverThreeDecades)
{
    DisplayFixture f;
    DesktopWindow window (f.display, 200, 72);
    f.tick();

    EXPECT_EQ (f.display.magnitudeQuestions, 200);
    const auto bounds = f.display.responsePath.getBounds();
    // A gain of 1 is 0 dB, the middle of the range of -36 to 36 dB, and so lies at 72 / 2 = 36.
    EXPECT_NEAR (bounds.getY(), 36.0f, 1.0e-4f);
    EXPECT_NEAR (bounds.getHeight(), 0.0f, 1.0e-4f);
    EXPECT_EQ (bounds.getWidth(), 200.0f);

    // The frequency of pixel i is 20 + 19980 (1000^t - 1) / 999 with t = i / 199.
    for (const auto i : { 0, 100, 199 })
    {
        // Pixel 0 gives 20 Hz, pixel 199 gives 20 + 19980 = 20000 Hz, and pixel 100 about 644 Hz.
        const auto t = i / 199.0;
        EXPECT_NEAR (f.display.frequencies[i], 20.0 + 19980.0 * (std::pow (1000.0, t) - 1.0) / 999.0, 0.05);
    }

    const auto picture = snapshot (f.display);
    writePng (picture, "filter-response-flat");
    EXPECT_EQ (picture.getPixelAt (100, 20).getAlpha(), 0) << "nothing above the curve";
    EXPECT_EQ (picture.getPixelAt (100, 36).getAlpha(), 255) << "the two-pixel line";
    EXPECT_GT (picture.getPixelAt (100, 40).getAlpha(), picture.getPixelAt (100, 70).getAlpha()) << "a fill fading downwards";

    // Unchanged: one question per tick and no new sampling.
    f.tick();
    EXPECT_EQ (f.display.magnitudeQuestions, 200);
    EXPECT_EQ (f.display.updateQuestions, 2);
}

TEST (ZRKFilterResponseBase, AHiddenDisplayNeverAsksForMagnitudes)
{
    DisplayFixture f;
    // The display is in no window yet, so it is not even asked whether it changed.
    f.tick();
    EXPECT_EQ (f.display.updateQuestions, 0);
    EXPECT_EQ (f.display.magnitudeQuestions, 0);

    DesktopWindow window (f.display, 200, 72);
    f.display.setVisible (false);
    f.tick();
    EXPECT_EQ (f.display.magnitudeQuestions, 0);

    f.display.setVisible (true);
    f.tick();
    // The change still pending from the start was not lost while the display was hidden.
    EXPECT_EQ (f.display.magnitudeQuestions, 200);
}

TEST (ZRKFilterResponseBase, InactiveClearsTheCurvesAndActiveAgainRecomputesThem)
{
    DisplayFixture f;
    DesktopWindow window (f.display, 200, 72);
    f.tick();

    f.display.active = false;
    f.tick();
    EXPECT_TRUE (f.display.responsePath.isEmpty());
    EXPECT_TRUE (f.display.secondResponsePath.isEmpty());
    // The pad draws on top of the curves, so it is hidden to leave them as the only possible ink.
    f.display.pad->setVisible (false);
    EXPECT_TRUE (isFullyTransparent (snapshot (f.display))) << "no curve drawn";
    f.display.pad->setVisible (true);

    // The stub's flag has been used up since the first tick, so becoming active must itself cause
    // the sampling: 200 + 200 = 400.
    f.display.active = true;
    f.tick();
    EXPECT_FALSE (f.display.responsePath.isEmpty()) << "recomputed although needsUpdate answered false";
    EXPECT_EQ (f.display.magnitudeQuestions, 400);
}

TEST (ZRKFilterResponseBase, GainsAtOrBelowZeroLieOnTheFloorAndTheSecondCurveIsOptional)
{
    struct Case
    {
        float gain;
        float expectedY; // 72 pixels over -36..36 dB: one pixel per dB
    };

    // The floor lies at -46 dB, 10 pixels below the bottom edge: 36 + 46 = 82. A gain of 1.0e-6 is
    // -120 dB and ends there too, while 10 is +20 dB and gives 36 - 20 = 16.
    const Case cases[] { { 0.0f, 72.0f + 10.0f }, { -1.0f, 82.0f }, { 1.0e-6f, 82.0f }, { 10.0f, 36.0f - 20.0f }, { 0.1f, 56.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.gain);
        DisplayFixture f;
        DesktopWindow window (f.display, 200, 72);
        f.display.secondGain = c.gain;
        f.tick();
        EXPECT_NEAR (f.display.secondResponsePath.getBounds().getY(), c.expectedY, 1.0e-3f);
    }

    DisplayFixture single;
    DesktopWindow window (single.display, 200, 72);
    single.display.drawSecondResponse = false;
    // A gain of 4 would lie well inside the display, so an empty path shows that the switch
    // suppressed it.
    single.display.secondGain = 4.0f;
    single.tick();
    EXPECT_TRUE (single.display.secondResponsePath.isEmpty());
    EXPECT_FALSE (single.display.responsePath.isEmpty());
}

TEST (ZRKFilterResponseBase, ThePadsLogAxisPutsTheHandleOverItsFrequencyAndADragPastTheEdgeSetsTheTop)
{
    DisplayFixture f;
    auto& cutoff = f.services.parameter (ZRKParameterKind::filterCutoff);
    cutoff.setCurrentMappingSkipModel (1);
    ASSERT_EQ (cutoff.getSelectedMapping().typeName, "Hz") << "the Hz mapping, 20 Hz to 20 kHz";
    auto& pad = *f.display.pad;
    // The pad and the curve get the same limits in one statement; with different ones the handle
    // would not stand over its frequency on the curve.
    pad.xMin = f.display.minFrequency = 6.0f;
    pad.xMax = f.display.maxFrequency = 22000.0f;
    pad.setParameters (&cutoff, &f.services.parameter (ZRKParameterKind::filterResonance));

    // The middle of the axis is the frequency 6 + 21994 (sqrt 1000 - 1) / 999.
    const auto middle = 6.0f + 21994.0f * (std::sqrt (1000.0f) - 1.0f) / 999.0f;
    EXPECT_NEAR (pad.valueToX (middle), 100.0f, 1.0e-3f);
    EXPECT_NEAR (pad.xToValue (100.0f), middle, 0.05f);
    // Values outside the axis are held at its ends: 1 Hz at the left edge and 30 kHz at the right
    // edge, 200.
    EXPECT_EQ (pad.valueToX (1.0f), 0.0f);
    EXPECT_EQ (pad.valueToX (30000.0f), 200.0f);

    DesktopWindow window (f.display, 200, 72);
    const auto handle = pad.handleBounds.getCentre();
    // The first event takes hold of the handle. The next two arrive with the button still down and
    // so are a drag, the last one 60 pixels past the edge.
    window.pressMouse (handle);
    window.pressMouse ({ 199.0f, handle.y });
    window.pressMouse ({ 260.0f, handle.y });
    EXPECT_EQ (cutoff.getPlainValue(), 20000.0f) << "the pad's top, 22 kHz, is limited to the parameter's maximum";

    // Taken before the release, while the drag is still going on. The box spans x from 136 to 196
    // and y from 4 to 16, so (139, 10) lies just inside its left edge.
    const auto picture = snapshot (f.display);
    writePng (picture, "filter-response-dragging");
    EXPECT_EQ (picture.getPixelAt (139, 10), juce::Colour (0xffe4e4eb)) << "the value box at (w - 64, 4, 60, 12)";
    window.releaseMouse ({ 260.0f, handle.y });
}
