/*
 * Runs the preset browser's model against fake services and checks what a user of it sees: packs,
 * tags, views, scrolling and notices. A LibraryBuilder makes the preset lists, the services'
 * provider hands them to the model that makeModel builds, and the tests read the result through
 * the model's getters and the issue queue. To change the library later, a test replaces
 * provider->lists first and then posts a message that makes the model read them again. Listener
 * notices, and the tags read by a background job, arrive through the message loop, so they show
 * only after messages have been pumped. Services are declared before the model, so they outlive
 * it.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <thread>

#include "presets/ZRKPresetVirtualObjectModel.h"
#include "support/MessagePump.h"
#include "support/PresetLibraryFixtures.h"

using namespace vrex::test;

namespace
{
    using Strings = std::vector<std::string>;
    constexpr int user = ZRKPresetPackType::user, factory = ZRKPresetPackType::factory;

    /** The smallest valid library: "User" holding "Default". */
    LibraryBuilder defaultLibrary()
    {
        // Default has to be there because a built library counts Default as its loaded preset
        // until loaded() names another, and validation refuses a library that lacks its loaded
        // preset.
        return LibraryBuilder().pack ("User", user, { "Default" });
    }

    /** Counts the data-changed notices a model sends. */
    struct ChangeCounter : public ZRKPresetViewModel::Listener
    {
        void presetDataChanged() override { ++changes; }
        // The view is kept as an int so that the whole history can be compared with a plain list
        // of numbers.
        void viewChanged (ZRKPresetViewModel::View newView) override { views.push_back (newView); }

        int changes = 0;
        std::vector<int> views;
    };

    // Keeps the set's own NameOrder, so expected values must be written in that order, with an
    // empty name first: "", "BASS", "LEAD".
    Strings asVector (const std::set<std::string, ZRKPresetViewModel::NameOrder>& set) { return { set.begin(), set.end() }; }
}

