#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/synthesis/PlateReverb.h"

namespace
{
    using namespace DspCollection;

    /** ceil ((n/29761) sr): a reference length at the running rate. */
    long scaled (int n, double sr)
    {
        return long (std::ceil ((n / 29761.0) * sr));
    }

    /**
        The figure-eight plate written out on whole-history arrays: line x holds every value ever
        written, so "the value written d samples ago" is history[t - d]. Nothing here masks or
        wraps, so it checks the reverb's ring buffers at any rate.
    */
    class ReferencePlate
    {
    public:
        explicit ReferencePlate (double sr, int samples)
        {
            for (int l = 0; l < 12; ++l)
            {
                lengths[l] = scaled (references[l], sr);
                lines[l].assign (size_t (samples), 0.0);
            }
        }

        void process (double x)
        {
            x = allpass (0, 0.75, x);
            x = allpass (1, 0.75, x);
            x = allpass (2, 0.625, x);
            x = allpass (3, 0.625, x);
            tank (x + 0.75 * delayed (11, lengths[11]), 4, 6, 8, 10, leftState);
            tank (x + 0.75 * delayed (10, lengths[10]), 5, 7, 9, 11, rightState);
            ++t;
        }

        /** Tap reference of a line, read after process (the counter already advanced). */
        double tap (int line, int reference) const { return delayed (line, scaled (reference, sr_)); }

        void setRate (double sr) { sr_ = sr; }

        enum { leftB = 6, rightB = 7, leftC = 8, rightC = 9, leftD = 10, rightD = 11 };

    private:
        /** The value written d samples before the present one. */
        double delayed (int line, long d) const
        {
            return t - d >= 0 ? lines[line][size_t (t - d)] : 0.0;
        }

        double allpass (int line, double g, double x)
        {
            const double d = delayed (line, lengths[line]);
            const double v = x - g * d;
            lines[line][size_t (t)] = v;
            return d + g * v;
        }

        void tank (double u, int a, int b, int c, int d, double& state)
        {
            const double fromA = delayed (a, lengths[a]);
            const double v = u + 0.7 * fromA;
            lines[a][size_t (t)] = v;
            lines[b][size_t (t)] = fromA - 0.7 * v;
            state += (delayed (b, lengths[b]) - state) * 0.95;
            const double fromC = delayed (c, lengths[c]);
            const double w = state * 0.75 - 0.5 * fromC;
            lines[c][size_t (t)] = w;
            lines[d][size_t (t)] = fromC + 0.5 * w;
        }

        static constexpr int references[12] = { 142, 107, 379, 277, 672, 908, 4453, 4217, 1800, 2656, 3720, 3163 };
        std::vector<double> lines[12];
        long lengths[12] = {};
        double leftState = 0, rightState = 0, sr_ = 0;
        long t = 0;
    };

    TEST (PlateReverbTest, LineLengthsFollowTheSampleRate)
    {
        const PlateReverb::Line order[] = {
            PlateReverb::input1, PlateReverb::input2, PlateReverb::input3, PlateReverb::input4,
            PlateReverb::leftA, PlateReverb::leftB, PlateReverb::leftC, PlateReverb::leftD,
            PlateReverb::rightA, PlateReverb::rightB, PlateReverb::rightC, PlateReverb::rightD
        };
        const int references[] = { 142, 107, 379, 277, 672, 4453, 1800, 3720, 908, 4217, 2656, 3163 };
        const unsigned sizes[] = { 256, 128, 512, 512, 1024, 8192, 2048, 4096, 1024, 8192, 4096, 4096 };

        PlateReverb plate (29761);

        for (int i = 0; i < 12; ++i)
        {
            EXPECT_EQ (plate.line (order[i]).getLength(), unsigned (references[i])) << i;
            EXPECT_EQ (plate.line (order[i]).getSize(), sizes[i]) << i;
        }

        plate.init (48000);
        EXPECT_EQ (plate.line (PlateReverb::input1).getLength(), 230u);
        EXPECT_EQ (plate.line (PlateReverb::input1).getSize(), 256u);
        EXPECT_EQ (plate.line (PlateReverb::leftB).getLength(), 7183u);
        EXPECT_EQ (plate.line (PlateReverb::leftB).getSize(), 8192u);

        // Rates above 768 kHz count as 768 kHz; there left B is longer than 65536 samples.
        plate.init (1e6);
        EXPECT_EQ (plate.getSampleRate(), 768000.0);
        EXPECT_EQ (plate.line (PlateReverb::leftB).getLength(), 114913u);
        EXPECT_EQ (plate.line (PlateReverb::leftB).getSize(), 131072u);
        EXPECT_TRUE (plate.hasStorage());
    }

