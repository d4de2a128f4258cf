/*
 * Checks the display that draws one sine cycle through the distortion stages, with a scope trace
 * of the output and a draggable blend line over it. The curve is current after a paint, so tests
 * change settings, paint and then read getShapedCycle, which is compared with a double-precision
 * model built here. Clock ticks drive the other half: they make the display a consumer of the
 * oscilloscope while it is showing. Further tests cover mouse input and pausing, and hold the
 * drawing to leaving the audio unchanged.
 */
#include <gtest/gtest.h>

#include "core/ZRKMessageManagerInterface.h"
#include "support/DistortionReference.h"
#include "support/ui/DisplayFixtures.h"
#include "tables/ZRKParameterKind.h"
#include "ui/views/ZRKSingleCycleDisplayComponent.h"

namespace
{
    using namespace vrex::test::ui;
    namespace kind = ZRKParameterKind;

    constexpr int width = 380, height = 200;

    // The processor fixture is declared first because the display is built from its interface and
    // must be gone before it.
    struct DisplayOnProcessor
    {
        DisplayOnProcessor()
        {
            f.useClock (display);
            display.setBounds (0, 0, width, height);
        }

        juce::Image paint() { return snapshot (display); }

        /** A waveshape above the blend and a wavefold below it (the stage is not odd, so an inversion shows). */
        void setChain (int stages, double driveDb, double trimDb)
        {
            f.setPlain (kind::positiveAlgorithm, 0.0f);
            f.setPlain (kind::negativeAlgorithm, 6.0f);
            f.setPlain (kind::positiveReduction, 0.7f);
            f.setPlain (kind::negativeReduction, 0.4f);
            f.setPlain (kind::split, 0.2f);
            f.setPlain (kind::crossoverSmooth, 1.0f);
            // Unlinked, so the two amounts 0.7 and 0.4 stay apart. expectChain repeats these
            // types, amounts and the 0.2 blend as literals, so a change here needs the same change
            // there.
            f.setPlain (kind::linkAmounts, 0.0f);
            // The parameter counts from zero: 0 means one stage.
            f.setPlain (kind::stageCount, static_cast<float> (stages - 1));
            f.setPlain (kind::inputGain, static_cast<float> (driveDb));
            f.setPlain (kind::trim, static_cast<float> (trimDb));
        }

        DisplayProcessor f;
        ZRKSingleCycleDisplayComponent display { f.interface() };
    };

    /** One stage as the engine defines it, in double precision: both laws merged around the blend with the smooth crossfade. */
    double referenceStage (double a, int positiveType, double positiveAmount, int negativeType, double negativeAmount, double blend)
    {
        const auto q = reference::statelessLaw (positiveType) (a, positiveAmount);
        const auto r = reference::statelessLaw (negativeType) (a, negativeAmount);
        const auto above = a > blend;
        auto c = 1.0;

        // Within 0.5 of the blend, c is the share of the law on a's own side, from 0.5 at the
        // blend to 1 at the edge. With blend 0.2, a = 0.5 gives 0.8 of the positive law and 0.2 of
        // the negative; a = -0.1 gives the reverse.
        if (a < blend + 0.5 && a > blend - 0.5)
            c = above ? 0.5 + (a - blend) : 0.5 - (a - blend);

        return c * (above ? q : r) + (1.0 - c) * (above ? r : q);
    }

    // One full cycle over n columns, so column n would repeat column 0. Of 380 columns, number 95
    // is the positive peak.
    float sineColumn (int i, int n) { return std::sin (2.0f / static_cast<float> (n) * static_cast<float> (i) * juce::MathConstants<float>::pi); }
    double gainOf (double db) { return std::pow (10.0, db / 20.0); }

    /** The cycle the chain of setChain gives, column by column against the double-precision stage. */
    void expectChain (const juce::AudioBuffer<float>& shaped, int stages, double driveDb, double trimDb)
    {
        ASSERT_EQ (shaped.getNumSamples(), width);

        for (int i = 0; i < width; i += 9)
        {
            // Drive and trim both raise the input, but only half the trim is taken back after the
            // stages: a trim of 4 dB enters as a factor of 1.585 and leaves with 0.794.
            auto x = sineColumn (i, width) * gainOf (driveDb) * gainOf (trimDb);

            for (int j = 0; j < stages; ++j)
                x = (j % 2 == 0 ? 1.0 : -1.0) * referenceStage (j % 2 == 0 ? x : -x, 0, 0.7, 6, 0.4, 0.2);

            // The result is as often inverted as the count is even: P0, -P1(-P0), P2(-P1(-P0)) ...
            const auto expected = x * gainOf (-0.5 * trimDb);
            EXPECT_NEAR (shaped.getSample (0, i), expected, 5.0e-4) << "column " << i;
        }
    }
}