// Every case starts from the same valid library, swaps in one that breaks a single rule and asks
// for a reload. The model must then keep the old packs, send no data-changed notice and queue one
// issue that carries the reason.
TEST (ZRKPresetViewModel, ALibraryThatFailsValidationKeepsThePreviousOneAndIsReported)
{
    struct Case
    {
        const char* name;
        ZRKPresetLists lists;
        // The exact message expected in the issue, including which of two clashing names counts as
        // the existing one.
        const char* detail;
    };

    // defaultLibrary() has no Lead, so a list that holds this preset points at nothing.
    const auto lead = libraryPreset ("User", "Lead");
    // Names are compared without regard to case: Bass and bass clash as packs, Lead and lead as
    // presets of one pack, LEAD and Lead as tags on two different presets, and the list "user"
    // with the real pack "User".
    const Case cases[] {
        { "nothing scanned", {}, "Must have at least one pack and one preset in the preset popups." },
        { "packs Bass and bass", defaultLibrary().pack ("Bass", user, {}).pack ("bass", user, {}).lists,
          "Duplicate pack name detected. existing=Bass new=bass" },
        { "Default.xml missing", LibraryBuilder().pack ("User", user, { "Lead" }).lists,
          "Could not find loaded preset in preset list. preset=Default" },
        { "one preset name twice in a pack", defaultLibrary().pack ("Keys", user, { "Lead", "lead" }).lists,
          "Case-sensitive preset detected. existing=Lead:Keys new=lead:Keys" },
        { "a tag written two ways", defaultLibrary().pack ("Keys", user, { "A", "B" }, { { "A", { "LEAD" } }, { "B", { "Lead" } } }).lists,
          "Case-sensitive tag name detected. existing=LEAD new=Lead" },
        { "a list named like a real pack", defaultLibrary().list ("user", {}).lists, "Virtual pack collided with real pack. pack=user" },
        { "a list naming a missing preset", defaultLibrary().list ("Picks", { lead }).lists,
          "Virtual pack contains nonexistent preset. preset=Lead" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetLibraryServices services;
        auto model = services.makeModel (defaultLibrary().pack ("Keys", factory, { "Organ" }).lists);
        const auto packsBefore = packNames (model->getPacks());
        pumpMessagesFor (20); // the notices of the construction
        ChangeCounter counter;
        // Added only after the construction's notices have run, so the count covers the refused
        // reload alone.
        model->addListener (&counter);

        // The lists must be in place before the post, since the reload reads whatever the provider
        // holds at that time.
        services.provider->lists = c.lists;
        services.post ("PRESET_FAVORITE_CHANGED");
        pumpMessagesFor (20);

        EXPECT_EQ (packNames (model->getPacks()), packsBefore);
        // Two of the refused libraries have a Keys pack of their own with two presets, so a size
        // of 1 shows that the pack with Organ was kept.
        EXPECT_EQ (model->getPresetsOfPack ("Keys").size(), 1u);
        EXPECT_EQ (counter.changes, 0);
        // An assertion that stops the test, because front() on the next line needs a queue that is
        // not empty.
        ASSERT_EQ (services.describeQueue(), "[Preset library not updated]");
        EXPECT_EQ (services.issues.getIssues().front()->getMessage(), c.detail);
        // The counter is destroyed before the model, so it has to be taken off the listener list
        // first.
        model->removeListener (&counter);
    }

    // With nothing valid read yet, the browser stays empty.
    PresetLibraryServices services;
    auto model = services.makeModel (LibraryBuilder().pack ("User", user, { "Lead" }).lists);
    EXPECT_TRUE (model->getPacks().empty());
    // The selected pack still answers with User although there is no pack to select from.
    EXPECT_EQ (model->getSelectedPack().name, "User");
}

// Takes one library from invalid at construction, through a second failure, to valid. The queue is
// compared as a whole each time, so a notice that was doubled or left behind would show.
TEST (ZRKPresetViewModel, TheLibraryNoticeLeavesTheQueueOnceTheLibraryValidatesAgain)
{
    PresetLibraryServices services;
    auto model = services.makeModel (LibraryBuilder().pack ("User", user, { "Lead" }).lists); // no Default.xml yet
    pumpMessagesFor (20);
    ASSERT_EQ (services.describeQueue(), "[Preset library not updated]");

    // A second failure replaces the notice instead of queueing another.
    services.post ("PRESET_FAVORITE_CHANGED");
    pumpMessagesFor (20);
    ASSERT_EQ (services.describeQueue(), "[Preset library not updated]");

    services.provider->lists = defaultLibrary().lists;
    services.post ("PRESET_FAVORITE_CHANGED");
    pumpMessagesFor (20);

    EXPECT_EQ (services.describeQueue(), "");
    EXPECT_FALSE (model->getPacks().empty());
}

TEST (ZRKPresetViewModel, PacksGoFavouritesUserOtherUserListsThenFactoryInNaturalOrder)
{
    PresetLibraryServices services;
    const auto organ = libraryPreset ("Keys 10", "Organ", factory);
    // The packs are added out of their expected order. Keys 10 comes before Keys 9 both here and
    // in a plain text comparison, so only an order that reads 9 and 10 as numbers puts Keys 9
    // first.
    auto model = services.makeModel (defaultLibrary()
                                         .pack ("Zed", user, {})
                                         .pack ("Mine", user, {})
                                         .pack ("Keys 10", factory, { "Organ" })
                                         .pack ("Keys 9", factory, {})
                                         .pack ("Artist", ZRKPresetPackType::artist, {})
                                         .list ("Picks", { organ })
                                         .lists);

    const auto names = packNames (model->getPacks());
    // The eight are Favorites, User, Mine, Zed, Picks, Keys 9, Keys 10 and Artist. The ranges
    // below step up to four places into the vector, so the test must stop here if it is shorter.
    ASSERT_EQ (names.size(), 8u);
    EXPECT_EQ (Strings (names.begin(), names.begin() + 2), (Strings { "Favorites", "User" }));
    // Compared as a set, since the order of the other user packs among themselves is left open.
    EXPECT_EQ (std::set<std::string> (names.begin() + 2, names.begin() + 4), (std::set<std::string> { "Mine", "Zed" }));
    EXPECT_EQ (Strings (names.begin() + 4, names.end()), (Strings { "Picks", "Keys 9", "Keys 10", "Artist" }));
    // The pack is stored as Picks, so this lookup also shows that case does not matter when a pack
    // is asked for by name.
    EXPECT_EQ (presetNames (model->getPresetsOfPack ("picks")), Strings { "Organ" });
    EXPECT_TRUE (model->getPresetsOfPack ("Favorites").empty());

    // A favourite shows in the built-in pack and carries the built-in tag, never as a save tag.
    model->setFavorite (organ, true);
    services.provider->lists.loadedPreset = organ;
    services.post ("PRESET_LOAD_FINISHED");

    EXPECT_EQ (presetNames (model->getPresetsOfPack ("Favorites")), Strings { "Organ" });
    EXPECT_EQ (model->getTagsOfPreset().at (organ), std::set<std::string> { "Favorites" });
    // The tag names are those chosen for saving. The favourite's built-in tag appears on the
    // preset above but must not turn up here.
    EXPECT_TRUE (model->getTagNames().empty());
    // Organ now shows in Favorites, Picks and Keys 10. A finished load selects the real pack that
    // the preset belongs to, not one of the virtual ones.
    EXPECT_EQ (model->getSelectedPackName(), "Keys 10");
}

TEST (ZRKPresetViewModel, SaveTagsRefuseTheBuiltInTagAndListInNaturalOrder)
{
    PresetLibraryServices services;
    auto model = services.makeModel (defaultLibrary().lists);

    struct Step
    {
        const char* tag;
        bool add;
        Strings expected;
        // The whole queue after the step, not just what the step added, so a refusal stays visible
        // in all the steps after it.
        const char* issue;
    };

    // The steps build on one another. "Favorites" is refused in exactly that spelling, while
    // "favorites" is taken. Otherwise case is ignored: TAG9 adds nothing beside tag9, and removing
    // TAG10 takes out Tag10. Removing an absent tag changes nothing.
    const Step steps[] {
        { "Tag10", true, { "Tag10" }, "" },
        { "tag9", true, { "tag9", "Tag10" }, "" },
        { "Favorites", true, { "tag9", "Tag10" }, "[Invalid preset tag]" },
        { "TAG9", true, { "tag9", "Tag10" }, "[Invalid preset tag]" },
        { "favorites", true, { "favorites", "tag9", "Tag10" }, "[Invalid preset tag]" },
        { "TAG10", false, { "favorites", "tag9" }, "[Invalid preset tag]" },
        { "absent", false, { "favorites", "tag9" }, "[Invalid preset tag]" },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.tag) + (step.add ? " +" : " -"));
        model->setSaveTag (step.tag, step.add);
        EXPECT_EQ (model->getTagNames(), step.expected);
        EXPECT_EQ (services.describeQueue(), step.issue);
    }

    // Still the notice from the third step, as no later step was refused.
    const auto refusal = services.issues.getIssues().front();
    EXPECT_EQ (refusal->getMessage(), "Cannot use \"Favorites\" as a tag.");
    EXPECT_EQ (refusal->getPrompt(), "If this issue persists, please contact support.");

    // Higher counts come first and equal counts go by natural name order without regard to case:
    // Lead9 and lead10 both have 5, so 9 goes before 10, and Pad with 3 comes last.
    std::vector<ZRKPresetViewModel::TagCount> counts { { "Pad", 3 }, { "lead10", 5 }, { "Lead9", 5 } };
    ZRKPresetViewModel::sortTagCounts (counts);
    EXPECT_EQ ((Strings { counts[0].name, counts[1].name, counts[2].name }), (Strings { "Lead9", "lead10", "Pad" }));
}

