/*
 * Checks a float ring buffer whose writes and reads either move the full count or are refused and
 * change nothing. Writing and reading advance their positions around the slots, while peeking
 * copies a span at an offset from the read position and moves nothing. The tests follow samples
 * across the wrap, look back at ones already read, and try counts, offsets and sizes at the limits
 * of int.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dsp_collection/buffers/SampleRingBuffer.h"

namespace
{
    using DspCollection::SampleRingBuffer;

    TEST (SampleRingBufferTest, KeepsOneSlotFreeAndRefusesWhatDoesNotFit)
    {
        SampleRingBuffer buffer (4);
        // Asking for 4 samples makes 5 slots. With one kept free, equal read and write positions
        // can only mean empty, never full.
        EXPECT_EQ (buffer.getCapacity(), 5);
        EXPECT_EQ (buffer.availableToWrite(), 4);
        EXPECT_EQ (buffer.availableToRead(), 0);

        const std::vector<float> five { 1, 2, 3, 4, 5 };
        EXPECT_FALSE (buffer.write (five.data(), 5));
        // This fits only because the refused write of five before it stored nothing, not even a
        // part.
        EXPECT_TRUE (buffer.write (five.data(), 4));
        EXPECT_FALSE (buffer.write (five.data(), 1));
        EXPECT_EQ (buffer.availableToWrite(), 0);
        EXPECT_EQ (buffer.availableToRead(), 4);

        std::vector<float> out (5, 0.0f);
        EXPECT_FALSE (buffer.read (out.data(), 5));
        EXPECT_EQ (out, std::vector<float> (5, 0.0f));
        // A count of zero succeeds even on a full buffer.
        EXPECT_TRUE (buffer.write (five.data(), 0));
        EXPECT_TRUE (buffer.read (out.data(), 0));
        EXPECT_EQ (buffer.availableToRead(), 4);
    }

    TEST (SampleRingBufferTest, WrapsWritesReadsAndPeeks)
    {
        SampleRingBuffer buffer (4);
        const std::vector<float> first { 1, 2, 3, 4 }, second { 5, 6 };
        std::vector<float> out (4, 0.0f);

        // The write fills slots 0 to 3 and the read frees 0 and 1, so the next two samples take
        // slot 4, wrap to slot 0 and leave the write position at 1.
        ASSERT_TRUE (buffer.write (first.data(), 4));
        ASSERT_TRUE (buffer.read (out.data(), 2));
        EXPECT_EQ (out[0], 1.0f);
        EXPECT_EQ (out[1], 2.0f);
        ASSERT_TRUE (buffer.write (second.data(), 2));   // slots 4 and 0

        std::vector<float> peeked (4, 0.0f);
        EXPECT_TRUE (buffer.peek (peeked.data(), 4, 0));
        EXPECT_EQ (peeked, (std::vector<float> { 3, 4, 5, 6 }));
        // Peeking at slots 2, 3, 4 and 0 consumed nothing, so the read below still gets the same
        // four samples.
        EXPECT_EQ (buffer.availableToRead(), 4);

        ASSERT_TRUE (buffer.read (out.data(), 4));
        EXPECT_EQ (out, (std::vector<float> { 3, 4, 5, 6 }));
        EXPECT_EQ (buffer.availableToRead(), 0);

        // Looking back at the two samples just read, across the wrap.
        std::vector<float> back (2, 0.0f);
        // Reading doesn't erase: from read position 1, an offset of -2 wraps back to slots 4 and
        // 0, which keep their samples until they are overwritten.
        EXPECT_TRUE (buffer.peek (back.data(), 2, -2));
        EXPECT_EQ (back, (std::vector<float> { 5, 6 }));

        // A span holding the write position is refused.
        EXPECT_FALSE (buffer.peek (back.data(), 2, 0));
        // Three samples from offset -2 cover slots 4, 0 and 1, ending on the write position; the
        // two from offset 0 begin on it.
        EXPECT_FALSE (buffer.peek (back.data(), 3, -2));

        buffer.clear();
        EXPECT_EQ (buffer.availableToRead(), 0);
        EXPECT_EQ (buffer.availableToWrite(), 4);
        // Clearing has to zero the slots as well as drop the count, because a peek can reach slots
        // that hold no readable samples. The old 5 and 6 in the output array show that zeros were
        // really copied.
        EXPECT_TRUE (buffer.peek (back.data(), 2, 2));
        EXPECT_EQ (back, (std::vector<float> { 0, 0 }));
    }

    TEST (SampleRingBufferTest, BadCountsOffsetsAndSizesAreRefused)
    {
        SampleRingBuffer buffer (4);
        const std::vector<float> samples { 1, 2, 3 };
        ASSERT_TRUE (buffer.write (samples.data(), 3));
        // The -1 fill reveals any refused read or peek that still copies something.
        std::vector<float> out (8, -1.0f);

        EXPECT_FALSE (buffer.write (samples.data(), -1));
        EXPECT_FALSE (buffer.read (out.data(), -1));
        EXPECT_FALSE (buffer.peek (out.data(), -1, 0));
        EXPECT_FALSE (buffer.peek (out.data(), 5, -4));          // more than the slots
        EXPECT_FALSE (buffer.peek (out.data(), 1, 5));           // read position + offset past the slots
        EXPECT_FALSE (buffer.peek (out.data(), 1, -6));          // and before them
        // The most negative int, written this way because 2147483648 doesn't fit in an int. Range
        // checks on the offset and the counts below must not overflow.
        EXPECT_FALSE (buffer.peek (out.data(), 1, -2147483647 - 1));
        EXPECT_FALSE (buffer.read (out.data(), 2147483647));
        EXPECT_FALSE (buffer.write (samples.data(), 2147483647));
        EXPECT_EQ (out, std::vector<float> (8, -1.0f));
        EXPECT_EQ (buffer.availableToRead(), 3);

        // The largest int has no room for the extra slot, so it ends up like zero and negative
        // sizes: a buffer with no slots.
        for (const int size : { 0, -5, 2147483647 })
        {
            SampleRingBuffer empty (size);
            EXPECT_EQ (empty.getCapacity(), 0);
            // With no slots, the one that is always kept free takes the writable count to -1.
            // Callers should compare against it and not use it as a size.
            EXPECT_EQ (empty.availableToWrite(), -1);
            EXPECT_EQ (empty.availableToRead(), 0);
            EXPECT_FALSE (empty.write (samples.data(), 1));
            EXPECT_FALSE (empty.read (out.data(), 1));
            EXPECT_FALSE (empty.peek (out.data(), 1, 0));
            // Zero samples still succeed here, although 0 is more than the -1 reported as
            // writable.
            EXPECT_TRUE (empty.write (samples.data(), 0));
            EXPECT_TRUE (empty.read (out.data(), 0));
            // Clearing must also work when there are no slots.
            empty.clear();
        }
    }
}