TEST (ZRKSingleCycleDisplayComponent, ChainsTheStagesWithEveryOtherInputInvertedAfterDriveAndTrim)
{
    struct Case { int stages; double driveDb; double trimDb; };
    // From one bare stage at unit gain up to four stages, with drive and trim varied both alone
    // and together.
    const Case cases[] { { 1, 0.0, 0.0 }, { 2, 6.0, 0.0 }, { 3, 3.0, 4.0 }, { 4, 0.0, 2.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.stages) + " stages");
        DisplayOnProcessor d;
        d.setChain (c.stages, c.driveDb, c.trimDb);
        d.f.playSine (2);
        d.paint();
        expectChain (d.display.getShapedCycle(), c.stages, c.driveDb, c.trimDb);
    }
}

TEST (ZRKSingleCycleDisplayComponent, EveryDrawingStartsTheStagesFromTheSameHoldState)
{
    DisplayOnProcessor d;
    d.f.setPlain (kind::positiveAlgorithm, 24.0f);  // a sample-rate law: it holds samples from one call to the next
    d.f.setPlain (kind::negativeAlgorithm, 24.0f);
    d.f.setPlain (kind::positiveReduction, 0.8f);
    d.f.setPlain (kind::negativeReduction, 0.8f);
    d.f.setPlain (kind::stageCount, 1.0f);
    d.f.playSine (2);

    d.paint();
    // getShapedCycle describes the latest drawing, so the first result is copied out before the
    // next paints replace it.
    juce::AudioBuffer<float> first;
    first.makeCopyOf (d.display.getShapedCycle());

    d.display.setSize (width - 7, height);  // another width leaves the stages' hold mid-period
    d.paint();
    d.display.setSize (width, height);
    d.paint();

    const auto& again = d.display.getShapedCycle();
    ASSERT_EQ (again.getNumSamples(), first.getNumSamples());
    // A hold that started elsewhere would shift which samples repeat, so the match has to be exact
    // rather than near.
    EXPECT_EQ (std::memcmp (again.getReadPointer (0), first.getReadPointer (0), sizeof (float) * static_cast<size_t> (width)), 0);
}

TEST (ZRKSingleCycleDisplayComponent, BeforeTheFirstBlockTheCurveFollowsTheCurrentSettingsAndSilentDrivesGiveExactlyZero)
{
    DisplayOnProcessor d;
    d.setChain (3, 12.0, 4.0);
    auto image = d.paint();
    writePng (image, "ZRKSingleCycleDisplayComponent_beforeFirstBlock");
    expectChain (d.display.getShapedCycle(), 3, 12.0, 4.0);

    // A setting changed before any block shows at once too.
    d.f.setPlain (kind::stageCount, 0.0f);
    d.paint();
    expectChain (d.display.getShapedCycle(), 1, 12.0, 4.0);

    struct Case { float db; double gain; };
    const Case cases[] { { -100.0f, 0.0 }, { -120.0f, 0.0 }, { -99.0f, gainOf (-99.0) }, { 0.0f, 1.0 }, { 12.0f, gainOf (12.0) } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.db);
        const auto gain = ZRKSingleCycleDisplayComponent::gainOfDecibels (c.db);
        // The tolerance scales with the expected gain, so at -100 and -120 dB it is zero and the
        // result must be exactly 0; -99 dB still gives about 1.1e-5.
        EXPECT_NEAR (gain, c.gain, c.gain * 1.0e-5);
    }
}

TEST (ZRKSingleCycleDisplayComponent, TheNodesOutputIsBitIdenticalWithAndWithoutAnOpenDisplay)
{
    DisplayProcessor plain, watched;
    ZRKSingleCycleDisplayComponent display (watched.interface());
    watched.useClock (display);
    display.setBounds (0, 0, width, height);
    DesktopWindow window (display, width, height);

    for (auto* f : { &plain, &watched })
    {
        f->setPlain (kind::positiveAlgorithm, 24.0f);  // a sample-rate law: drawing must not move the node's hold clock
        f->setPlain (kind::stageCount, 2.0f);
    }

    juce::AudioBuffer<float> a (2, DisplayProcessor::blockSize), b (2, DisplayProcessor::blockSize);
    juce::Random random (7);

    for (int block = 0; block < 40; ++block)
    {
        for (int i = 0; i < DisplayProcessor::blockSize; ++i)
            for (int ch = 0; ch < 2; ++ch)
                a.setSample (ch, i, random.nextFloat() - 0.5f);

        // Both processors get the same input. The copy comes before play, which overwrites its
        // buffer with the output.
        b.makeCopyOf (a);
        plain.play (a);
        watched.play (b);
        // Ticking and drawing come after the block was processed, so state they disturbed would
        // show only in a later block; that is why many blocks are played.
        watched.tick();
        snapshot (display);

        for (int ch = 0; ch < 2; ++ch)
            ASSERT_EQ (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * DisplayProcessor::blockSize), 0)
                << "block " << block << ", channel " << ch;
    }
}

