/*
 * Stores and reads raw float samples, translating between sample counts and byte counts. Saving
 * goes through the durable write routines, whereas loading and counting share a helper that opens
 * the file, runs a callback and closes it. Arguments are checked before any file is touched, and
 * one failure value passes unchanged through every layer.
 */
#include "dsp_collection/buffers/RawSampleFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "dsp_collection/buffers/DurableFileWrites.h"

namespace DspCollection
{
    namespace
    {
        constexpr int failure = -1;
        constexpr int bytesPerSample = 4;
        constexpr long largestByteOffset = std::numeric_limits<std::int32_t>::max();

        static_assert (sizeof (float) == bytesPerSample, "samples are 32-bit floats");

        bool _isUsable (const char* path)
        {
            return path != nullptr && path[0] != '\0';
        }

        /** Opens, hands the file to use and closes it again; failure when it does not open. */
        template <typename Use>
        int _withFile (const char* path, const char* mode, Use&& use)
        {
            std::FILE* file = std::fopen (path, mode);

            if (file == nullptr)
                return failure;

            const int result = use (file);
            // The callback's result counts only if closing succeeds too; a failure from the
            // callback still reaches this close.
            return std::fclose (file) == 0 ? result : failure;
        }
    }

    int saveSamples (const float* samples, int count, const char* path, bool append)
    {
        count = std::max (count, 0);

        // Null samples are accepted for a zero count, which without append leaves an empty file.
        if (! _isUsable (path) || (samples == nullptr && count > 0))
            return failure;

        const size_t bytes = static_cast<size_t> (count) * bytesPerSample;

        if (! append)
            return replaceFileContents (path, samples, bytes) ? count : failure;

        // Only whole samples count; an append cut short shows in the count.
        const long long appended = appendToFile (path, samples, bytes);
        // If 10 bytes were appended, the integer division reports 2 samples.
        return appended < 0 ? failure : static_cast<int> (appended / bytesPerSample);
    }

    int loadSamples (float* destination, int count, const char* path, int offset)
    {
        count = std::max (count, 0);

        if (! _isUsable (path) || (destination == nullptr && count > 0))
            return failure;

        // The largest offset accepted is 2147483647 / 4 = 536870911, whose byte position
        // 2147483644 still fits a 32-bit long. Checking first keeps the multiplication below from
        // overflowing.
        if (offset < 0 || offset > largestByteOffset / bytesPerSample)
            return failure;

        return _withFile (path, "rb", [destination, count, offset] (std::FILE* file)
        {
            if (std::fseek (file, static_cast<long> (offset) * bytesPerSample, SEEK_SET) != 0)
                return failure;

            // A zero count skips fread, so a null destination is never passed to it, but the file
            // must still open. Seeking past the end is no error; fread then simply returns 0.
            return count == 0 ? 0 : static_cast<int> (std::fread (destination, bytesPerSample, static_cast<size_t> (count), file));
        });
    }

    int countSamples (const char* path)
    {
        if (! _isUsable (path))
            return failure;

        return _withFile (path, "rb", [] (std::FILE* file)
        {
            if (std::fseek (file, 0, SEEK_END) != 0)
                return failure;

            const long bytes = std::ftell (file);

            // A negative position is ftell's error value. The upper limit also guarantees that the
            // count fits an int.
            if (bytes < 0 || bytes > largestByteOffset)
                return failure;

            return static_cast<int> (bytes / bytesPerSample);
        });
    }
}
