#include <gtest/gtest.h>

#include "engine/samples/ZRKHalvornMP3Format.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/AudioFileFixtures.h"

namespace
{
    /** Writes bits most significant first, as MPEG audio packs them. */
    struct BitWriter
    {
        void write (juce::uint32 value, int numBits)
        {
            for (int bit = numBits - 1; bit >= 0; --bit)
            {
                if (bitCount % 8 == 0)
                    bytes.push_back (0);
                if ((value >> bit) & 1u)
                    bytes.back() |= static_cast<juce::uint8> (0x80u >> (bitCount % 8));
                ++bitCount;
            }
        }

        std::vector<juce::uint8> bytes;
        int bitCount = 0;
    };

    /**
        A mono MPEG-1 layer III stream at 44.1 kHz and 128 kbit/s whose frames carry spectral lines
        of +-1 drawn with a fixed seed (Huffman table 1), so that it decodes to a signal, not silence.
    */
    juce::MemoryBlock makeMp3Bytes (int numFrames)
    {
        constexpr int frameBytes = 417;        // 144 x 128000 / 44100, no padding
        constexpr int pairsPerGranule = 150;   // big-values pairs
        constexpr juce::uint32 globalGain = 180;
        juce::Random random (7);
        juce::MemoryBlock stream;

        for (int frame = 0; frame < numFrames; ++frame)
        {
            BitWriter mainData, granuleBits[2];
            int granuleLengths[2] {};

            for (int granule = 0; granule < 2; ++granule)
            {
                auto& bits = granuleBits[granule];
                for (int pair = 0; pair < pairsPerGranule; ++pair)
                {
                    switch (random.nextInt (3))
                    {
                        case 0:  bits.write (1, 1); break;                                              // (0, 0)
                        case 1:  bits.write (1, 2); bits.write (random.nextBool() ? 1u : 0u, 1); break;  // (1, 0) and sign
                        default: bits.write (1, 3); bits.write (random.nextBool() ? 1u : 0u, 1); break;  // (0, 1) and sign
                    }
                }
                granuleLengths[granule] = bits.bitCount;
            }

            BitWriter header;
            header.write (0xFFFB90C0, 32);    // sync, MPEG-1, layer III, no CRC, 128 kbit/s, 44.1 kHz, mono
            header.write (0, 9 + 5 + 4);      // main data begins here, private bits, scale factor selection

            for (int granule = 0; granule < 2; ++granule)
            {
                header.write (static_cast<juce::uint32> (granuleLengths[granule]), 12);
                header.write (pairsPerGranule, 9);
                header.write (globalGain, 8);
                header.write (0, 4 + 1);      // no scale factors, no window switching
                header.write (1, 5); header.write (1, 5); header.write (1, 5);
                header.write (7, 4); header.write (3, 3);
                header.write (0, 3);          // pre-flag, scale factor scale, count1 table
            }
            jassert (header.bytes.size() == 4 + 17); // header and mono side information

            for (auto& bits : granuleBits)
                for (int i = 0; i < bits.bitCount; ++i)
                    mainData.write (static_cast<juce::uint32> (bits.bytes[static_cast<size_t> (i / 8)] >> (7 - i % 8)) & 1u, 1);

            mainData.bytes.resize (frameBytes - header.bytes.size(), 0);
            stream.append (header.bytes.data(), header.bytes.size());
            stream.append (mainData.bytes.data(), mainData.bytes.size());
        }

        return stream;
    }
}

TEST (ZRKHalvornMP3Format, DecodesTheSameSamplesAsThePlainDecoderOfTheUnscrambledStream)
{
    const auto plainBytes = makeMp3Bytes (40);

    std::unique_ptr<juce::AudioFormatReader> plain (
        juce::MP3AudioFormat().createReaderFor (new juce::MemoryInputStream (plainBytes, false), true));
    ASSERT_NE (plain, nullptr);
    const auto expected = vrex::test::readAll (*plain);
    plain.reset();
    ASSERT_GT (expected.getMagnitude (0, 0, expected.getNumSamples()), 0.0f);

    juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto file = folder.getFile().getChildFile ("loop.hv_mp3");
    const auto scrambled = vrex::test::scramble (plainBytes);
    file.replaceWithData (scrambled.getData(), scrambled.getSize());

    VrexAudioProcessor processor;
    std::unique_ptr<juce::AudioFormatReader> reader (processor.getAudioFormatManager()->createReaderFor (file));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->getFormatName(), "MP3 file");
    const auto decoded = vrex::test::readAll (*reader);

    ASSERT_EQ (decoded.getNumSamples(), expected.getNumSamples());
    for (int i = 0; i < decoded.getNumSamples(); ++i)
        ASSERT_EQ (decoded.getSample (0, i), expected.getSample (0, i)) << "frame " << i;

    // The same scrambled bytes as a plain ".mp3" are not audio to the plain decoder.
    const auto plainName = folder.getFile().getChildFile ("loop.mp3");
    plainName.replaceWithData (scrambled.getData(), scrambled.getSize());
    EXPECT_EQ (std::unique_ptr<juce::AudioFormatReader> (processor.getAudioFormatManager()->createReaderFor (plainName)), nullptr);

    folder.getFile().deleteRecursively();
}
