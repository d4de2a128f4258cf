/*
 * Checks the per-bin gains of a spectrum tilt, which take shape once setSize has given the bin
 * count and update the slope, pivot and rate; apply then multiplies a spectrum by them in place.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/analysis/ZRKSpectrumTilt.h"

TEST (ZRKSpectrumTilt, RaisesEachOctaveByTheSlopeAndLeavesThePivotAtUnity)
{
    struct Case { float slope, expectedSlope; };
    // A request of 100 dB per octave is held at 60.
    const Case cases[] { { 4.5f, 4.5f }, { -3.0f, -3.0f }, { 100.0f, 60.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.slope);
        ZRKSpectrumTilt tilt (44100.0, 0.0f, 0.0f);
        tilt.setSize (2049);
        tilt.update (c.slope, 1500.0f, 48000.0);

        // The pivot sits at bin 2049 x 2 x 1500 / 48000 = 128.0625.
        const auto& gains = tilt.getGains();
        ASSERT_EQ (gains.size(), 2049u);
        EXPECT_EQ (gains[0], 1.0f);
        // Bin 256 is one octave above bin 128, so their ratio in dB is the slope itself.
        EXPECT_NEAR (20.0 * std::log10 (gains[256] / gains[128]), c.expectedSlope, 1.0e-4);
        // Bin 128 lies just below the pivot, so a slope of 4.5 gives about -0.003 dB there instead
        // of 0.
        EXPECT_NEAR (20.0 * std::log10 (gains[128]), c.expectedSlope * std::log2 (128.0 / 128.0625), 1.0e-4);

        float magnitudes[3] { 1.0f, 1.0f, 1.0f };
        tilt.apply (magnitudes, 3);
        EXPECT_EQ (magnitudes[2], gains[2]);
    }
}

TEST (ZRKSpectrumTilt, AZeroSlopeOrSizeLeavesTheSpectrumUntouched)
{
    for (const auto size : { 0, 2049 })
    {
        SCOPED_TRACE (size);
        ZRKSpectrumTilt tilt (44100.0, 0.0f, 0.0f);
        tilt.setSize (size);
        tilt.update (size == 0 ? 6.0f : 0.0f, 1000.0f, 48000.0);

        EXPECT_TRUE (tilt.getGains().empty());
        float magnitudes[2] { 0.5f, 2.0f };
        tilt.apply (magnitudes, 2);
        EXPECT_EQ (magnitudes[1], 2.0f);
    }
}