    TEST (PlateReverbTest, DecaySetsTheSecondDecayDiffusion)
    {
        const struct { double decay; double diffusion; } cases[] = { { 0.9, 0.5 }, { 0.05, 0.25 }, { 0.2, 0.35 } };

        for (const auto& c : cases)
        {
            PlateReverb plate (48000);
            plate.setDecay (c.decay);
            EXPECT_NEAR (plate.getDecayDiffusion2(), c.diffusion, 1e-12) << c.decay;
        }
    }

    TEST (PlateReverbTest, ImpulseResponseMatchesTheFigureEightAtEveryRate)
    {
        for (const double sr : { 29761.0, 48000.0, 768000.0 })
        {
            SCOPED_TRACE (sr);
            // Long enough for left B's output to have gone around both tanks at 768 kHz.
            const int samples = int (3.2 * scaled (4453, sr));
            auto plate = PlateReverb::create (sr);
            ASSERT_NE (plate, nullptr);
            ReferencePlate reference (sr, samples);
            reference.setRate (sr);
            double largest = 0;
            int firstSound = -1;

            for (int t = 0; t < samples; ++t)
            {
                const double x = t == 0 ? 1.0 : 0.0;
                plate->process (x);
                reference.process (x);

                using R = ReferencePlate;
                const double left = reference.tap (R::rightB, 266) + reference.tap (R::rightB, 2974) - reference.tap (R::rightC, 1913)
                                    + reference.tap (R::rightD, 1996) - reference.tap (R::leftB, 1990) - reference.tap (R::leftC, 187)
                                    + reference.tap (R::leftD, 1066);
                const double right = reference.tap (R::leftB, 353) + reference.tap (R::leftB, 3627) - reference.tap (R::leftC, 1228)
                                     + reference.tap (R::leftD, 2673) - reference.tap (R::rightB, 2111) - reference.tap (R::rightC, 335)
                                     + reference.tap (R::rightD, 121);

                ASSERT_NEAR (plate->leftOutput(), left, 1e-12) << t;
                ASSERT_NEAR (plate->rightOutput(), right, 1e-12) << t;
                largest = std::max (largest, std::fabs (left));

                if (firstSound < 0 && plate->leftOutput() != 0)
                    firstSound = t;
            }

            EXPECT_GT (largest, 0.01);
            // The input passes the diffusers and the right tank's first allpass at once, so the
            // first sound on the left is right B's tap 266.
            EXPECT_EQ (firstSound, scaled (266, sr) - 1);
        }
    }

    TEST (PlateReverbTest, ALineWithoutStorageLeavesTheReverbSilent)
    {
        ReverbDelayLine line;
        EXPECT_FALSE (line.create (ReverbDelayLine::maximumLength + 1));
        EXPECT_FALSE (line.hasStorage());
        EXPECT_TRUE (line.create (0));
        EXPECT_EQ (line.getSize(), 1u);
        EXPECT_TRUE (line.create (256));
        EXPECT_EQ (line.getSize(), 512u);   // an exact power of two gets twice the room

        // A reverb whose rate is not a number gets lines of length 0 and stays usable.
        PlateReverb plate (std::nan (""));
        plate.process (1.0);
        EXPECT_TRUE (std::isfinite (plate.leftOutput()));
    }
}
