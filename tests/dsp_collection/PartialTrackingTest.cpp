#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dsp_collection/analysis/PartialTracking.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;
    using Ints = std::vector<int>;

    /** A frame of n = 64 (h = 32 bins) whose bin k stands for k / 64. */
    struct TrackingFrame
    {
        static constexpr int n = 64, h = 32;

        TrackingFrame() : frequencies (h), flags (h, 0.0f), tracks (2 * h + 1, 0.0f), bins (h, -7), links (h, -7)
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
        EXPECT_EQ (frame.tracks[TrackingFrame::h], -1.0f);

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
        // Track 2 takes bin 20; track 3 (at 19.4) finds 20 taken... its runner-up 18 lies below 20.
        TrackingFrame frame;
        frame.flags[18] = frame.flags[19] = frame.flags[20] = 1.0f;
        frame.frequencies[19] = 19.7f / 64;
        frame.continueTracks ({ 19.1f / 64, 19.5f / 64, 19.8f / 64 });
        EXPECT_LE (frame.count, TrackingFrame::h);
        Ints seen (frame.bins.begin(), frame.bins.begin() + frame.count);
        std::sort (seen.begin(), seen.end());
        EXPECT_TRUE (std::adjacent_find (seen.begin(), seen.end()) == seen.end());
    }
}
