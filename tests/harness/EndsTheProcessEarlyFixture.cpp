// A suite whose second test ends the process with status 0, as a stray exit in the code under test
// would. Its ctest entry expects the runner to fail it (see cmake/Tests.cmake): the suite's status
// of 0 must not stand for the tests it never finished.

#include <cstdlib>

#include <gtest/gtest.h>

TEST (EndsTheProcessEarly, PassesFirst)
{
    SUCCEED();
}

TEST (EndsTheProcessEarly, ExitsWithStatusZero)
{
    std::exit (0);
}

TEST (EndsTheProcessEarly, IsNeverReached)
{
    SUCCEED();
}