TEST (ZRKPresetViewModel, ASaveTagIsTrimmedABlankOneIgnoredAndTheListSeparatorsRefused)
{
    PresetLibraryServices services;
    auto model = services.makeModel (defaultLibrary().lists);

    struct Step
    {
        const char* tag;
        Strings expected;
        const char* refusal; // the notice's message, or null when the tag is taken or ignored
    };

    // All steps share one model, so Crunchy, stored without its spaces, must survive the two
    // refusals that follow it.
    const Step steps[] {
        { "", {}, nullptr },
        { "   ", {}, nullptr },
        { " Crunchy ", { "Crunchy" }, nullptr },
        { "Dark;Wide", { "Crunchy" }, "Cannot use \"Dark;Wide\" as a tag." }, // the file's tag separator: two tags on reload
        { "Dark,Wide", { "Crunchy" }, "Cannot use \"Dark,Wide\" as a tag." }, // the stored browser state's separator
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.tag);
        // Notices pile up over the steps, so each step is judged by how many it adds. The second
        // refusal adds one of its own instead of replacing the first.
        const auto noticesBefore = services.issues.getNumIssues();
        model->setSaveTag (step.tag, true);
        EXPECT_EQ (model->getTagNames(), step.expected);
        ASSERT_EQ (services.issues.getNumIssues(), noticesBefore + (step.refusal != nullptr ? 1 : 0));

        if (step.refusal != nullptr)
        {
            const auto issues = services.issues.getIssues();
            // Searched by message because the queue may also hold the refusal of an earlier step.
            const auto notice = std::find_if (issues.begin(), issues.end(), [&] (const auto& issue) { return issue->getMessage() == step.refusal; });
            ASSERT_NE (notice, issues.end());
            EXPECT_EQ ((*notice)->getTitle(), "Invalid preset tag");
            EXPECT_EQ ((*notice)->getPrompt(), "Tags cannot contain \";\" or \",\".");
        }
    }
}

