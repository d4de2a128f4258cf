#pragma once

#include <csignal>
#include <functional>

#include <sys/resource.h>

#include "support/ChildProcesses.h"

namespace vrex::test
{
    /**
        Runs body on the calling thread while no file of this process can grow (a file-size limit
        of 0 bytes, which binds root too): every write of new content fails, while renames and
        deletions still work. Returns body's result as an exit status, so a test reads it as it
        would a child's. It runs in this process, not a forked child: a fork of a process whose
        other threads hold the sanitizer's allocator lock leaves the child waiting on that lock
        for ever. The limit is the whole process's, so the other threads' writes fail meanwhile too.
    */
    inline ProcessStatus runWhereNoFileCanGrow (const std::function<int()>& body)
    {
        rlimit before {};
        ::getrlimit (RLIMIT_FSIZE, &before);
        const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        const rlimit noGrowth { 0, before.rlim_max };
        ::setrlimit (RLIMIT_FSIZE, &noGrowth);

        const auto result = body();

        ::setrlimit (RLIMIT_FSIZE, &before);
        std::signal (SIGXFSZ, previousHandler);
        return ProcessStatus::exited (result);
    }
}
