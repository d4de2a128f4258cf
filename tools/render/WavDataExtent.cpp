/*
 * Finds how much audio a WAV file holds by walking its chunk headers up to the data chunk, without
 * reading any samples.
 */
#include "WavDataExtent.h"

#include <cstring>

namespace vrex::render
{
    namespace
    {
        constexpr int chunkHeaderBytes = 8;
        constexpr int riffHeaderBytes = 12;
    }

    std::optional<juce::int64> wavDataBytes (const juce::File& file)
    {
        juce::FileInputStream input (file);

        if (! input.openedOk())
            return std::nullopt;

        char riff[riffHeaderBytes] {};

        if (input.read (riff, riffHeaderBytes) != riffHeaderBytes
            || ! (std::memcmp (riff, "RIFF", 4) == 0 || std::memcmp (riff, "RF64", 4) == 0)
            || std::memcmp (riff + 8, "WAVE", 4) != 0)
            return std::nullopt;

        const auto fileSize = input.getTotalLength();

        // Chunks follow one another, each padded to an even length.
        for (auto position = static_cast<juce::int64> (riffHeaderBytes); position + chunkHeaderBytes <= fileSize;)
        {
            char header[chunkHeaderBytes] {};

            if (! input.setPosition (position) || input.read (header, chunkHeaderBytes) != chunkHeaderBytes)
                return std::nullopt;

            // Widened to 64 bits before any sum, so a stated size near 4 GiB neither turns
            // negative nor wraps the position.
            const auto statedBytes = static_cast<juce::int64> (juce::ByteOrder::littleEndianInt (header + 4));
            const auto dataStart = position + chunkHeaderBytes;

            // With 1000 bytes stated and 600 left in the file, the result is 600.
            if (std::memcmp (header, "data", 4) == 0)
                return juce::jmin (statedBytes, fileSize - dataStart);

            // The pad byte is not in the stated size: a 5-byte chunk at 12 has data from 20, so
            // the next header is at 26.
            position = dataStart + statedBytes + (statedBytes & 1);
        }

        return std::nullopt;
    }
}
