#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/synthesis/SegmentEnvelope.h"

namespace
{
    using namespace DspCollection;
    using Envelope = SegmentEnvelope;

    /** An envelope whose times all come out at m samples (t0 = t1 = m) with segment 0 set to
        shape, level and a successor that holds level 1. */
    Envelope makeEnvelope (int m, int shape, float level)
    {
        Envelope envelope (static_cast<float> (m), static_cast<float> (m), 4);
        envelope.setParameter (Envelope::shapeKind, float (shape), 0);
        envelope.setParameter (Envelope::levelKind, level, 0);
        envelope.setParameter (Envelope::successorKind, 1, 0);
        envelope.setParameter (Envelope::levelKind, level, 1);   // shape 5 toward the same level
        return envelope;
    }

    std::vector<float> run (Envelope& envelope, int count, float timeModulation = 0, float levelModulation = 0)
    {
        std::vector<float> out (size_t (count), 9.0f);
        envelope.process (out.data(), count, timeModulation, levelModulation);
        return out;
    }

    TEST (SegmentEnvelopeTest, ShapesRunFromTheStartToTheTargetInMSamples)
    {
        const struct { int shape; int m; std::vector<float> values; } cases[] = {
            { 3, 4, { 0.25f, 0.5f, 0.75f, 1.0f } },          // straight
            { 0, 2, { 0.25f, 1.0f } },                        // slow start acc^2
            { 1, 4, { 0.4375f, 0.75f, 0.9375f, 1.0f } },      // fast start 2 acc - acc^2
            { 2, 4, { 0.375f, 0.6666667f, 0.875f, 1.0f } },   // (5/3) acc - (2/3) acc^2
            { 4, 4, { 0.15625f, 0.5f, 0.84375f, 1.0f } }      // 3 acc^2 - 2 acc^3
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.shape);
            auto envelope = makeEnvelope (c.m, c.shape, 1.0f);
            envelope.trigger (Envelope::start);
            const auto out = run (envelope, c.m + 3);

            for (size_t i = 0; i < c.values.size(); ++i)
                EXPECT_NEAR (out[i], c.values[i], 1e-6) << i;

            // Then segment 1 holds the level (shape 5 toward 1 from 1).
            for (size_t i = c.values.size(); i < out.size(); ++i)
                EXPECT_NEAR (out[i], 1.0f, 1e-6) << i;
        }
    }

    TEST (SegmentEnvelopeTest, ApproachHoldsAndTheRestSegmentDecays)
    {
        // Shape 5 toward 0.8 with m = 100: a one-pole approach 0.8 (1 - (1 - 1/m)^k) that holds.
        Envelope envelope (100, 100, 3);
        envelope.setParameter (Envelope::levelKind, 0.8f, 0);
        envelope.trigger (Envelope::start);
        const auto rise = run (envelope, 2000);

        for (int k = 1; k <= 2000; k += 37)
            ASSERT_NEAR (rise[size_t (k - 1)], 0.8 * (1 - std::pow (1 - 0.01, k)), 1e-4) << k;

        // Stop: the rest segment (time 0, so t0 = 100 samples per time constant) decays for
        // 12 time constants, then re-enters itself and sits at 0.
        envelope.trigger (Envelope::stop);
        const auto fall = run (envelope, 1300);
        EXPECT_NEAR (fall[99], 0.8 * std::pow (0.99, 100), 1e-4);
        EXPECT_LT (std::fabs (fall[1199]), 1e-5f);
        EXPECT_EQ (fall[1200], 0.0f);
        EXPECT_EQ (fall[1299], 0.0f);
    }

    TEST (SegmentEnvelopeTest, ReleaseJumpsFromThePresentLevel)
    {
        Envelope envelope (8, 8, 4);
        envelope.loadPreset (Envelope::attackSustainRelease);
        envelope.setParameter (Envelope::levelKind, 0.5f, 1);   // sustain at 0.5
        envelope.setParameter (Envelope::shapeKind, 3, 2);      // a straight release to 0
        envelope.trigger (Envelope::start);
        const auto held = run (envelope, 400);
        EXPECT_NEAR (held.back(), 0.5f, 1e-4);

        envelope.trigger (Envelope::release);
        const auto released = run (envelope, 12);
        EXPECT_NEAR (released[0], held.back() * 7 / 8, 1e-5);
        EXPECT_NEAR (released[7], 0.0, 1e-6);
    }

    TEST (SegmentEnvelopeTest, TimeAndLevelModulationScaleTheSegment)
    {
        // Time modulation 1 with depth 1 and time 0.5 uses time 1, the longest: t1 = 64 samples.
        Envelope envelope (64, 4, 4);
        envelope.setParameter (Envelope::shapeKind, 3, 0);
        envelope.setParameter (Envelope::levelKind, 1.0f, 0);
        envelope.setParameter (Envelope::timeKind, 0.5f, 0);
        envelope.setParameter (Envelope::timeDepthKind, 1.0f, 0);
        envelope.setParameter (Envelope::levelDepthKind, 1.0f, 0);
        envelope.trigger (Envelope::start);
        const auto out = run (envelope, 64, 1.0f, 0.5f);
        EXPECT_NEAR (out[0], 0.5 / 64, 1e-5);   // level 1 scaled by the level modulation 0.5
        EXPECT_NEAR (out[63], 0.5, 1e-5);

        // Time 0.5 without modulation: the geometric middle, sqrt (4 64) = 16 samples.
        Envelope middle (64, 4, 4);
        middle.setParameter (Envelope::shapeKind, 3, 0);
        middle.setParameter (Envelope::levelKind, 1.0f, 0);
        middle.setParameter (Envelope::timeKind, 0.5f, 0);
        middle.trigger (Envelope::start);
        EXPECT_NEAR (run (middle, 16)[15], 1.0, 1e-5);
    }

    TEST (SegmentEnvelopeTest, CountsLayoutsAndSettingsAreClamped)
    {
        EXPECT_EQ (Envelope (10, 1, 2).getSegmentCount(), 3);
        EXPECT_EQ (Envelope (10, 1, 4).getSegmentCount(), 4);

        Envelope three (10, 1, 3);
        three.loadPreset (Envelope::attackDecaySustainRelease);
        EXPECT_EQ (three.getReleaseSegment(), 3);   // the rest segment

        Envelope four (10, 1, 4);
        four.setParameter (Envelope::releaseSegmentKind, 7.0f, 0);
        EXPECT_EQ (four.getReleaseSegment(), 4);
        four.loadPreset (99);
        four.setParameter (Envelope::levelKind, 0.5f, 4);   // the rest segment is not editable
        four.setParameter (42, 0.5f, 0);
        four.trigger (Envelope::stop);
        EXPECT_EQ (run (four, 8), std::vector<float> (8, 0.0f));

        // Before any trigger the envelope rests at 0.
        Envelope idle (10, 1, 4);
        EXPECT_EQ (run (idle, 8), std::vector<float> (8, 0.0f));
    }

    TEST (SegmentEnvelopeTest, SegmentsChainAcrossBlockBoundaries)
    {
        // Attack, decay to 0.25, sustain: one long block equals many short ones.
        const auto configure = [] (Envelope& envelope)
        {
            envelope.loadPreset (Envelope::attackDecaySustainRelease);
            envelope.setParameter (Envelope::levelKind, 1.0f, 0);
            envelope.setParameter (Envelope::levelKind, 0.25f, 1);
            envelope.setParameter (Envelope::levelKind, 0.25f, 2);
            envelope.setParameter (Envelope::timeKind, 0.3f, 0);
            envelope.setParameter (Envelope::timeKind, 0.6f, 1);
            envelope.trigger (Envelope::start);
        };

        Envelope whole (1000, 10, 4), split (1000, 10, 4);
        configure (whole);
        configure (split);
        const auto a = run (whole, 700);
        std::vector<float> b;

        for (int i = 0; i < 700; i += 7)
        {
            const auto part = run (split, 7);
            b.insert (b.end(), part.begin(), part.end());
        }

        EXPECT_EQ (a, b);
        EXPECT_NEAR (a.back(), 0.25, 1e-3);
    }
}
