#pragma once

#include <csignal>
#include <functional>

#include <sys/resource.h>

#include "support/ChildProcesses.h"

namespace vrex::test
{
    /**
        Runs body in a forked child in which no file can grow (a file-size limit of 0 bytes, which
        binds root too): every write of new content fails, while renames and deletions still work.
        Returns how the child ended: with body's result as its exit status, unless it crashed or hung.
    */
    inline ProcessStatus runWhereNoFileCanGrow (const std::function<int()>& body)
    {
        const auto child = startChildProcess ([&body]
        {
            std::signal (SIGXFSZ, SIG_IGN);
            const rlimit noGrowth { 0, 0 };
            setrlimit (RLIMIT_FSIZE, &noGrowth);
            return body();
        });

        return waitForChildProcess (child);
    }
}
