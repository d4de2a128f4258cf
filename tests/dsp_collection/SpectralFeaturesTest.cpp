#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/RandomArrays.h"
#include "dsp_collection/analysis/SpectralFeatures.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;

    /** Geometric over arithmetic mean of bins lo ... hi, in long double. */
    double flatnessReference (const Floats& p, size_t lo, size_t hi)
    {
        long double logSum = 0, sum = 0;

        for (size_t i = lo; i <= hi; ++i)
        {
            logSum += std::log ((long double) p[i]);
            sum += p[i];
        }

        const long double count = (long double) (hi - lo + 1);
        return (double) (std::exp (logSum / count) / (sum / count));
    }

    TEST (SpectralFeaturesTest, BandFlatnessOverTheRoundedAndClampedBand)
    {
        const int n = 64;
        Floats power = RandomArrays::randomFloats (n, 7);

        for (auto& v : power)
            v = std::abs (v) + 0.01f;

        // 0.1 and 0.3 of the rate cover bins round (12.8) = 13 to round (38.4) = 38; the edges
        // may come in either order.
        const double inner = flatnessReference (power, 13, 38);
        EXPECT_NEAR (bandSpectralFlatness (power.data(), n, 0.1f, 0.3f), inner, 1e-5);
        EXPECT_NEAR (bandSpectralFlatness (power.data(), n, 0.3f, 0.1f), inner, 1e-5);

        // Edges beyond the spectrum stop at bin n - 1, edges below it start at bin 1, never DC.
        power[0] = 0.0f;
        EXPECT_NEAR (bandSpectralFlatness (power.data(), n, 0.45f, 1e30f), flatnessReference (power, 58, 63), 1e-5);
        EXPECT_NEAR (bandSpectralFlatness (power.data(), n, -3.0f, 0.05f), flatnessReference (power, 1, 6), 1e-5);

        // Both edges at 0: bin 1 alone, so the zero in bin 2 does not count.
        power[2] = 0.0f;
        EXPECT_FLOAT_EQ (bandSpectralFlatness (power.data(), n, 0.0f, 0.0f), 1.0f);
        EXPECT_EQ (bandSpectralFlatness (power.data(), n, 0.0f, 0.03f), 0.0f);

        // A white band is flat; a band without energy, or a spectrum of DC alone, counts as flat.
        const Floats white (size_t (n), 0.25f), silent (size_t (n), 0.0f);
        EXPECT_FLOAT_EQ (bandSpectralFlatness (white.data(), n, 0.0f, 0.5f), 1.0f);
        EXPECT_EQ (bandSpectralFlatness (silent.data(), n, 0.1f, 0.2f), 1.0f);
        const float dcOnly = 3.0f;
        EXPECT_EQ (bandSpectralFlatness (&dcOnly, 1, 0.0f, 0.5f), 1.0f);
    }

    TEST (SpectralFeaturesTest, RolloffFromBothEnds)
    {
        // Bins 1 ... 8 of n = 9 cover 0.5 ... 8.5 bin widths of 1 / 18: half the sum lies below
        // 4.5 / 18 and a quarter of it above 6.5 / 18.
        Floats flat (9, 1.0f);
        flat[0] = 100.0f;
        EXPECT_FLOAT_EQ (spectralRolloff (flat.data(), 9, 0.5f), 0.25f);
        EXPECT_FLOAT_EQ (spectralRolloff (flat.data(), 9, 0.75f), 6.5f / 18);
        EXPECT_FLOAT_EQ (spectralRolloffFromTop (flat.data(), 9, 0.5f), 0.25f);
        EXPECT_FLOAT_EQ (spectralRolloffFromTop (flat.data(), 9, 0.25f), 6.5f / 18);

        EXPECT_EQ (spectralRolloff (flat.data(), 9, 0.0f), 0.0f);
        EXPECT_EQ (spectralRolloff (flat.data(), 9, 1.5f), 0.5f);
        EXPECT_EQ (spectralRolloffFromTop (flat.data(), 9, 0.0f), 0.5f);
        EXPECT_EQ (spectralRolloffFromTop (flat.data(), 9, 1.5f), 0.0f);
    }

    TEST (SpectralFeaturesTest, FluxOfRepeatedAndChangingSpectra)
    {
        const auto a = RandomArrays::randomFloats (16, 51);
        Floats state (16, 0.0f);
        EXPECT_EQ (spectralFluxCosine (a.data(), state.data(), 16), 0.0f);
        EXPECT_NEAR (spectralFluxCosine (a.data(), state.data(), 16), 0.0, 1e-3);

        // Orthogonal successive spectra: the cosine is 0, the flux 1; DC does not count.
        Floats x (4, 0.0f), y (4, 0.0f);
        x[0] = 5, x[1] = 1, y[0] = 7, y[2] = 2;
        Floats s (4, 0.0f);
        spectralFluxCosine (x.data(), s.data(), 4);
        EXPECT_FLOAT_EQ (spectralFluxCosine (y.data(), s.data(), 4), 1.0f);
        EXPECT_FLOAT_EQ (s[0], 2.0f);

        // The log flux: a change against the running mean of the difference.
        Floats logState (16, 0.0f);
        spectralFluxLog (a.data(), logState.data(), 16);
        EXPECT_EQ (spectralFluxLog (a.data(), logState.data(), 16), 0.0f);
        Floats louder = a;

        for (auto& v : louder)
            v *= 3.0f;

        double difference = 1e-15;

        for (size_t i = 1; i < 16; ++i)
            difference += std::abs (louder[i] - a[i]);

        const double mean = logState[0] + (difference - logState[0]) * 0.25;
        EXPECT_NEAR (spectralFluxLog (louder.data(), logState.data(), 16), 1.44 * std::log (difference / mean), 1e-5);

        EXPECT_EQ (spectralFluxLog (a.data(), nullptr, 0), 0.0f);
        EXPECT_EQ (spectralFluxCosine (a.data(), nullptr, 0), 0.0f);
    }
}
