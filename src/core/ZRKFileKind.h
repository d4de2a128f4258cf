#pragma once

#include <sys/types.h>

/**
    What stands at a path, in the words every message of the product and its tools uses for it:
    "a folder", "a symbolic link", "a device", "a pipe (FIFO)", "a socket", "a regular file".
    One wording, so a refusal to read and a refusal to write name a thing alike.
*/
namespace ZRKFileKind
{
    /** The kind of entry a mode (st_mode of stat or lstat) describes, with its article. */
    const char* describe (mode_t mode) noexcept;
}
