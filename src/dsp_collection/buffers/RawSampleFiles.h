#pragma once

/**
    Headerless files of 32-bit float samples in the machine's byte order: element k starts at
    byte 4k, and a trailing 1 to 3 bytes are ignored. Paths are narrow strings handed to the C
    library unchanged. Each routine reports failure as -1 and leaves no file open; byte positions
    are 32-bit, so a file is read only within its first 2^31 - 1 bytes.
*/
namespace DspCollection
{
    /**
        Writes max (count, 0) samples to path and returns how many were written, or -1 (empty or
        null path, null samples for a positive count, or a write, sync or close that failed).
        append adds them after the file's end, creating it when missing, and a short append shows
        in the count. Otherwise the samples replace the file only once all of them are stored: they
        are written to a uniquely named temporary beside it (beside a symbolic link's target,
        through the link) that takes the file's permissions, and on failure the old file stays as
        it was; a path naming a folder, a pipe or a device is refused rather than replaced.
    */
    int saveSamples (const float* samples, int count, const char* path, bool append);

    /**
        Reads up to max (count, 0) samples from element offset of the file into destination and
        returns how many were read (fewer at the file's end, 0 from beyond it), or -1 (empty or
        null path, null destination for a positive count, file not opened, or an offset that is
        negative or whose byte position, 4 offset, does not fit 32 bits).
    */
    int loadSamples (float* destination, int count, const char* path, int offset);

    /** Number of whole samples in the file, or -1 (empty or null path, file not opened, size
        unreadable or beyond 2^31 - 1 bytes). */
    int countSamples (const char* path);
}
