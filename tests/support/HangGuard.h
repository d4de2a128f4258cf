#pragma once

#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace vrex::test
{
    /**
        Ends the test process with a failure, naming what it guards, when the scope it guards has
        not ended within a generous time: a call that waits for a thread the caller itself holds up
        never returns, and the test would otherwise hang until the runner's time limit. The limit is
        a guard against a hang, never a figure of speed.
    */
    class HangGuard
    {
    public:
        static constexpr int defaultLimitSeconds = 120;

        explicit HangGuard (std::string whatIsGuarded, int limitSeconds = defaultLimitSeconds)
            : what (std::move (whatIsGuarded)),
              watcher ([this, limitSeconds]
              {
                  std::unique_lock<std::mutex> lock (mutex);

                  if (! ended.wait_for (lock, std::chrono::seconds (limitSeconds), [this] { return done; }))
                  {
                      std::cerr << "FAILED: " << what << " did not return within " << limitSeconds
                                << " s: it waits for a thread that the caller holds up" << std::endl;
                      std::_Exit (EXIT_FAILURE);
                  }
              })
        {
        }

        ~HangGuard()
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                done = true;
            }

            ended.notify_all();
            watcher.join();
        }

        HangGuard (const HangGuard&) = delete;
        HangGuard& operator= (const HangGuard&) = delete;

    private:
        const std::string what;
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        std::thread watcher;
    };
}