TEST (ZRKSingleCycleDisplayComponent, TracesOneOscilloscopeFrameOfTheOutputOverTheCurve)
{
    DisplayOnProcessor d;
    // The scope is fed only while the display is showing, which needs a window.
    DesktopWindow window (d.display, width, height);
    d.f.tick();  // registers as a consumer: the output node feeds the scope from now on
    d.f.playSine (12, 480.0, 0.5f);
    auto image = d.paint();
    writePng (image, "ZRKSingleCycleDisplayComponent_trace");

    const ZRKDisplayFeeds feeds (*d.f.interface());
    ASSERT_NE (feeds.getScopeFrame(), nullptr);
    EXPECT_EQ (feeds.getScopeFrame()->getNumSamples(), 2229) << "2048 samples at 44.1 kHz, in proportion at 48 kHz";

    const auto trace = feeds.getScopeTrace()->getBounds();
    EXPECT_NEAR (trace.getX(), 0.0f, 1.0f);
    EXPECT_NEAR (trace.getRight(), width - 1.0f, 1.0f);
    // An amplitude of 0.5 spans y = 50 to 150 of 200; the limits 40 and 160 leave 10 pixels of
    // slack.
    EXPECT_GT (trace.getY(), height * 0.2f) << "a wave of amplitude about 0.5 lies in the middle half";
    EXPECT_LT (trace.getBottom(), height * 0.8f);
    EXPECT_GT (trace.getHeight(), height * 0.2f);

    // Once the waiting frames are taken, the earlier trace stays.
    for (int i = 0; i < 4; ++i)
        d.paint();

    const auto lastTrace = feeds.getScopeTrace()->getBounds();
    d.paint();
    EXPECT_EQ (feeds.getScopeTrace()->getBounds(), lastTrace);
}

TEST (ZRKSingleCycleDisplayComponent, TheBlendLineFollowsTheBlendInsideTheEdgesAndThickensOverItsStrip)
{
    DisplayOnProcessor d;
    DesktopWindow window (d.display, width, height);
    const juce::Colour orange { 0xffffa42e };

    struct Case { float blend; float panelHeight; float y; };
    // The line lies at (1 - blend) / 2 * height, kept 1.5 inside both edges: 0.5 gives 50, while 1
    // gives 0 and is moved to 1.5. At height 2 the two limits, 1.5 and 0.5, cross and the upper
    // edge's 1.5 wins.
    const Case cases[] { { 1.0f, 200.0f, 1.5f }, { -1.0f, 200.0f, 198.5f }, { 0.0f, 200.0f, 100.0f }, { 0.5f, 200.0f, 50.0f }, { 1.0f, 2.0f, 1.5f }, { -1.0f, 2.0f, 1.5f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.blend) + " at height " + juce::String (c.panelHeight));
        d.display.setSize (width, static_cast<int> (c.panelHeight));
        d.f.setPlain (kind::split, c.blend);
        d.paint();
        EXPECT_FLOAT_EQ (d.display.getBlendLineY(), c.y);
    }

    d.display.setSize (width, height);
    d.f.setPlain (kind::split, 0.0f);
    auto image = d.paint();
    const auto halfRow = pixelAt (image, 200, 99);
    EXPECT_EQ (halfRow.getAlpha(), 0x80) << "a one-pixel line on y = 100 covers half of two rows";
    // Colour channels lose some precision when a half-transparent pixel is stored premultiplied,
    // hence the tolerance.
    EXPECT_NEAR (halfRow.getGreen(), orange.getGreen(), 2);
    EXPECT_NEAR (halfRow.getBlue(), orange.getBlue(), 2);

    // The strip is 16 high around y = 100; the mouse counts within one pixel of it.
    struct Hover { float y; float thickness; };
    // The strip spans y = 92 to 108, so 91 and 108 count as on it, and 89 and 110 as off.
    const Hover hovers[] { { 100.0f, 2.0f }, { 108.0f, 2.0f }, { 91.0f, 2.0f }, { 110.0f, 1.0f }, { 89.0f, 1.0f }, { 40.0f, 1.0f } };

    for (const auto& h : hovers)
    {
        SCOPED_TRACE (h.y);
        window.moveMouse ({ 150.0f, h.y });
        d.paint();
        EXPECT_EQ (d.display.getBlendLineThickness(), h.thickness);
    }

    window.moveMouse ({ 150.0f, 100.0f });
    image = d.paint();
    writePng (snapshot (d.display, 2.0f), "ZRKSingleCycleDisplayComponent_hovered");
    EXPECT_EQ (pixelAt (image, 200, 99), orange);
    EXPECT_EQ (pixelAt (image, 200, 100), orange) << "two full rows under the mouse";
}

