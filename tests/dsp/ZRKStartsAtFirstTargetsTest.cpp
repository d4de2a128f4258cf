/*
 * Checks the startsAtFirstTargets flag of the smoothed processors: once it is set, the targets
 * given right after prepare take effect without a ramp, while later changes glide. The first test
 * takes one gain block through two prepare cycles. The second checks that the splitter and the
 * morph filter hand the flag on to the smoothers inside them, with a morph filter left at its
 * default for contrast.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/dynamics/ZRKGain.h"
#include "filters/ZRKMBSplitterFilter.h"
#include "filters/ZRKMorphFilter.h"

TEST (ZRKStartsAtFirstTargets, EachPrepareLetsTheFirstTargetLandAndLaterOnesRamp)
{
    ZRKGain gain;
    gain.startsAtFirstTargets = true;

    // The second pass prepares the same object after the first has left its smoother at -12 dB, so
    // a flag that worked for one prepare only would let -6 dB ramp and fail here.
    for (int stream = 0; stream < 2; ++stream)
    {
        SCOPED_TRACE (stream);
        gain.prepare (44100.0f, 512.0f);
        gain.setGainDecibels (-6.0f);

        float left = 1.0f, right = -1.0f;
        gain.processBlock (&left, &right, 1);
        EXPECT_NEAR (left, std::pow (10.0, -6.0 / 20.0), 1e-6);
        EXPECT_NEAR (right, -std::pow (10.0, -6.0 / 20.0), 1e-6);

        // The next change ramps over the standard 255 samples at 44.1 kHz.
        gain.setGainDecibels (-12.0f);
        EXPECT_TRUE (gain.isSmoothing);

        // 254 steps leave the ramp one short of its end, so the next getNextValue call must land
        // on -12 dB.
        for (int i = 0; i < 254; ++i)
            gain.smoothedValues[0].getNextValue();

        EXPECT_TRUE (gain.smoothedValues[0].isSmoothing());
        EXPECT_FLOAT_EQ (gain.smoothedValues[0].getNextValue(), -12.0f);
    }
}

TEST (ZRKStartsAtFirstTargets, CompositeBlocksPassItToTheirMembers)
{
    ZRKMBSplitterFilter splitter;
    splitter.startsAtFirstTargets = true;
    splitter.prepare (48000.0f, 256.0f);
    splitter.setCrossoverFrequencies (200.0f, 3000.0f);

    for (const auto* member : { &splitter.lowCrossoverLowpass, &splitter.lowCrossoverHighpass })
    {
        EXPECT_FALSE (member->smoothedValues[0].isSmoothing());
        EXPECT_FLOAT_EQ (member->smoothedValues[0].getCurrentValue(), 200.0f);
    }

    EXPECT_FLOAT_EQ (splitter.highCrossoverLowpass.smoothedValues[0].getCurrentValue(), 3000.0f);

    // Without it, the members glide from where prepare left them.
    ZRKMorphFilter morph;
    morph.prepare (48000.0f, 256.0f);
    morph.setParameters (1, 1000.0f, 0.707f, 0.0f, 0.0f);
    // The glide may sit in the filter's own smoothers or in those of its sections, so one of the
    // two moving is enough.
    EXPECT_TRUE (morph.smoothedValues[0].isSmoothing() || morph.sections[0].smoothedValues[0].isSmoothing());

    ZRKMorphFilter startingMorph;
    startingMorph.startsAtFirstTargets = true;
    startingMorph.prepare (48000.0f, 256.0f);
    startingMorph.setParameters (1, 1000.0f, 0.707f, 0.0f, 0.0f);

    for (const auto& section : startingMorph.sections)
        EXPECT_FALSE (section.smoothedValues[0].isSmoothing());

    for (const auto& value : startingMorph.smoothedValues)
        EXPECT_FALSE (value.isSmoothing());
}
