#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <sys/stat.h>

#include "core/ZRKPaths.h"
#include "presets/ZRKPresetTagCache.h"
#include "presets/ZRKStateXml.h"
#include "support/HostileXml.h"
#include "support/PipeWriterRelease.h"
#include "support/PresetFixtures.h"

using namespace vrex::test;

namespace
{
    juce::File presetWithMeta (const juce::String& name, const juce::String& metaAttributes)
    {
        return writeTextFile (ZRKPaths::getPresetsFolder().getChildFile ("Pack/" + name + ".xml"),
                              "<Vrex><App_State/><meta " + metaAttributes + "/></Vrex>");
    }

    /** A job's build of the cache, held on its own thread once it has read every file, until released. */
    struct HeldTagCacheBuild
    {
        explicit HeldTagCacheBuild (ZRKPresetTagCache& cache)
            : result (std::async (std::launch::async, [this, &cache]
              {
                  // Asked before each file and once after the listing: the last ask holds.
                  return cache.ensureBuilt ([this]
                  {
                      if (++asked == askedWhenScanned)
                      {
                          scanned.signal();
                          release.wait (releaseTimeOutMs);
                      }

                      return false;
                  });
              }))
        {
        }

        ~HeldTagCacheBuild() { release.signal(); }

        static constexpr int askedWhenScanned = 2; // one file in the library
        static constexpr int releaseTimeOutMs = 10000;
        std::atomic<int> asked { 0 };
        juce::WaitableEvent scanned, release;
        std::future<bool> result;
    };

    constexpr auto tagCacheNoWaitBound = std::chrono::seconds (5); // far above any step, far below a held build
}

