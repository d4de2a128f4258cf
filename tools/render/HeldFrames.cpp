/*
 * Works out how much audio is present by walking the chunks of WAV and AIFF files, or by running a
 * FLAC stream through libFLAC. The reader's format name picks the route, and byte counts become
 * frames through the reader's bit depth and channel count. Each route moves the stream it shares
 * with the reader, so the entry point saves the position first and restores it last. An empty
 * result means that no count could be made, which differs from a count of zero.
 */
#include "HeldFrames.h"

#include <cstring>
#include <limits>

#include <FLAC/stream_decoder.h>

namespace vrex::render
{
    namespace
    {
        constexpr int chunkHeaderBytes = 8;
        // Four bytes each of form id, size and form type come before the first chunk.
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
        std::optional<ChunkExtent> findChunk (juce::InputStream& input, const char* chunkId, bool bigEndian)
        {
            const auto fileSize = input.getTotalLength();

            // Runs only while a whole chunk header still fits, so a few stray bytes at the end
            // stop the search instead of being read as a chunk.
            for (auto position = static_cast<juce::int64> (formHeaderBytes); position + chunkHeaderBytes <= fileSize;)
            {
                char header[chunkHeaderBytes] {};

                if (! input.setPosition (position) || input.read (header, chunkHeaderBytes) != chunkHeaderBytes)
                    return std::nullopt;

                // The size is an unsigned 32-bit field; widening it to 64 bits keeps the sums
                // below from wrapping and the position moving forward.
                const auto statedBytes = static_cast<juce::int64> (bigEndian ? juce::ByteOrder::bigEndianInt (header + 4)
                                                                             : juce::ByteOrder::littleEndianInt (header + 4));
                const auto dataStart = position + chunkHeaderBytes;

                // A chunk stating 1000 bytes with only 400 left in the file comes back as 400.
                if (std::memcmp (header, chunkId, 4) == 0)
                    return ChunkExtent { dataStart, juce::jmin (statedBytes, fileSize - dataStart) };

                // An odd size is followed by one pad byte: a chunk at 12 stating 5 bytes has its
                // data at 20, and the next chunk starts at 26, not 25.
                position = dataStart + statedBytes + (statedBytes & 1);
            }

            return std::nullopt;
        }

        std::optional<juce::int64> framesInBytes (std::optional<juce::int64> bytes, const juce::AudioFormatReader& reader)
        {
            // For 24-bit stereo this is 3 * 2 = 6 bytes. Depths under 8 bits give 0, which is
            // turned away below before it can divide.
            const auto bytesPerFrame = static_cast<juce::int64> (reader.bitsPerSample / 8) * reader.numChannels;

            if (! bytes.has_value() || bytesPerFrame <= 0)
                return std::nullopt;

            // The count can be negative when an AIFF chunk is cut short inside its own header or
            // offset, so it is raised to 0. The division drops a partial last frame: 100 bytes at
            // 6 a frame are 16 frames.
            return juce::jmax<juce::int64> (0, *bytes) / bytesPerFrame;
        }

        std::optional<juce::int64> wavSampleBytes (juce::InputStream& input)
        {
            const auto chunk = findChunk (input, "data", false);
            return chunk.has_value() ? std::optional<juce::int64> (chunk->presentBytes) : std::nullopt;
        }

        /** AIFF's sound-data chunk starts with an offset and a block size; the samples start the offset past them. */
        std::optional<juce::int64> aiffSampleBytes (juce::InputStream& input)
        {
            const auto chunk = findChunk (input, "SSND", true);
            char soundHeader[aiffSoundHeaderBytes] {};

            if (! chunk.has_value() || ! input.setPosition (chunk->dataStart)
                || input.read (soundHeader, aiffSoundHeaderBytes) != aiffSoundHeaderBytes)
                return std::nullopt;

            // The chunk's size includes this header and the offset, so both come off: 1208 bytes
            // present with an offset of 0 leave 1200 bytes of samples.
            return chunk->presentBytes - aiffSoundHeaderBytes - static_cast<juce::int64> (juce::ByteOrder::bigEndianInt (soundHeader));
        }

        /** What the frame counter decodes from, and what it counted. */
        struct FlacCount
        {
            juce::InputStream& input;
            juce::int64 frames = 0;
        };

        // Feeds the decoder from the stream in the FlacCount passed as client data. The request is
        // capped because the stream's read takes an int. A read that returns nothing or fails ends
        // the stream, so decoding stops and the count so far stands.
        FLAC__StreamDecoderReadStatus readFlacBytes (const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* count)
        {
            const auto wanted = static_cast<int> (juce::jmin<size_t> (*bytes, static_cast<size_t> (std::numeric_limits<int>::max())));
            const auto got = static_cast<FlacCount*> (count)->input.read (buffer, wanted);
            *bytes = static_cast<size_t> (juce::jmax (0, got));
            return got > 0 ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
        }

        FLAC__StreamDecoderWriteStatus countFlacFrames (const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const*, void* count)
        {
            // The block size is already per channel, so it is not multiplied or divided by the
            // channel count. The decoded samples themselves are not used.
            static_cast<FlacCount*> (count)->frames += frame->header.blocksize;
            return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
        }

        // libFLAC refuses to start without an error callback. Doing nothing here lets decoding
        // carry on past an error it reports.
        void ignoreFlacError (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

        /** The samples per channel of every frame that decodes from the stream's start; a frame cut off at the end does not. */
        std::optional<juce::int64> decodedFlacFrames (juce::InputStream& input)
        {
            // The reader has already moved the stream, and the decoder needs the stream's opening
            // marker and metadata.
            if (! input.setPosition (0))
                return std::nullopt;

            auto* decoder = FLAC__stream_decoder_new();

            if (decoder == nullptr)
                return std::nullopt;

            FlacCount count { input };
            std::optional<juce::int64> frames;

            // The optional callbacks, such as seek, tell and length, are left null because
            // decoding only runs forward. The address of count goes in as client data, so count
            // must outlive the decoder.
            if (FLAC__stream_decoder_init_stream (decoder, readFlacBytes, nullptr, nullptr, nullptr, nullptr, countFlacFrames,
                                                  nullptr, ignoreFlacError, &count)
                == FLAC__STREAM_DECODER_INIT_STATUS_OK)
            {
                // The return value is not looked at: if decoding stops early, the frames counted
                // up to there are still the answer.
                FLAC__stream_decoder_process_until_end_of_stream (decoder);
                frames = count.frames;
            }

            FLAC__stream_decoder_delete (decoder);
            return frames;
        }

        std::optional<juce::int64> countHeldFrames (juce::InputStream& input, const juce::AudioFormatReader& reader)
        {
            const auto format = reader.getFormatName();

            // These are the names JUCE's own formats give their readers; a name that matches none
            // of them yields no count.
            if (format == "WAV file")
                return framesInBytes (wavSampleBytes (input), reader);

            if (format == "AIFF file")
                return framesInBytes (aiffSampleBytes (input), reader);

            if (format == "FLAC file")
                return decodedFlacFrames (input);

            return std::nullopt;
        }
    }

    std::optional<juce::int64> heldFrames (const juce::AudioFormatReader& reader)
    {
        // Without a stream there is nothing to count from.
        if (reader.input == nullptr)
            return std::nullopt;

        auto& input = *reader.input;
        const auto readersPosition = input.getPosition();
        const auto held = countHeldFrames (input, reader);

        // The reader goes on from where it left its stream (a FLAC decoder keeps its place there).
        if (! input.setPosition (readersPosition))
            return std::nullopt;

        return held;
    }
}
