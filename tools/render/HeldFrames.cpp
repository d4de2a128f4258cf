#include "HeldFrames.h"

#include <cstring>

#include <FLAC/stream_decoder.h>

namespace vrex::render
{
    namespace
    {
        constexpr int chunkHeaderBytes = 8;
        constexpr int formHeaderBytes = 12;

        /** AIFF's sound-data chunk starts with an offset and a block size before the samples. */
        constexpr int aiffSoundHeaderBytes = 8;

        struct ChunkExtent
        {
            juce::int64 dataStart = 0;

            /** The chunk's stated size, cut at the end of the file. */
            juce::int64 presentBytes = 0;
        };

        /** Finds a chunk by its id: chunks follow the form header one after another, each padded to an even length. */
        std::optional<ChunkExtent> findChunk (juce::FileInputStream& input, const char* chunkId, bool bigEndian)
        {
            const auto fileSize = input.getTotalLength();

            for (auto position = static_cast<juce::int64> (formHeaderBytes); position + chunkHeaderBytes <= fileSize;)
            {
                char header[chunkHeaderBytes] {};

                if (! input.setPosition (position) || input.read (header, chunkHeaderBytes) != chunkHeaderBytes)
                    return std::nullopt;

                const auto statedBytes = static_cast<juce::int64> (bigEndian ? juce::ByteOrder::bigEndianInt (header + 4)
                                                                             : juce::ByteOrder::littleEndianInt (header + 4));
                const auto dataStart = position + chunkHeaderBytes;

                if (std::memcmp (header, chunkId, 4) == 0)
                    return ChunkExtent { dataStart, juce::jmin (statedBytes, fileSize - dataStart) };

                position = dataStart + statedBytes + (statedBytes & 1);
            }

            return std::nullopt;
        }

        std::optional<juce::int64> framesInBytes (std::optional<juce::int64> bytes, const juce::AudioFormatReader& reader)
        {
            const auto bytesPerFrame = static_cast<juce::int64> (reader.bitsPerSample / 8) * reader.numChannels;

            if (! bytes.has_value() || bytesPerFrame <= 0)
                return std::nullopt;

            return juce::jmax<juce::int64> (0, *bytes) / bytesPerFrame;
        }

        std::optional<juce::int64> wavSampleBytes (const juce::File& file)
        {
            juce::FileInputStream input (file);
            const auto chunk = input.openedOk() ? findChunk (input, "data", false) : std::nullopt;
            return chunk.has_value() ? std::optional<juce::int64> (chunk->presentBytes) : std::nullopt;
        }

        /** AIFF's sound-data chunk starts with an offset and a block size; the samples start the offset past them. */
        std::optional<juce::int64> aiffSampleBytes (const juce::File& file)
        {
            juce::FileInputStream input (file);
            const auto chunk = input.openedOk() ? findChunk (input, "SSND", true) : std::nullopt;
            char soundHeader[aiffSoundHeaderBytes] {};

            if (! chunk.has_value() || ! input.setPosition (chunk->dataStart)
                || input.read (soundHeader, aiffSoundHeaderBytes) != aiffSoundHeaderBytes)
                return std::nullopt;

            return chunk->presentBytes - aiffSoundHeaderBytes - static_cast<juce::int64> (juce::ByteOrder::bigEndianInt (soundHeader));
        }

        FLAC__StreamDecoderWriteStatus countFlacFrames (const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const*, void* count)
        {
            *static_cast<juce::int64*> (count) += frame->header.blocksize;
            return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
        }

        void ignoreFlacError (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

        /** The samples per channel of every frame that decodes; a frame cut off at the end does not. */
        std::optional<juce::int64> decodedFlacFrames (const juce::File& file)
        {
            auto* decoder = FLAC__stream_decoder_new();

            if (decoder == nullptr)
                return std::nullopt;

            juce::int64 count = 0;
            std::optional<juce::int64> frames;

            if (FLAC__stream_decoder_init_file (decoder, file.getFullPathName().toRawUTF8(), countFlacFrames, nullptr, ignoreFlacError, &count)
                == FLAC__STREAM_DECODER_INIT_STATUS_OK)
            {
                FLAC__stream_decoder_process_until_end_of_stream (decoder);
                frames = count;
            }

            FLAC__stream_decoder_delete (decoder);
            return frames;
        }
    }

    std::optional<juce::int64> heldFrames (const juce::File& file, const juce::AudioFormatReader& reader)
    {
        const auto format = reader.getFormatName();

        if (format == "WAV file")
            return framesInBytes (wavSampleBytes (file), reader);

        if (format == "AIFF file")
            return framesInBytes (aiffSampleBytes (file), reader);

        if (format == "FLAC file")
            return decodedFlacFrames (file);

        return std::nullopt;
    }
}