TEST (ZRKPresetTagCache, ReadsTagsInUpperCaseWithoutTheFavouritesTag)
{
    struct TagCase
    {
        const char* attributes;
        juce::StringArray tags;
    };

    const TagCase cases[] {
        { R"(TAGS="Bass;lead;FAVORITES")", { "BASS", "LEAD" } },
        { R"(TAGS="favorites;Favorites;Pad")", { "PAD" } },
        { R"(TAGS="")", {} },
        { R"(TAGS="A;;B;")", { "A", "", "B", "" } },
        { R"(tags="Bass")", { "ERROR" } }, // the attribute name is exact
        { "", { "ERROR" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        EXPECT_EQ (ZRKPresetTagCache::readPresetTags (presetWithMeta ("Tags", c.attributes)), c.tags);
    }

    const auto notXml = writeTextFile (ZRKPaths::getPresetsFolder().getChildFile ("Pack/Broken.xml"), "{ not xml");
    EXPECT_TRUE (ZRKPresetTagCache::readPresetTags (notXml).isEmpty());
    EXPECT_EQ (ZRKPresetActions::readPresetUuid (notXml), "");
    EXPECT_EQ (ZRKPresetActions::readPresetUuid (presetWithMeta ("Uuid", R"(UUID="abc")")), "abc"); // Meta found ignoring case
    EXPECT_EQ (ZRKPresetActions::readPresetUuid (juce::File()), "");
}

TEST (ZRKPresetTagCache, IsBuiltOnceAndThenFollowsOnlyUpdatedFiles)
{
    PresetServices services;
    auto& cache = services.presets->getTagCache();
    const auto first = presetWithMeta ("First", R"(TAGS="Bass")");

    // Two threads asking at once build it once.
    std::thread other ([&] { cache.ensureBuilt(); });
    cache.ensureBuilt();
    other.join();
    EXPECT_EQ (cache.getNumEntries(), 1);

    // A file added or edited by other means stays unknown until it is updated.
    const auto second = presetWithMeta ("Second", R"(TAGS="Lead")");
    presetWithMeta ("First", R"(TAGS="Keys")");
    cache.ensureBuilt();
    juce::StringArray tags;
    EXPECT_FALSE (cache.findTags (second.getFullPathName(), tags));
    EXPECT_TRUE (cache.findTags (first.getFullPathName().toUpperCase(), tags)); // paths match ignoring case
    EXPECT_EQ (tags, juce::StringArray ("BASS"));

    cache.updateTagsForFile (first.getFullPathName());
    EXPECT_TRUE (cache.findTags (first.getFullPathName(), tags));
    EXPECT_EQ (tags, juce::StringArray ("KEYS"));
    EXPECT_EQ (cache.getNumEntries(), 1);
}

TEST (ZRKPresetTagCache, ABuildThatIsToldToStopKeepsNothingAndTheNextBuildStartsOver)
{
    PresetServices services;
    auto& cache = services.presets->getTagCache();

    for (const auto* name : { "One", "Two", "Three" })
        presetWithMeta (name, R"(TAGS="Bass")");

    int asked = 0;
    EXPECT_FALSE (cache.ensureBuilt ([&] { return ++asked > 1; })); // stops before the second file
    EXPECT_EQ (asked, 2);
    EXPECT_EQ (cache.getNumEntries(), 0);

    EXPECT_TRUE (cache.ensureBuilt ([] { return false; }));
    EXPECT_EQ (cache.getNumEntries(), 3);
    EXPECT_TRUE (cache.ensureBuilt ([] { return true; })); // built once, never stopped again
}

TEST (ZRKPresetTagCache, AnUpdateDuringABuildNeverWaitsForItAndTheBuildReadsTheFileAgain)
{
    PresetServices services;
    auto& cache = services.presets->getTagCache();
    const auto file = presetWithMeta ("Saved", R"(TAGS="Bass")");

    HeldTagCacheBuild build (cache);
    ASSERT_TRUE (build.scanned.wait (HeldTagCacheBuild::releaseTimeOutMs));

    // Saved again while the build holds the old tags: the update notes the file and returns.
    presetWithMeta ("Saved", R"(TAGS="Keys")");
    auto update = std::async (std::launch::async, [&] { cache.updateTagsForFile (file.getFullPathName()); });
    EXPECT_EQ (update.wait_for (tagCacheNoWaitBound), std::future_status::ready);
    EXPECT_FALSE (cache.isBuilt());

    build.release.signal();
    ASSERT_TRUE (build.result.get());
    juce::StringArray tags;
    EXPECT_TRUE (cache.findTags (file.getFullPathName(), tags));
    EXPECT_EQ (tags, juce::StringArray ("KEYS"));
}

TEST (ZRKPresetTagCache, AJobWaitingForAnotherBuildGivesUpWhenToldToStop)
{
    PresetServices services;
    auto& cache = services.presets->getTagCache();
    presetWithMeta ("Only", R"(TAGS="Bass")");

    HeldTagCacheBuild build (cache);
    ASSERT_TRUE (build.scanned.wait (HeldTagCacheBuild::releaseTimeOutMs));

    std::atomic<bool> stop { false };
    auto waiting = std::async (std::launch::async, [&] { return cache.ensureBuilt ([&] { return stop.load(); }); });
    EXPECT_EQ (waiting.wait_for (std::chrono::milliseconds (200)), std::future_status::timeout); // the build is not done

    stop = true;
    EXPECT_EQ (waiting.wait_for (tagCacheNoWaitBound), std::future_status::ready);
    build.release.signal();
    EXPECT_FALSE (waiting.get());
    EXPECT_TRUE (build.result.get()); // the held build itself finishes
}

TEST (ZRKPresetTagCache, AScanReadsOnlyRegularFilesOfAPresetsSizeAndNeverWaitsOnAPipe)
{
    PresetServices services;
    auto& cache = services.presets->getTagCache();
    const auto plain = presetWithMeta ("Plain", R"(TAGS="Bass")");

    // Over 16 MiB: far more than any preset, so it is not read at all.
    constexpr int oversizedPaddingBytes = 16 * 1024 * 1024;
    const auto oversized = writeTextFile (ZRKPaths::getPresetsFolder().getChildFile ("Pack/Oversized.xml"),
                                          R"(<Vrex><App_State/><meta TAGS="Big"/><!-- )" + juce::String::repeatedString ("x", oversizedPaddingBytes) + " --></Vrex>");
    EXPECT_TRUE (ZRKPresetTagCache::readPresetTags (oversized).isEmpty());

    // Files made to crash or stall the parser are refused before it sees them, in the scan too.
    for (const auto& hostile : HostileXml::allFor ("Vrex", static_cast<int> (ZRKStateXml::limits.maxBytes)))
    {
        SCOPED_TRACE (hostile.name);
        const auto file = writeTextFile (ZRKPaths::getPresetsFolder().getChildFile ("Pack").getChildFile (juce::String (hostile.name) + ".xml"),
                                         hostile.text);
        EXPECT_TRUE (ZRKPresetTagCache::readPresetTags (file).isEmpty());
    }

    // Opening a named pipe to read it waits for a writer, for good if none comes.
    const auto pipe = ZRKPaths::getPresetsFolder().getChildFile ("Pack/Piped.xml");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    bool built = false;
    EXPECT_TRUE (endsWithoutAWriterOnThePipe (pipe, [&] { built = cache.ensureBuilt(); }));
    EXPECT_TRUE (built);

    juce::StringArray tags;
    EXPECT_TRUE (cache.findTags (plain.getFullPathName(), tags));
    EXPECT_EQ (tags, juce::StringArray ("BASS"));
}
