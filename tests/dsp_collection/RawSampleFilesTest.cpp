#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dsp_collection/buffers/RawSampleFiles.h"
#include "dsp_collection/buffers/SampleArrays.h"

namespace
{
    using namespace DspCollection;
    namespace fs = std::filesystem;

    class RawSampleFilesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            folder = fs::temp_directory_path() / ("vrex_raw_samples_" + std::to_string (::testing::UnitTest::GetInstance()->random_seed())
                                                   + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
            fs::remove_all (folder);
            fs::create_directories (folder);
            path = (folder / "samples.raw").string();
        }

        void TearDown() override { fs::remove_all (folder); }

        fs::path folder;
        std::string path;
    };

    TEST_F (RawSampleFilesTest, SamplesRoundTripAtFourBytesEach)
    {
        const std::vector<float> samples { 1.5f, -2.25f, 3e-20f };
        EXPECT_EQ (saveSamples (samples.data(), 3, path.c_str(), false), 3);
        EXPECT_EQ (fs::file_size (path), 12u);
        EXPECT_EQ (countSamples (path.c_str()), 3);

        std::vector<float> loaded (5, 0.0f);
        EXPECT_EQ (loadSamples (loaded.data(), 3, path.c_str(), 0), 3);
        EXPECT_EQ (std::vector<float> (loaded.begin(), loaded.begin() + 3), samples);

        loaded.assign (5, 0.0f);
        EXPECT_EQ (loadSamples (loaded.data(), 5, path.c_str(), 1), 2);
        EXPECT_EQ (loaded, (std::vector<float> { -2.25f, 3e-20f, 0, 0, 0 }));
        EXPECT_EQ (loadSamples (loaded.data(), 5, path.c_str(), 3), 0);
        EXPECT_EQ (loadSamples (loaded.data(), 5, path.c_str(), 100), 0);

        const std::vector<float> more { 7, 8 };
        EXPECT_EQ (saveSamples (more.data(), 2, path.c_str(), true), 2);
        EXPECT_EQ (fs::file_size (path), 20u);
        EXPECT_EQ (countSamples (path.c_str()), 5);
        EXPECT_EQ (loadSamples (loaded.data(), 5, path.c_str(), 0), 5);
        EXPECT_EQ (loaded, (std::vector<float> { 1.5f, -2.25f, 3e-20f, 7, 8 }));

        // Saving without append replaces the file, and leaves no temporary beside it.
        EXPECT_EQ (saveSamples (more.data(), 1, path.c_str(), false), 1);
        EXPECT_EQ (countSamples (path.c_str()), 1);
        EXPECT_EQ (std::distance (fs::directory_iterator (folder), fs::directory_iterator()), 1);
    }

    TEST_F (RawSampleFilesTest, CountsAndEmptyWrites)
    {
        {
            std::ofstream seven (path, std::ios::binary);
            seven.write ("abcdefg", 7);
        }

        EXPECT_EQ (countSamples (path.c_str()), 1);

        const std::vector<float> samples { 1, 2 };
        EXPECT_EQ (saveSamples (samples.data(), 0, path.c_str(), false), 0);
        EXPECT_EQ (fs::file_size (path), 0u);
        EXPECT_EQ (saveSamples (samples.data(), -4, path.c_str(), true), 0);
        EXPECT_EQ (saveSamples (nullptr, 0, (folder / "new.raw").string().c_str(), true), 0);
        EXPECT_TRUE (fs::exists (folder / "new.raw"));
        EXPECT_EQ (countSamples ((folder / "new.raw").string().c_str()), 0);

        std::vector<float> loaded (2, 5.0f);
        EXPECT_EQ (loadSamples (loaded.data(), -1, path.c_str(), 0), 0);
    }

    TEST_F (RawSampleFilesTest, FailuresAreReportedAsMinusOne)
    {
        const std::vector<float> samples { 1, 2 };
        std::vector<float> loaded (2, 5.0f);
        const std::string missing = (folder / "missing.raw").string();
        const std::string unreachable = (folder / "no" / "such" / "folder.raw").string();

        EXPECT_EQ (saveSamples (samples.data(), 2, "", false), -1);
        EXPECT_EQ (saveSamples (samples.data(), 2, nullptr, true), -1);
        EXPECT_EQ (saveSamples (samples.data(), 2, unreachable.c_str(), false), -1);
        EXPECT_EQ (saveSamples (samples.data(), 2, unreachable.c_str(), true), -1);
        EXPECT_EQ (saveSamples (nullptr, 2, path.c_str(), false), -1);
        EXPECT_EQ (loadSamples (loaded.data(), 2, "", 0), -1);
        EXPECT_EQ (loadSamples (loaded.data(), 2, missing.c_str(), 0), -1);
        EXPECT_EQ (countSamples (""), -1);
        EXPECT_EQ (countSamples (nullptr), -1);
        EXPECT_EQ (countSamples (missing.c_str()), -1);

        ASSERT_EQ (saveSamples (samples.data(), 2, path.c_str(), false), 2);
        EXPECT_EQ (loadSamples (nullptr, 2, path.c_str(), 0), -1);
        EXPECT_EQ (loadSamples (loaded.data(), 2, path.c_str(), -1), -1);
        // 4 offset must fit a 32-bit byte position: 2^29 is the first offset that does not.
        EXPECT_EQ (loadSamples (loaded.data(), 2, path.c_str(), 1 << 29), -1);
        EXPECT_EQ (loadSamples (loaded.data(), 2, path.c_str(), 2147483647), -1);
        EXPECT_EQ (loadSamples (loaded.data(), 2, path.c_str(), (1 << 29) - 1), 0);
        EXPECT_EQ (loaded, std::vector<float> (2, 5.0f));
    }

    TEST (SampleArraysTest, AllocationsAreOwnedAndReleasedOnce)
    {
        float* floats = allocFloats (1000);
        double* doubles = allocDoubles (1000);
        ASSERT_NE (floats, nullptr);
        ASSERT_NE (doubles, nullptr);
        floats[999] = 1.0f;
        doubles[999] = 2.0;

        freeArray (floats);
        freeArray (doubles);
        EXPECT_EQ (floats, nullptr);
        EXPECT_EQ (doubles, nullptr);
        freeArray (floats);   // a second release of the same pointer does nothing
        freeArray (doubles);

        EXPECT_EQ (allocFloats (-1), nullptr);
        EXPECT_EQ (allocDoubles (-2147483647 - 1), nullptr);
    }
}