TEST (ZRKPresetViewModel, TheBrowserStateRoundTripsThroughTheSessionTree)
{
    struct Case
    {
        const char* name;
        // A void value leaves the property out of the tree altogether, which differs from storing
        // an empty string.
        juce::var pack, tags, lastLoadView;
        std::string selectedPack;
        Strings selectedTags;
        int view;
        const char* storedTags;
    };

    // "LEAD,,BASS" splits into LEAD, an empty tag and BASS; sorted and joined again it becomes
    // ",BASS,LEAD". In "Lead,LEAD" the first spelling wins. An empty string gives no tags at all,
    // not one empty tag.
    const Case cases[] {
        { "nothing stored", {}, {}, {}, "User", {}, 0, "" },
        { "an empty tag between two commas", "Keys", "LEAD,,BASS", 1, "Keys", { "", "BASS", "LEAD" }, 1, ",BASS,LEAD" },
        { "one tag in two spellings", "Keys", "Lead,LEAD", 0, "Keys", { "Lead" }, 0, "Lead" },
        { "the save view taken as stored", "Keys", "", 2, "Keys", {}, 2, "" },
        { "a pack that is gone", "Gone", "", 0, "Gone", {}, 0, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetLibraryServices services;
        auto& tree = services.session.getTree();

        // The properties must be in the tree before the model is made, because it takes its
        // browser state from there when it is constructed.
        for (const auto& [id, value] : { std::pair (ZRKPresetViewModel::selectedPackId, c.pack), std::pair (ZRKPresetViewModel::selectedTagsId, c.tags),
                                         std::pair (ZRKPresetViewModel::lastLoadViewId, c.lastLoadView) })
            if (! value.isVoid())
                tree.setProperty (id, value, nullptr);

        auto model = services.makeModel (defaultLibrary().pack ("Keys", factory, { "Organ" }).lists);

        EXPECT_EQ (model->getSelectedPackName(), c.selectedPack);
        EXPECT_EQ (asVector (model->getSelectedTags()), c.selectedTags);
        EXPECT_EQ (model->getView(), c.view);
        EXPECT_EQ (model->getLastLoadView(), c.view);

        // The packs are Favorites at 0, User at 1 and Keys at 2. For a missing pack the model
        // keeps the stored name but returns a bare User pack in its place.
        const auto expectedPack = c.selectedPack == "Gone" ? ZRKPresetViewModelPack { "User", user, {} } : model->getPacks()[static_cast<size_t> (c.selectedPack == "User" ? 1 : 2)];
        EXPECT_EQ (model->getSelectedPack(), expectedPack);

        model->saveBrowserState();
        EXPECT_EQ (tree[ZRKPresetViewModel::selectedTagsId].toString(), c.storedTags);
        // A name whose pack is gone is written back unchanged, so the choice is not lost in a
        // session where the pack is missing.
        EXPECT_EQ (tree[ZRKPresetViewModel::selectedPackId].toString(), juce::String (c.selectedPack));

        // The first model is gone before the second is built, so the tags below can only have come
        // back through the session tree.
        model.reset();
        model = services.makeModel (defaultLibrary().pack ("Keys", factory, { "Organ" }).lists);
        EXPECT_EQ (asVector (model->getSelectedTags()), c.selectedTags);
    }
}

TEST (ZRKPresetViewModel, TheSaveViewLeavesTheLastLoadViewAloneAndViewsAreAnnouncedLater)
{
    PresetLibraryServices services;
    auto model = services.makeModel (defaultLibrary().lists);
    ChangeCounter counter;
    model->addListener (&counter);

    // Both view changes happen before a message runs. When the two notices go out, the view is
    // already 1, so listeners hear 1 twice and never the save view.
    model->setView (ZRKPresetViewModel::saveView);
    EXPECT_EQ (model->getLastLoadView(), 0);
    model->setView (ZRKPresetViewModel::tagView);
    EXPECT_EQ (model->getLastLoadView(), 0);
    EXPECT_TRUE (model->areTagsLoaded());
    EXPECT_TRUE (counter.views.empty());

    pumpMessagesFor (20);
    EXPECT_EQ (counter.views, (std::vector<int> { 1, 1 })); // the view as it is when the notice runs
    EXPECT_EQ (static_cast<int> (services.session.getTree()[ZRKPresetViewModel::lastLoadViewId]), 0);
    model->removeListener (&counter);
}

// Without the tag view, scrolling walks the selected pack and moves to another pack when that one
// has a single preset. In the tag view it walks the presets that pass the tag filter. The
// provider's record of loads shows which preset was chosen.
TEST (ZRKPresetViewModel, ScrollingStepsThroughTheListInUse)
{
    struct Case
    {
        const char* name;
        ZRKPresetLists lists;
        std::string selectPack;
        bool tagView;
        bool forward;
        Strings loads;
        std::string selectedAfter;
    };

    // F1 stores Y before X, and User stores Default before A, so the cases can tell stored order
    // from name order. Going back from F2 lands on Y, the last by name, and going forward into
    // User lands on A, the first by name. F3 and Favorites are empty and are passed over.
    const auto library = [] { return LibraryBuilder().pack ("User", user, { "Default", "A", "B" }).pack ("F1", factory, { "Y", "X" })
                                                      .pack ("F2", factory, { "S" }).pack ("F3", factory, {}); };
    // The filter BASS leaves A and C. B is not among them but falls between them by name, so
    // forward gives C and back gives A. After Default no match follows, so forward starts again at
    // A.
    const auto tagged = [] { return LibraryBuilder().pack ("User", user, { "Default", "A", "B", "C" }, { { "A", { "BASS" } }, { "C", { "BASS" } } }); };

    const Case cases[] {
        { "last stored preset of a pack wraps to its first", library().loaded (libraryPreset ("User", "B")).lists, "User", false, true, { "User/Default" }, "User" },
        { "back from a one-preset pack: last of the previous pack with presets", library().loaded (libraryPreset ("F2", "S", factory)).lists,
          "F2", false, false, { "F1/Y" }, "F1" },
        { "forward past empty packs wraps to the first of User", library().loaded (libraryPreset ("F2", "S", factory)).lists,
          "F2", false, true, { "User/A" }, "User" },
        { "the only preset anywhere loads itself", defaultLibrary().lists, "User", false, true, { "User/Default" }, "User" },
        { "tag view, active not filtered, forward: the next name", tagged().loaded (libraryPreset ("User", "B")).lists, "User", true, true, { "User/C" }, "User" },
        { "tag view, active not filtered, back: the name before", tagged().loaded (libraryPreset ("User", "B")).lists, "User", true, false, { "User/A" }, "User" },
        { "tag view, nothing follows: the first", tagged().loaded (libraryPreset ("User", "Default")).lists, "User", true, true, { "User/A" }, "User" },
        { "tag view, filtered active wraps", tagged().loaded (libraryPreset ("User", "C")).lists, "User", true, true, { "User/A" }, "User" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetLibraryServices services;
        auto model = services.makeModel (c.lists);
        model->setSelectedPack (model->getPacks()[0]);

        for (const auto& pack : model->getPacks())
            if (pack.name == c.selectPack)
                model->setSelectedPack (pack);

        if (c.tagView)
        {
            model->setView (ZRKPresetViewModel::tagView);
            // This changes the model's own set directly, which does not filter the presets again;
            // refreshTagFilter() has to follow.
            model->getSelectedTags().insert ("BASS");
            model->refreshTagFilter();
        }

        model->scrollPresets (c.forward);

        // The full list of loads is compared, so a second load from one scroll step would fail
        // too.
        EXPECT_EQ (services.provider->loads, c.loads);
        EXPECT_EQ (model->getSelectedPackName(), c.selectedAfter);
    }

    PresetLibraryServices services;
    auto model = services.makeModel (defaultLibrary().lists);
    model->setView (ZRKPresetViewModel::tagView);
    // No preset carries this tag, so the filtered list is empty and scrolling must load nothing,
    // not even the current preset.
    model->getSelectedTags().insert ("NONE");
    model->refreshTagFilter();
    model->scrollPresets (true);
    EXPECT_TRUE (services.provider->loads.empty());
}

TEST (ZRKPresetViewModel, TheTagJobDeliversTheTagsAndAModelClosedWhileItRunsIsLeftAlone)
{
    PresetLibraryServices services;
    // The pools must exist before the model is made, as its tag job runs on them.
    services.pools = std::make_unique<ZRKThreadPoolManager> (&services);
    const auto tagged = LibraryBuilder().pack ("User", user, { "Default" }, { { "Default", { "INIT" } } }).lists;

    {
        auto model = services.makeModel (tagged);
        // No message has been pumped yet, so the tags cannot have been handed back, even if the
        // job has already finished reading.
        EXPECT_TRUE (model->getAllTagNames().count ("INIT") == 0);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return model->areTagsLoaded(); }));
        EXPECT_EQ (model->getAllTagNames().count ("INIT"), 1u);
    }

    // The job is still reading when the editor closes: the model tells it to stop and goes at
    // once, the job gives up, and no hand-back reaches the deleted model.
    juce::WaitableEvent reading, release;
    // Atomic, as is the flag below, because the job's thread writes them while the test's thread
    // reads them.
    std::atomic<int> tagReads { 0 };
    std::atomic<bool> readReturned { false };
    // The callback holds the job inside its read until the test releases it. The ten-second limit
    // keeps a failed test from blocking the pool's thread for good.
    auto model = services.makeModel (tagged, [&] { ++tagReads; reading.signal(); release.wait (10000); readReturned = true; });
    // Makes sure the job is in the middle of its read before the model is deleted; otherwise the
    // test would not reach the situation it is about.
    ASSERT_TRUE (reading.wait (2000));

    model.reset();
    // Had the deletion waited for the job, the callback's wait would have run out and this flag
    // would already be set.
    EXPECT_FALSE (readReturned.load()); // the model went while the job was still reading
    release.signal();

    // The callback refers to local variables of this test, so the job has to be finished before
    // they go out of scope.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return readReturned.load() && services.pools->getPendingJobs().empty(); }));
    pumpMessagesFor (50);
    EXPECT_EQ (tagReads.load(), 1); // a hand-back that reached the deleted model would read again
}

