// A suite with a test that passes and one that is skipped with a reason: the runner must report
// the entry as skipped and name the skipped test with its reason (see
// tests/harness/CheckSkippedTestReport.cmake).

#include <gtest/gtest.h>

TEST (SkipsWithAReason, Runs)
{
    SUCCEED();
}

TEST (SkipsWithAReason, IsSkipped)
{
    GTEST_SKIP() << "kept to show a skipped test";
}
