/*
 * Tests saving, loading and counting headerless float files on the real file system, together with
 * a few allocation helpers. Counts and offsets are in samples of four bytes, and the file
 * functions return the number of samples handled or -1 on failure. Each file test works in its own
 * temporary folder, so a listing of that folder can prove that a save left nothing extra behind.
 * Later tests cover what replacing a file must preserve: links, permissions, neighbouring files
 * and whole contents under concurrent saves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "dsp_collection/buffers/RawSampleFiles.h"
#include "dsp_collection/buffers/SampleArrays.h"

namespace
{
    using namespace DspCollection;
    namespace fs = std::filesystem;

    // Gives each test an empty folder and a default file path in it, which does not exist until
    // the test saves to it.
    class RawSampleFilesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The test name keeps tests of one run apart. Two processes running the same test with
            // the same seed would share the folder, and each would delete the other's files.
            folder = fs::temp_directory_path() / ("vrex_raw_samples_" + std::to_string (::testing::UnitTest::GetInstance()->random_seed())
                                                   + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
            // Clears what an aborted earlier run may have left, since the listings assume an empty
            // folder.
            fs::remove_all (folder);
            fs::create_directories (folder);
            path = (folder / "samples.raw").string();
        }

        // remove_all deletes symbolic links themselves and does not follow them, so the links made
        // by the tests are no danger to their targets.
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

        // Offset 1 leaves two of the three samples. The short count is returned, and the rest of
        // the array keeps its zeros.
        loaded.assign (5, 0.0f);
        EXPECT_EQ (loadSamples (loaded.data(), 5, path.c_str(), 1), 2);
        EXPECT_EQ (loaded, (std::vector<float> { -2.25f, 3e-20f, 0, 0, 0 }));
        // An offset at or beyond the end of the file reads nothing and is not a failure.
        EXPECT_EQ (loadSamples (loaded.data(), 5, path.c_str(), 3), 0);
        EXPECT_EQ (loadSamples (loaded.data(), 5, path.c_str(), 100), 0);

        // Appending takes the file from 3 to 5 samples, 20 bytes, with the old ones in front.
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
            // The inner block closes the stream, so all seven bytes are in the file before it is
            // counted.
            std::ofstream seven (path, std::ios::binary);
            seven.write ("abcdefg", 7);
        }

        // Seven bytes hold one whole sample; the three left over are not counted.
        EXPECT_EQ (countSamples (path.c_str()), 1);

        const std::vector<float> samples { 1, 2 };
        // Saving no samples without append still replaces the file, leaving it empty.
        EXPECT_EQ (saveSamples (samples.data(), 0, path.c_str(), false), 0);
        EXPECT_EQ (fs::file_size (path), 0u);
        EXPECT_EQ (saveSamples (samples.data(), -4, path.c_str(), true), 0);
        // With a count of 0 the sample pointer may be null, and the file is created all the same.
        EXPECT_EQ (saveSamples (nullptr, 0, (folder / "new.raw").string().c_str(), true), 0);
        EXPECT_TRUE (fs::exists (folder / "new.raw"));
        EXPECT_EQ (countSamples ((folder / "new.raw").string().c_str()), 0);

        std::vector<float> loaded (2, 5.0f);
        EXPECT_EQ (loadSamples (loaded.data(), -1, path.c_str(), 0), 0);
    }

    TEST_F (RawSampleFilesTest, FailuresAreReportedAsMinusOne)
    {
        const std::vector<float> samples { 1, 2 };
        // The value 5 marks the array as untouched; the last check of this test relies on it.
        std::vector<float> loaded (2, 5.0f);
        const std::string missing = (folder / "missing.raw").string();
        const std::string unreachable = (folder / "no" / "such" / "folder.raw").string();

        EXPECT_EQ (saveSamples (samples.data(), 2, "", false), -1);
        EXPECT_EQ (saveSamples (samples.data(), 2, nullptr, true), -1);
        // Missing parent folders are not created, whether replacing or appending.
        EXPECT_EQ (saveSamples (samples.data(), 2, unreachable.c_str(), false), -1);
        EXPECT_EQ (saveSamples (samples.data(), 2, unreachable.c_str(), true), -1);
        // A null pointer is a failure as soon as there are samples to write, unlike the save of
        // zero samples.
        EXPECT_EQ (saveSamples (nullptr, 2, path.c_str(), false), -1);
        EXPECT_EQ (loadSamples (loaded.data(), 2, "", 0), -1);
        EXPECT_EQ (loadSamples (loaded.data(), 2, missing.c_str(), 0), -1);
        EXPECT_EQ (countSamples (""), -1);
        EXPECT_EQ (countSamples (nullptr), -1);
        EXPECT_EQ (countSamples (missing.c_str()), -1);

        // The file has to exist from here on, so that the following failures come from the
        // arguments and not from a missing file.
        ASSERT_EQ (saveSamples (samples.data(), 2, path.c_str(), false), 2);
        EXPECT_EQ (loadSamples (nullptr, 2, path.c_str(), 0), -1);
        EXPECT_EQ (loadSamples (loaded.data(), 2, path.c_str(), -1), -1);
        // 4 offset must fit a 32-bit byte position: 2^29 is the first offset that does not.
        EXPECT_EQ (loadSamples (loaded.data(), 2, path.c_str(), 1 << 29), -1);
        EXPECT_EQ (loadSamples (loaded.data(), 2, path.c_str(), 2147483647), -1);
        // The byte position 4 * (2^29 - 1) = 2147483644 still fits. It lies beyond the end of the
        // file, so the result is 0 and not -1.
        EXPECT_EQ (loadSamples (loaded.data(), 2, path.c_str(), (1 << 29) - 1), 0);
        EXPECT_EQ (loaded, std::vector<float> (2, 5.0f));
    }

    // Loads a whole file and checks that the load returned the count. The clamp to 0 matters when
    // countSamples returns -1, because converting that to size_t would ask for a huge vector.
    std::vector<float> rawSamplesLoaded (const fs::path& file)
    {
        std::vector<float> loaded (static_cast<size_t> (std::max (countSamples (file.string().c_str()), 0)));
        EXPECT_EQ (loadSamples (loaded.data(), int (loaded.size()), file.string().c_str(), 0), int (loaded.size()));
        return loaded;
    }

    std::vector<std::string> rawSamplesFolderEntries (const fs::path& folder)
    {
        std::vector<std::string> names;

        for (const auto& entry : fs::directory_iterator (folder))
            names.push_back (entry.path().filename().string());

        // directory_iterator returns entries in no set order, so the names are sorted before lists
        // are compared.
        std::sort (names.begin(), names.end());
        return names;
    }

    TEST_F (RawSampleFilesTest, ReplacingWritesThroughLinksAndKeepsTheTargetsPermissions)
    {
        const fs::path target = folder / "target.raw";
        const std::vector<float> old { 1, 2, 3 }, replacement { 4, 5 }, more { 6 };
        ASSERT_EQ (saveSamples (old.data(), 3, target.string().c_str(), false), 3);
        // Owner read and write plus group read differs from the usual default of a new file, so a
        // replacement that did not carry over the permissions would be noticed.
        const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
        fs::permissions (target, mode);

        // A relative link, and an absolute link to that link.
        fs::create_symlink ("target.raw", folder / "link.raw");
        fs::create_symlink (folder / "link.raw", folder / "chain.raw");

        // The second pass starts with the three samples left by the first, so its replacement also
        // has to shorten the file.
        for (const char* name : { "link.raw", "chain.raw" })
        {
            SCOPED_TRACE (name);
            const fs::path link = folder / name;
            ASSERT_EQ (saveSamples (replacement.data(), 2, link.string().c_str(), false), 2);
            // Renaming a new file over the link's own name would turn the link into a regular file
            // and leave the target old.
            EXPECT_TRUE (fs::is_symlink (link));
            EXPECT_EQ (rawSamplesLoaded (target), replacement);
            EXPECT_EQ (fs::status (target).permissions(), mode);

            // Appending must follow the link as well, and adds to the two samples just written.
            ASSERT_EQ (saveSamples (more.data(), 1, link.string().c_str(), true), 1);
            EXPECT_TRUE (fs::is_symlink (link));
            EXPECT_EQ (rawSamplesLoaded (target), (std::vector<float> { 4, 5, 6 }));
        }

        // The link keeps its relative text and has not been rewritten as an absolute path.
        EXPECT_EQ (fs::read_symlink (folder / "link.raw"), fs::path ("target.raw"));

        // A link to a file not there yet creates that file, with a new file's permissions.
        fs::create_symlink ("created.raw", folder / "dangling.raw");
        ASSERT_EQ (saveSamples (old.data(), 3, (folder / "dangling.raw").string().c_str(), false), 3);
        EXPECT_TRUE (fs::is_symlink (folder / "dangling.raw"));
        EXPECT_EQ (rawSamplesLoaded (folder / "created.raw"), old);
        // A file made through a plain stream shows which permissions the current umask gives, so
        // no fixed mode is assumed.
        std::ofstream (folder / "fresh.raw").put ('x');
        EXPECT_EQ (fs::status (folder / "created.raw").permissions(), fs::status (folder / "fresh.raw").permissions());

        // No temporary is left behind.
        EXPECT_EQ (rawSamplesFolderEntries (folder),
                   (std::vector<std::string> { "chain.raw", "created.raw", "dangling.raw", "fresh.raw", "link.raw", "target.raw" }));
    }

    TEST_F (RawSampleFilesTest, FilesNamedLikeATemporaryAndTargetsThatCannotBeReplacedAreLeftAlone)
    {
        const std::vector<float> samples { 1, 2 };
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk when the helper returns.
        const auto writeText = [] (const fs::path& file, const char* text) { std::ofstream (file) << text; };
        const auto readText = [] (const fs::path& file)
        {
            std::ifstream stream (file);
            return std::string (std::istreambuf_iterator<char> (stream), std::istreambuf_iterator<char>());
        };

        // A file with the obvious temporary name may belong to someone else, so a save must
        // neither use nor remove it.
        writeText (path + ".tmp", "unrelated");
        ASSERT_EQ (saveSamples (samples.data(), 2, path.c_str(), false), 2);
        EXPECT_EQ (readText (path + ".tmp"), "unrelated");

        // A folder, a pipe and a link loop in the target's place: refused, with their own
        // ".tmp" neighbours untouched and nothing left behind.
        fs::create_directory (folder / "folder.raw");
        // Opening a pipe for writing normally blocks until a reader appears, so a save that simply
        // opened this target would hang the test.
        ASSERT_EQ (::mkfifo ((folder / "pipe.raw").string().c_str(), 0644), 0);
        // This link points to itself and can never be resolved to a file.
        fs::create_symlink ("loop.raw", folder / "loop.raw");

        for (const char* name : { "folder.raw", "pipe.raw", "loop.raw" })
        {
            SCOPED_TRACE (name);
            const fs::path target = folder / name;
            writeText (target.string() + ".tmp", "unrelated");
            // Taken after the neighbour is written, so any difference later comes from the save
            // alone.
            const auto before = rawSamplesFolderEntries (folder);
            EXPECT_EQ (saveSamples (samples.data(), 2, target.string().c_str(), false), -1);
            EXPECT_EQ (rawSamplesFolderEntries (folder), before);
            EXPECT_EQ (readText (target.string() + ".tmp"), "unrelated");
        }

        EXPECT_TRUE (fs::is_directory (folder / "folder.raw"));
        EXPECT_TRUE (fs::is_fifo (folder / "pipe.raw"));
        // is_symlink looks at the link itself, so it works on a loop that cannot be followed.
        EXPECT_TRUE (fs::is_symlink (folder / "loop.raw"));
        EXPECT_EQ (rawSamplesLoaded (path), samples);
    }

    // Several threads replace one file at once; every save must succeed, and the file must end up
    // as one writer's complete array.
    TEST_F (RawSampleFilesTest, SavesAtTheSameTimeEachReplaceTheFileWhole)
    {
        constexpr int rawSamplesWriters = 4, rawSamplesSavesEach = 25, rawSamplesLength = 512;
        std::vector<std::thread> writers;
        // Each thread counts in its own element, so no lock is needed, and the counts are read
        // after the joins.
        std::vector<int> failures (rawSamplesWriters, 0);

        for (int w = 0; w < rawSamplesWriters; ++w)
        {
            writers.emplace_back ([this, w, &failures]
            {
                // Each writer fills its array with a single value of its own, w + 1, so a file
                // mixed from two saves would hold two different values.
                const std::vector<float> samples (rawSamplesLength, float (w + 1));

                for (int i = 0; i < rawSamplesSavesEach; ++i)
                    if (saveSamples (samples.data(), rawSamplesLength, path.c_str(), false) != rawSamplesLength)
                        ++failures[size_t (w)];
            });
        }

        for (auto& writer : writers)
            writer.join();

        EXPECT_EQ (failures, std::vector<int> (rawSamplesWriters, 0));
        const auto loaded = rawSamplesLoaded (path);
        // Stops the test on a wrong size, since the next check reads loaded[0].
        ASSERT_EQ (loaded.size(), size_t (rawSamplesLength));
        // Which writer comes last is open, so the check asks for one uniform value and not for a
        // particular one.
        EXPECT_EQ (loaded, std::vector<float> (loaded.size(), loaded[0]));
        EXPECT_EQ (rawSamplesFolderEntries (folder), std::vector<std::string> { "samples.raw" });
    }

    TEST (SampleArraysTest, AllocationsAreOwnedAndReleasedOnce)
    {
        float* floats = allocFloats (1000);
        double* doubles = allocDoubles (1000);
        ASSERT_NE (floats, nullptr);
        ASSERT_NE (doubles, nullptr);
        // Writing the last element exercises the full length asked for.
        floats[999] = 1.0f;
        doubles[999] = 2.0;

        freeArray (floats);
        freeArray (doubles);
        // freeArray takes the pointer by reference and sets it to null, which is what makes the
        // second release harmless. Another copy of the pointer would not be reset.
        EXPECT_EQ (floats, nullptr);
        EXPECT_EQ (doubles, nullptr);
        freeArray (floats);   // a second release of the same pointer does nothing
        freeArray (doubles);

        EXPECT_EQ (allocFloats (-1), nullptr);
        // The smallest int is written as a difference because 2147483648 does not fit an int
        // before the minus sign is applied. Negative counts must give null and not be converted to
        // a huge size.
        EXPECT_EQ (allocDoubles (-2147483647 - 1), nullptr);
    }
}