TEST (ZRKSingleCycleDisplayComponent, DraggingTheStripOrTurningTheWheelOverItMovesTheBlend)
{
    DisplayOnProcessor d;
    DesktopWindow window (d.display, width, height);
    auto& blend = d.f.parameter (kind::split);
    d.f.setPlain (kind::split, 0.0f);
    EXPECT_EQ (d.display.getBlendStrip(), juce::Rectangle<int> (0, 92, width, 16)) << "the strip sits on the line";

    // 50 of 200 pixels up is a quarter of the range -1 to 1.
    window.moveMouse ({ 150.0f, 100.0f });
    // Further presses while the button is down act as drag steps.
    window.pressMouse ({ 150.0f, 100.0f });
    window.pressMouse ({ 150.0f, 75.0f });
    window.pressMouse ({ 150.0f, 50.0f });
    window.releaseMouse ({ 150.0f, 50.0f });
    EXPECT_NEAR (blend.getPlainValue(), 0.5f, 0.01f);
    EXPECT_EQ (d.display.getBlendStrip().getCentreY(), 50) << "the strip follows the value";

    // A press beside the strip neither jumps nor drags.
    window.moveMouse ({ 150.0f, 150.0f });
    window.pressMouse ({ 150.0f, 150.0f });
    window.pressMouse ({ 150.0f, 190.0f });
    window.releaseMouse ({ 150.0f, 190.0f });
    // Had this drag been taken, 40 of 200 pixels down would have lowered the value by 0.4.
    EXPECT_NEAR (blend.getPlainValue(), 0.5f, 0.01f);

    // The wheel over the strip moves the normalised value by half its delta.
    const juce::Point<float> onStrip { 150.0f, 50.0f };
    // The plain value 0.5 is 0.75 normalised; a delta of -0.1 takes off 0.05, and 0.70 is 0.4 in
    // plain terms.
    const auto before = blend.getValue();
    window.moveMouse (onStrip);
    window.window.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, onStrip, juce::Time::currentTimeMillis(),
                                               juce::MouseWheelDetails { 0.0f, -0.1f, false, false, false });
    EXPECT_NEAR (blend.getValue(), before - 0.05f, 0.005f);
    EXPECT_NEAR (blend.getPlainValue(), 0.4f, 0.01f);
}

TEST (ZRKSingleCycleDisplayComponent, StopsRefreshingWhileACurveWindowIsOpen)
{
    DisplayOnProcessor d;
    auto& bus = *d.f.processor->getMessageManager();
    // The display's refresh is attached to the clock from the start, without a window or a tick.
    EXPECT_EQ (d.f.clock.getNumLiveAttachments(), 1);

    // The pause is a state, not a count: a second open adds nothing that a second close would have
    // to undo.
    bus.postMessage ("SHOW_ENVELOPE_WINDOW", 1);
    bus.postMessage ("SHOW_ENVELOPE_WINDOW", 2);
    EXPECT_EQ (d.f.clock.getNumLiveAttachments(), 0);

    bus.postMessage ("CLOSE_ENVELOPE_WINDOW");
    EXPECT_EQ (d.f.clock.getNumLiveAttachments(), 1) << "one close after two opens resumes";
}

TEST (ZRKSingleCycleDisplayComponent, FeedsTheScopeOnlyWhileShowingAndNotAfterItIsGone)
{
    DisplayProcessor f;
    const ZRKDisplayFeeds feeds (*f.interface());
    // Held by pointer so that it can be deleted while the processor and its feeds are still there
    // to ask.
    auto display = std::make_unique<ZRKSingleCycleDisplayComponent> (f.interface());
    f.useClock (*display);
    display->setBounds (0, 0, width, height);

    {
        DesktopWindow window (*display, width, height);
        f.tick();
        EXPECT_TRUE (feeds.getOscilloscope()->isActive());

        display->setVisible (false);
        // The display updates its place as a consumer in the tick, so each change of visibility
        // needs one before the check.
        f.tick();
        EXPECT_FALSE (feeds.getOscilloscope()->isActive()) << "inactive at the first tick it is hidden";

        display->setVisible (true);
        f.tick();
        EXPECT_TRUE (feeds.getOscilloscope()->isActive());
        // Detached before the window closes. No tick follows, so the scope is still active here
        // and deleting the display must itself sign it off.
        window.window.removeChildComponent (display.get());
    }

    display.reset();
    EXPECT_FALSE (feeds.getOscilloscope()->isActive()) << "a deleted display leaves no consumer behind";
}
