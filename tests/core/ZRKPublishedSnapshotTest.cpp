/*
 * Checks that a value published by one thread is read by another as a whole. The record repeats
 * one count in all its fields, so a read that mixes two publications gives itself away by fields
 * that disagree. One test does this on a single thread, the other while a writer publishes without
 * pause.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "core/ZRKPublishedSnapshot.h"

namespace
{
    /** A value whose fields must always be read together: every field holds the same count. */
    struct PublishedSnapshotRecord
    {
        double first = 0.0;
        float second = 0.0f;
        int third = 0;
        bool odd = false;
        float tail[5] {};
    };

    PublishedSnapshotRecord publishedSnapshotRecordOf (int count)
    {
        PublishedSnapshotRecord record { static_cast<double> (count), static_cast<float> (count), count, count % 2 == 1, {} };

        for (auto& entry : record.tail)
            entry = static_cast<float> (count);

        return record;
    }

    bool publishedSnapshotIsWhole (const PublishedSnapshotRecord& record)
    {
        const auto count = record.third;
        // Exact comparison works because a float holds whole numbers exactly up to 2^24, far above
        // the 200000 used here.
        auto whole = record.first == static_cast<double> (count) && record.second == static_cast<float> (count) && record.odd == (count % 2 == 1);

        for (const auto entry : record.tail)
            whole = whole && entry == static_cast<float> (count);

        return whole;
    }
}

TEST (ZRKPublishedSnapshot, StartsAtTheDefaultValueAndReadsWhatWasPublished)
{
    ZRKPublishedSnapshot<PublishedSnapshotRecord> snapshot;
    EXPECT_EQ (snapshot.read().third, 0);

    snapshot.publish (publishedSnapshotRecordOf (7));
    const auto read = snapshot.read();
    EXPECT_EQ (read.third, 7);
    EXPECT_TRUE (publishedSnapshotIsWhole (read));
}

TEST (ZRKPublishedSnapshot, AReaderNeverSeesHalfOfOnePublicationAndHalfOfAnother)
{
    ZRKPublishedSnapshot<PublishedSnapshotRecord> snapshot;
    std::atomic<bool> writing { true };

    std::thread writer ([&]
    {
        for (int count = 1; count <= 200000; ++count)
            snapshot.publish (publishedSnapshotRecordOf (count));

        writing = false;
    });

    int reads = 0, torn = 0, last = 0, backwards = 0;

    // The second condition guarantees one read even if the writer finishes before the loop begins.
    while (writing.load() || reads == 0)
    {
        const auto read = snapshot.read();
        torn += publishedSnapshotIsWhole (read) ? 0 : 1;
        // The counts only rise, so a lower one than before would mean that an older publication
        // came back.
        backwards += read.third < last ? 1 : 0;
        last = read.third;
        ++reads;
    }

    writer.join();
    EXPECT_EQ (torn, 0);
    EXPECT_EQ (backwards, 0);
    EXPECT_EQ (snapshot.read().third, 200000);
}
