/*
 * Checks a stream that unscrambles another stream while it is being read. Known bytes are
 * scrambled by a shared helper, held in a memory stream and read back through the class under
 * test, which has to return the original bytes in order, after a seek and through the number
 * readers. A stub source that delivers nothing covers the empty read.
 */
#include <gtest/gtest.h>

#include "engine/samples/ZRKCipherStreamInput.h"
#include "support/AudioFileFixtures.h"

namespace
{
    // 37 is odd, so the pattern passes through all 256 byte values before it repeats. Byte 5, for
    // example, is 5 * 37 + 11 = 196.
    juce::MemoryBlock makePlainBytes()
    {
        juce::MemoryBlock bytes (1000);
        for (size_t i = 0; i < bytes.getSize(); ++i)
            bytes[i] = static_cast<char> ((i * 37 + 11) & 0xff);
        return bytes;
    }

    /** A stream that never delivers a byte. */
    struct EmptyReadStream : public juce::InputStream
    {
        juce::int64 getTotalLength() override { return 10; }
        bool isExhausted() override { return false; }
        int read (void*, int) override { return 0; }
        juce::int64 getPosition() override { return 0; }
        bool setPosition (juce::int64) override { return true; }
    };
}

TEST (ZRKCipherStreamInput, UnscramblesTheSameBytesWhateverThePieceSize)
{
    const auto plain = makePlainBytes();
    const auto scrambled = vrex::test::scramble (plain);

    // 1000 is not a multiple of 7 or 64, so full reads leave tails of 6 and 40 bytes, while 4096
    // asks for more than the stream holds.
    for (const int pieceSize : { 1, 7, 64, 4096 })
    {
        SCOPED_TRACE (pieceSize);
        ZRKCipherStreamInput stream (new juce::MemoryInputStream (scrambled, false), true);
        EXPECT_EQ (stream.getTotalLength(), static_cast<juce::int64> (plain.getSize()));

        juce::MemoryBlock result;
        juce::HeapBlock<char> piece (static_cast<size_t> (pieceSize));

        while (! stream.isExhausted())
        {
            const auto numRead = stream.read (piece.get(), pieceSize);
            // A zero here has to end the test, or the loop could spin without reaching the end.
            ASSERT_GT (numRead, 0);
            result.append (piece.get(), static_cast<size_t> (numRead));
        }

        EXPECT_EQ (result, plain);
    }
}

TEST (ZRKCipherStreamInput, ReadsTheRightBytesAfterASeekAndThroughTheNumberReaders)
{
    const auto plain = makePlainBytes();
    // The scrambled block is a temporary, so the memory stream must keep its own copy.
    ZRKCipherStreamInput stream (new juce::MemoryInputStream (vrex::test::scramble (plain), true), true);

    ASSERT_TRUE (stream.setPosition (517));
    EXPECT_EQ (stream.getPosition(), 517);
    EXPECT_EQ (stream.readByte(), plain[517]);

    // Seeks backwards from 518. The int takes 4 bytes and the short 2, so the position ends at
    // 106.
    ASSERT_TRUE (stream.setPosition (100));
    juce::MemoryInputStream expected (plain, false);
    expected.setPosition (100);
    EXPECT_EQ (stream.readInt(), expected.readInt());
    EXPECT_EQ (stream.readShortBigEndian(), expected.readShortBigEndian());
    EXPECT_EQ (stream.getPosition(), 106);
}

TEST (ZRKCipherStreamInput, LeavesTheDestinationUntouchedWhenTheSourceReturnsNothing)
{
    ZRKCipherStreamInput stream (new EmptyReadStream(), true);
    char destination[4] = { 1, 2, 3, 4 };

    EXPECT_EQ (stream.read (destination, 4), 0);
    EXPECT_EQ (destination[0], 1);
    EXPECT_EQ (destination[3], 4);
}