TEST (ZRKPresetViewModel, TheTagViewOpenedBeforeTheTagJobHasReadTheTagsGetsThemFromItsHandBack)
{
    PresetLibraryServices services;
    services.pools = std::make_unique<ZRKThreadPoolManager> (&services);
    const auto tagged = LibraryBuilder().pack ("User", user, { "Default" }, { { "Default", { "INIT" } } }).lists;

    // The job is still reading the library when the user opens the tag view.
    juce::WaitableEvent reading, release;
    auto model = services.makeModel (tagged, [&]
    {
        // Only the job's thread may wait here. The release comes later from the message thread, so
        // a read made on that thread would otherwise hold up its own release.
        if (! juce::MessageManager::existsAndIsCurrentThread())
        {
            reading.signal();
            release.wait (10000);
        }
    });
    services.provider->tagsReadAhead = false;
    ASSERT_TRUE (reading.wait (2000));

    model->setView (ZRKPresetViewModel::tagView);
    // Opening the view does not wait for the running job; it opens without tags.
    EXPECT_FALSE (model->areTagsLoaded());
    EXPECT_EQ (model->getAllTagNames().count ("INIT"), 0u);

    release.signal();
    // The view is not opened a second time, so the tags must reach the model through the job's
    // hand-back.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return model->areTagsLoaded(); }));
    EXPECT_EQ (model->getAllTagNames().count ("INIT"), 1u);
}

TEST (ZRKPresetViewModel, TheVirtualListPacksFollowThePresetLists)
{
    FakePresetDataProvider provider;
    ZRKPresetVirtualObjectModel objects (provider);
    const auto a = libraryPreset ("User", "A"), b = libraryPreset ("User", "B");

    // Favorites is there before any preset list has been given and is kept apart from the packs
    // made from lists.
    EXPECT_EQ (packNames (objects.getStaticVirtualPacks()), Strings { "Favorites" });
    EXPECT_EQ (objects.getStaticVirtualPacks()[0].type, ZRKPresetPackType::list);
    objects.updateFromPresetLists (LibraryBuilder().list ("Picks", { a }).lists.presetLists);

    ASSERT_EQ (objects.getListPacks().size(), 1u);
    // Each list pack is paired with a test that says whether a preset belongs to it: A is in
    // Picks, B is not.
    EXPECT_TRUE (objects.getListPacks()[0].second (a));
    EXPECT_FALSE (objects.getListPacks()[0].second (b));

    // An update replaces the earlier list packs instead of adding to them, so an empty one removes
    // Picks.
    objects.updateFromPresetLists ({});
    EXPECT_TRUE (objects.getListPacks().empty());
}
