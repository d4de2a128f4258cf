/*
 * Maps the file type bits of a mode to a fixed phrase. A symbolic link is recognised only in a
 * mode from lstat, since stat follows links.
 */
#include "core/ZRKFileKind.h"

#include <sys/stat.h>

const char* ZRKFileKind::describe (mode_t mode) noexcept
{
    return S_ISREG (mode)                   ? "a regular file"
         : S_ISDIR (mode)                   ? "a folder"
         : S_ISLNK (mode)                   ? "a symbolic link"
         : S_ISCHR (mode) || S_ISBLK (mode) ? "a device"
         : S_ISFIFO (mode)                  ? "a pipe (FIFO)"
         : S_ISSOCK (mode)                  ? "a socket"
                                            : "something other than a file";
}
