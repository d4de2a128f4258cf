/*
 * Checks how spectral peaks are linked to the tracks of the previous frame, and how single
 * partials are synthesised from end frequencies and phases. The tracking tests flag bins in a
 * small frame, pass in old track frequencies and read back the bins, links and count. The
 * synthesis tests compare samples with phase formulas computed in double precision. The two groups
 * share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/analysis/PartialSynthesis.h"
#include "dsp_collection/analysis/PartialTracking.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;
    using Ints = std::vector<int>;
    constexpr double pi = 3.141592653589793;

    /** A frame of n = 64 (h = 32 bins) whose bin k stands for k / 64. */
    struct TrackingFrame
    {
        // With n = 64 a frequency of x / 64 is position x in bins, which is how the tests write
        // their tracks.
        static constexpr int n = 64, h = 32;

        // The -7 is neither a bin nor the -1 of a newborn link, so an entry the call failed to
        // write stands out.
        TrackingFrame() : frequencies (h), flags (h, 0.0f), tracks (2 * h + 1, 0.0f), bins (h, -7), links (h, -7)
        {
            for (int k = 0; k < h; ++k)
                frequencies[size_t (k)] = float (k) / n;
        }

        // Loads old as the previous frame's tracks and runs one step. The count goes in as the
        // number of old tracks and comes back as the number of new ones. Flags and frequencies
        // stay as the test set them, so a test that calls this again must clear the flags it no
        // longer wants.
        void continueTracks (const Floats& old)
        {
            std::copy (old.begin(), old.end(), tracks.begin());
            count = int (old.size());
            continuePartialTracks (bins.data(), links.data(), count, frequencies.data(), flags.data(), tracks.data(), n);
        }

        Floats frequencies, flags, tracks;
        Ints bins, links;
        int count = 0;
    };

    TEST (PartialTrackingTest, NewbornAndContinuedTracksInBinOrder)
    {
        TrackingFrame frame;
        frame.flags[3] = frame.flags[9] = frame.flags[20] = 1.0f;
        frame.continueTracks ({});
        EXPECT_EQ (frame.count, 3);
        EXPECT_EQ (Ints (frame.bins.begin(), frame.bins.begin() + 3), (Ints { 3, 9, 20 }));
        // A link of -1 marks a peak that continues no old track; with no old tracks, all three are
        // newborn.
        EXPECT_EQ (Ints (frame.links.begin(), frame.links.begin() + 3), (Ints { -1, -1, -1 }));
        EXPECT_EQ (frame.tracks[1], 9.0f / 64);
        // The buffer was filled with zeros, so the -1 at index h was written by the call.
        EXPECT_EQ (frame.tracks[TrackingFrame::h], -1.0f);

        // The track near bin 9 continues; 3 and 20 are born around it.
        frame.continueTracks ({ 9.2f / 64 });
        EXPECT_EQ (frame.count, 3);
        EXPECT_EQ (Ints (frame.bins.begin(), frame.bins.begin() + 3), (Ints { 3, 9, 20 }));
        EXPECT_EQ (Ints (frame.links.begin(), frame.links.begin() + 3), (Ints { -1, 0, -1 }));

        // A track at 0 searches bin 0 alone; one beyond the spectrum searches the last bin.
        frame.flags.assign (32, 0.0f);
        // The positions are 0 and 0.9 * 64 = 57.6, the latter well past the last bin, 31.
        frame.flags[0] = frame.flags[31] = 1.0f;
        frame.continueTracks ({ 0.0f, 0.9f });
        EXPECT_EQ (frame.count, 2);
        EXPECT_EQ (Ints (frame.bins.begin(), frame.bins.begin() + 2), (Ints { 0, 31 }));
        EXPECT_EQ (Ints (frame.links.begin(), frame.links.begin() + 2), (Ints { 0, 1 }));

        frame.flags.assign (32, 0.0f);
        frame.continueTracks ({ 0.1f, 0.2f });
        // Tracks end when no peak is flagged, so the count drops from 2 to 0.
        EXPECT_EQ (frame.count, 0);
    }

    TEST (PartialTrackingTest, TheLowerTrackYieldsAPeakCloserToTheHigherOne)
    {
        TrackingFrame frame;
        frame.flags[19] = frame.flags[21] = 1.0f;
        // Bin 21 now stands for 20.8: 0.8 from track 20, nearer than bin 19 at 1.0, but only 0.4
        // from track 21.2.
        frame.frequencies[21] = 20.8f / 64;

        // Track 20 finds 21 closest, but 21 lies closer to track 21.2: it takes its runner-up 19.
        frame.continueTracks ({ 20.0f / 64, 21.2f / 64 });
        EXPECT_EQ (frame.count, 2);
        EXPECT_EQ (Ints (frame.bins.begin(), frame.bins.begin() + 2), (Ints { 19, 21 }));
        EXPECT_EQ (Ints (frame.links.begin(), frame.links.begin() + 2), (Ints { 0, 1 }));
        // The new track takes the estimated frequency of its bin, 20.8 / 64, not the bin centre 21
        // / 64.
        EXPECT_EQ (frame.tracks[1], 20.8f / 64);

        // Without a runner-up the lower track ends.
        frame.flags[19] = 0.0f;
        frame.continueTracks ({ 20.0f / 64, 21.2f / 64 });
        // Both tracks have only bin 21 to go to, and one peak cannot carry two tracks.
        EXPECT_EQ (frame.count, 1);
        EXPECT_EQ (frame.bins[0], 21);
        EXPECT_EQ (frame.links[0], 0);
    }

    TEST (PartialTrackingTest, ARunnerUpBelowAnEarlierTrackIsNotCountedTwice)
    {
        // Track 2 takes bin 20; track 3 (at 19.4) finds 20 taken... its runner-up 18 lies below 20.
        TrackingFrame frame;
        frame.flags[18] = frame.flags[19] = frame.flags[20] = 1.0f;
        // Moving bin 19 to 19.7 makes it the closest peak for all three tracks, at distances 0.6,
        // 0.2 and 0.1, so they compete for it.
        frame.frequencies[19] = 19.7f / 64;
        frame.continueTracks ({ 19.1f / 64, 19.5f / 64, 19.8f / 64 });
        // The bins buffer has h entries, so a larger count would mean peaks had been entered more
        // than once.
        EXPECT_LE (frame.count, TrackingFrame::h);
        Ints seen (frame.bins.begin(), frame.bins.begin() + frame.count);
        // Sorting brings equal bins together, so adjacent_find reaches the end only if every bin
        // is distinct. The test fixes no particular assignment.
        std::sort (seen.begin(), seen.end());
        EXPECT_TRUE (std::adjacent_find (seen.begin(), seen.end()) == seen.end());
    }

    TEST (PartialSynthesisTest, CubicPhaseMeetsBothEnds)
    {
        const int N = 200;

        // Equal frequencies and a matching end phase: a plain sinusoid.
        Floats plain (N, 0.0f);
        const float f = 0.03f, phi0 = 0.5f;
        // The end phase lies 0.03 * 200 = 6 whole turns after phi0, so no correction is needed and
        // the cubic reduces to a straight line. The call returns the number of samples.
        EXPECT_EQ (synthesiseCubicPhasePartial (plain.data(), N, f, f, 0.7f, 0.7f, phi0, phi0 + float (2 * pi) * f * N), N);

        for (int t = 0; t < N; ++t)
            EXPECT_NEAR (plain[size_t (t)], 0.7 * std::cos (phi0 + 2 * pi * f * t), 2e-4) << t;

        // Different frequencies and phases: the cubic through both ends, with the amplitude ramp.
        const double f0 = 0.02, f1 = 0.035, p0 = 1.0, p1 = -2.0;
        Floats y (N, 1.0f);
        synthesiseCubicPhasePartial (y.data(), N, float (f0), float (f1), 1.0f, 0.0f, float (p0), float (p1));
        const double linear = pi * (f0 + f1) * N + (p0 - p1);
        const double M = std::floor (linear / (2 * pi) + 0.5);
        // Spreads the remaining phase error over N squared. In alpha and beta it enters as 3 o and
        // -2 o / N, which add o N^2 to the end phase but cancel in the end frequency.
        const double o = (2 * pi * M - linear) / (double (N) * N);
        const double alpha = pi * (f1 - f0) / N + 3 * o, beta = -2 * o / N;
        const auto theta = [&] (double t) { return p0 + 2 * pi * f0 * t + alpha * t * t + beta * t * t * t; };

        EXPECT_NEAR (std::remainder (theta (N) - p1, 2 * pi), 0.0, 1e-9);
        // A central difference around N stands in for the derivative, which must equal the end
        // frequency in radians per sample.
        EXPECT_NEAR ((theta (N + 1e-4) - theta (N - 1e-4)) / 2e-4, 2 * pi * f1, 1e-6);

        for (int t = 0; t < N; ++t)
            EXPECT_NEAR (y[size_t (t)], 1.0 + (1.0 - double (t) / N) * std::cos (theta (t)), 2e-3) << t;

        Floats untouched (3, 0.0f);
        // With no samples the count returned is 0 and the buffer keeps its contents.
        EXPECT_EQ (synthesiseCubicPhasePartial (untouched.data(), 0, 0.1f, 0.1f, 1, 1, 0, 0), 0);
        EXPECT_EQ (untouched, Floats (3, 0.0f));
    }

    TEST (PartialSynthesisTest, LinearSweepAndItsEndPhase)
    {
        const int N = 300;
        const double f0 = 0.01, f1 = 0.04, p0 = -0.3;
        Floats y (N, 0.0f);
        const float end = synthesiseLinearSweepPartial (y.data(), N, float (f0), float (f1), 0.5f, 0.5f, float (p0));
        // The quadratic term s t^2 / 2 has slope s t, which reaches 2 pi (f1 - f0) at t = N.
        const double s = 2 * pi * (f1 - f0) / N;

        for (int t = 0; t < N; ++t)
            EXPECT_NEAR (y[size_t (t)], 0.5 * std::cos (p0 + 2 * pi * f0 * t + s * t * t / 2), 2e-4) << t;

        const double endPhase = p0 + 2 * pi * f0 * N + s * double (N) * N / 2;
        EXPECT_GE (end, -float (pi));
        EXPECT_LT (end, float (pi));
        // endPhase is not wrapped while end is, so they can only agree up to whole turns.
        EXPECT_NEAR (std::remainder (end - endPhase, 2 * pi), 0.0, 1e-4);

        // No samples: nothing added, the start phase wrapped.
        Floats none (2, 0.0f);
        // A start phase of 4.0 lies above pi, so it comes back one turn lower, at about -2.283.
        EXPECT_NEAR (synthesiseLinearSweepPartial (none.data(), 0, 0.1f, 0.2f, 1, 1, 4.0f), 4.0 - 2 * pi, 1e-5);
        EXPECT_EQ (none, Floats (2, 0.0f));
    }
}
