// A disabled test in a suite that runs, and a disabled suite: the test listing must name both, with
// their reasons, or stop the build (see tests/harness/CheckDisabledTestListing.cmake). Neither is
// meant to run; each fails if it does.

#include <gtest/gtest.h>

TEST (PartlyDisabled, Runs)
{
    SUCCEED();
}

TEST (PartlyDisabled, DISABLED_IsKept)
{
    FAIL() << "a disabled test ran";
}

TEST (DISABLED_WhollyDisabled, IsKept)
{
    FAIL() << "a test of a disabled suite ran";
}

TEST (DISABLED_WhollyDisabled, IsKeptToo)
{
    FAIL() << "a test of a disabled suite ran";
}
