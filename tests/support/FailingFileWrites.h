#pragma once

#include <csignal>
#include <functional>

#include <sys/resource.h>

#include "support/LogFixtures.h"

namespace vrex::test
{
    /**
        Runs body in a forked child in which no file can grow (a file-size limit of 0 bytes, which
        binds root too): every write of new content fails, while renames and deletions still work.
        Returns body's result, or -1 when the child did not end normally.
    */
    inline int runWhereNoFileCanGrow (const std::function<int()>& body)
    {
        const auto child = startChildProcess ([&body]
        {
            std::signal (SIGXFSZ, SIG_IGN);
            const rlimit noGrowth { 0, 0 };
            setrlimit (RLIMIT_FSIZE, &noGrowth);
            return body();
        });

        const auto status = waitForChildProcess (child);
        return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    }
}
