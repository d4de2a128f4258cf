/*
 * Checks the pinking filter's slope with sines, then the noise source in its white and pink
 * settings by statistics over 65536 samples. White noise is recognised by its range, mean, energy
 * and lack of correlation between neighbours, pink noise by strong correlation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/SineFit.h"
#include "dsp_collection/synthesis/NoiseSource.h"
#include "dsp_collection/synthesis/PinkingFilter.h"

namespace
{
    using namespace DspCollection;

    TEST (NoiseSourceTest, PinkingFilterFallsThreeDecibelsPerOctave)
    {
        const double sr = 48000;
        std::vector<double> levels;

        // Nine frequencies an octave apart, 50 to 12800 Hz, each through a new filter so that no
        // state carries over from the last one.
        for (double f = 50; f <= 12800; f *= 2)
        {
            PinkingFilter filter;
            auto x = SineFit::sine (96000, f / sr);
            filter.process (x.data(), 96000);
            levels.push_back (20 * std::log10 (std::abs (SineFit::complexAmplitude (x, 48000, 48000, f / sr))));
        }

        // Pink noise halves its power density per octave, and 10 log10 (2) = 3.01 dB.
        for (size_t i = 1; i < levels.size(); ++i)
            EXPECT_NEAR (levels[i - 1] - levels[i], 3.01, 0.5) << i;
    }

    TEST (NoiseSourceTest, WhiteIsUniformAndPinkIsItsFilteredForm)
    {
        const int n = 1 << 16;
        NoiseSource white, pink;
        pink.setPink (1);
        std::vector<float> w (static_cast<size_t> (n)), p (static_cast<size_t> (n));
        white.process (w.data(), n);
        pink.process (p.data(), n);

        double sum = 0, energy = 0, lag = 0, pinkLag = 0, pinkEnergy = 0;

        for (int i = 0; i < n; ++i)
        {
            // ASSERT ends the test at the first sample out of range, instead of reporting
            // thousands.
            ASSERT_GE (w[size_t (i)], -1.0f);
            ASSERT_LT (w[size_t (i)], 1.0f);
            sum += w[size_t (i)];
            energy += double (w[size_t (i)]) * w[size_t (i)];
            pinkEnergy += double (p[size_t (i)]) * p[size_t (i)];

            // The first sample has no predecessor to be multiplied with.
            if (i > 0)
            {
                lag += double (w[size_t (i)]) * w[size_t (i - 1)];
                pinkLag += double (p[size_t (i)]) * p[size_t (i - 1)];
            }
        }

        EXPECT_NEAR (sum / n, 0.0, 0.01);
        EXPECT_NEAR (energy / n, 1.0 / 3, 0.01);
        // Dividing by the energy gives a correlation coefficient independent of level. For white
        // noise it scatters by about 1 / sqrt (65536) = 0.004.
        EXPECT_NEAR (lag / energy, 0.0, 0.02);            // white: uncorrelated neighbours
        EXPECT_GT (pinkLag / pinkEnergy, 0.5);            // pink: strongly correlated

        std::vector<float> untouched (4, 7.0f);
        pink.process (untouched.data(), 0);
        EXPECT_EQ (untouched, std::vector<float> (4, 7.0f));
    }
}
