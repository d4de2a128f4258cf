#pragma once

#include <cstddef>

/**
    Writes of whole byte blocks that count only once the data has reached the disk: every write,
    sync and close is checked. Paths are narrow strings (a null or empty one is refused);
    symbolic links are written through.
*/
namespace DspCollection
{
    /**
        Puts size bytes in place of the file at path. They go to a new, uniquely named temporary
        beside the file that path finally names (following symbolic links, which stay links),
        with that file's permission bits (a new file gets the process's default), and the
        temporary replaces the file only after its writes, sync and close all succeeded. Returns
        false, leaving the old file as it was and no temporary, on any failure, and for an
        existing target that is not a regular file (a device or a folder is never replaced).
    */
    bool replaceFileContents (const char* path, const void* bytes, std::size_t size);

    /**
        Appends size bytes to the file at path, created when missing, and syncs and closes it.
        Returns the number of bytes that reached the file (fewer than size when a write failed),
        or -1 when it did not open or its sync or close failed.
    */
    long long appendToFile (const char* path, const void* bytes, std::size_t size);
}
