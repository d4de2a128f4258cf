#include "dsp_collection/buffers/RawSampleFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace DspCollection
{
    namespace
    {
        constexpr int failure = -1;
        constexpr int bytesPerSample = 4;
        constexpr long largestByteOffset = std::numeric_limits<std::int32_t>::max();
        constexpr const char* temporarySuffix = ".tmp";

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
            return std::fclose (file) == 0 ? result : failure;
        }

        int _writeAll (const float* samples, int count, const char* path, const char* mode)
        {
            return _withFile (path, mode, [samples, count] (std::FILE* file)
            {
                return count == 0 ? 0 : static_cast<int> (std::fwrite (samples, bytesPerSample, static_cast<size_t> (count), file));
            });
        }
    }

    int saveSamples (const float* samples, int count, const char* path, bool append)
    {
        count = std::max (count, 0);

        if (! _isUsable (path) || (samples == nullptr && count > 0))
            return failure;

        if (append)
            return _writeAll (samples, count, path, "a+b");

        const std::string temporary = std::string (path) + temporarySuffix;
        const int written = _writeAll (samples, count, temporary.c_str(), "wb");

        if (written == failure || std::rename (temporary.c_str(), path) != 0)
        {
            std::remove (temporary.c_str());
            return failure;
        }

        return written;
    }

    int loadSamples (float* destination, int count, const char* path, int offset)
    {
        count = std::max (count, 0);

        if (! _isUsable (path) || (destination == nullptr && count > 0))
            return failure;

        if (offset < 0 || offset > largestByteOffset / bytesPerSample)
            return failure;

        return _withFile (path, "rb", [destination, count, offset] (std::FILE* file)
        {
            if (std::fseek (file, static_cast<long> (offset) * bytesPerSample, SEEK_SET) != 0)
                return failure;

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

            if (bytes < 0 || bytes > largestByteOffset)
                return failure;

            return static_cast<int> (bytes / bytesPerSample);
        });
    }
}
