#pragma once

#include <gtest/gtest.h>

#include "core/ZRKAudioThread.h"

namespace vrex::test
{
    /** Fails the run when work that must never run on the audio thread ran there during a test (debug builds check it). */
    class NoAudioThreadBreaches : public ::testing::EmptyTestEventListener
    {
    public:
        void OnTestStart (const ::testing::TestInfo&) override { breachesBefore = ZRKAudioThread::getNumBreaches(); }

        void OnTestEnd (const ::testing::TestInfo& test) override
        {
            const auto breaches = ZRKAudioThread::getNumBreaches() - breachesBefore;

            if (breaches != 0)
                ADD_FAILURE() << test.test_suite_name() << "." << test.name() << ": " << breaches
                              << " call(s) that must not run on the audio thread ran there";
        }

    private:
        int breachesBefore = 0;
    };
}
