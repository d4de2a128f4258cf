#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dsp_collection/analysis/PartialTracking.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;
    using Ints = std::vector<int>;

    /** A frame of length n (h = n / 2 bins) whose bin k stands for k / n, no peaks flagged. */
    struct TrackingFrame
    {
        explicit TrackingFrame (int length = 64)
            : n (length), h (length / 2), frequencies (size_t (h)), flags (size_t (h), 0.0f),
              tracks (2 * size_t (h) + 1, 0.0f), bins (size_t (h), -7), links (size_t (h), -7)
        {
            for (int k = 0; k < h; ++k)
                frequencies[size_t (k)] = float (k) / n;
        }

        void continueTracks (const Floats& old)
        {
            std::copy (old.begin(), old.end(), tracks.begin());
            count = int (old.size());
            continuePartialTracks (bins.data(), links.data(), count, frequencies.data(), flags.data(), tracks.data(), n);
        }

        /** Sets the frequency of bin k to position / n (a reassigned estimate) and flags it. */
        void flagPeak (int k, float position)
        {
            flags[size_t (k)] = 1.0f;
            frequencies[size_t (k)] = position / float (n);
        }

        int n, h;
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
        EXPECT_EQ (Ints (frame.links.begin(), frame.links.begin() + 3), (Ints { -1, -1, -1 }));
        EXPECT_EQ (frame.tracks[1], 9.0f / 64);
        EXPECT_EQ (frame.tracks[size_t (frame.h)], -1.0f);

        // The track near bin 9 continues; 3 and 20 are born around it.
        frame.continueTracks ({ 9.2f / 64 });
        EXPECT_EQ (frame.count, 3);
        EXPECT_EQ (Ints (frame.bins.begin(), frame.bins.begin() + 3), (Ints { 3, 9, 20 }));
        EXPECT_EQ (Ints (frame.links.begin(), frame.links.begin() + 3), (Ints { -1, 0, -1 }));

        // A track at 0 searches bin 0 alone; one beyond the spectrum searches the last bin.
        frame.flags.assign (32, 0.0f);
        frame.flags[0] = frame.flags[31] = 1.0f;
        frame.continueTracks ({ 0.0f, 0.9f });
        EXPECT_EQ (frame.count, 2);
        EXPECT_EQ (Ints (frame.bins.begin(), frame.bins.begin() + 2), (Ints { 0, 31 }));
        EXPECT_EQ (Ints (frame.links.begin(), frame.links.begin() + 2), (Ints { 0, 1 }));

        frame.flags.assign (32, 0.0f);
        frame.continueTracks ({ 0.1f, 0.2f });
        EXPECT_EQ (frame.count, 0);
    }

    TEST (PartialTrackingTest, TheLowerTrackYieldsAPeakCloserToTheHigherOne)
    {
        TrackingFrame frame;
        frame.flags[19] = frame.flags[21] = 1.0f;
        frame.frequencies[21] = 20.8f / 64;

        // Track 20 finds 21 closest, but 21 lies closer to track 21.2: it takes its runner-up 19.
        frame.continueTracks ({ 20.0f / 64, 21.2f / 64 });
        EXPECT_EQ (frame.count, 2);
        EXPECT_EQ (Ints (frame.bins.begin(), frame.bins.begin() + 2), (Ints { 19, 21 }));
        EXPECT_EQ (Ints (frame.links.begin(), frame.links.begin() + 2), (Ints { 0, 1 }));
        EXPECT_EQ (frame.tracks[1], 20.8f / 64);

        // Without a runner-up the lower track ends.
        frame.flags[19] = 0.0f;
        frame.continueTracks ({ 20.0f / 64, 21.2f / 64 });
        EXPECT_EQ (frame.count, 1);
        EXPECT_EQ (frame.bins[0], 21);
        EXPECT_EQ (frame.links[0], 0);
    }

    TEST (PartialTrackingTest, ARunnerUpBelowAnEarlierTrackIsNotCountedTwice)
    {
        // Track 100 takes bin 105 (its estimate 100.0); track 101 finds 103 closest, but 103 lies
        // closer to track 101.15, so it takes its runner-up 97, below 105; track 101.15 takes 103.
        // The newborn peak 100 lies between 97 and 103 and must still appear once.
        TrackingFrame frame (256);
        frame.flagPeak (97, 101.5f);
        frame.flagPeak (100, 100.3f);
        frame.flagPeak (103, 101.1f);
        frame.flagPeak (105, 100.0f);
        frame.continueTracks ({ 100.0f / 256, 101.0f / 256, 101.15f / 256 });
        EXPECT_EQ (frame.count, 4);
        EXPECT_EQ (Ints (frame.bins.begin(), frame.bins.begin() + 4), (Ints { 100, 105, 97, 103 }));
        EXPECT_EQ (Ints (frame.links.begin(), frame.links.begin() + 4), (Ints { -1, 0, 1, 2 }));
    }
}
