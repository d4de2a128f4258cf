/*
 * Puts a preset browser on a window of its own over a small library built in memory, then drives
 * it by mouse clicks, by the shared model and by posted messages. Library data flows from the
 * builder through the provider and the model into the browser's rows. Clicks flow back as loads,
 * favourites, analytics events and a close message, which the fixture's services record. Rows
 * follow the model through the message loop, so a test settles after changing the model or posting
 * a message and before reading the rows again. Click positions are worked out from the layout that
 * the first test pins down.
 */
#include <gtest/gtest.h>

#include "support/IssueFixtures.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/PresetBrowserServices.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKPresetBrowser.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;
    using Strings = std::vector<std::string>;
    using View = ZRKPresetViewModel::View;

    // The expected pixel bounds depend on this size: the viewport is 311 by 318 at (10, 10), which
    // leaves 330 - 10 - 311 = 9 px on the right and 337 - 10 - 318 = 9 px below.
    constexpr int presetBrowserBrowserWidth = 330, presetBrowserBrowserHeight = 337;
    constexpr int presetBrowserUser = ZRKPresetPackType::user, presetBrowserFactory = ZRKPresetPackType::factory;

    /** "User" with Default and two leads, a presetBrowserFactory pack whose presets carry tags. */
    LibraryBuilder taggedLibrary()
    {
        // The names are out of order and partly in lower case on purpose, so the expected texts
        // prove both the sorting and the capitalising. "Warm" sits on two of the three Keys
        // presets, which lets a tag filter be told apart from a pack listing.
        return LibraryBuilder()
            .pack ("User", presetBrowserUser, { "Default", "lead 10", "lead 9" })
            .pack ("Keys", presetBrowserFactory, { "Organ", "HP - dark keys", "Piano" },
                   { { "Organ", { "Warm" } }, { "HP - dark keys", { "Warm", "Dark" } }, { "Piano", { "Bright" } } });
    }

    /** The centre of the name button of row i of the browser placed at the window's origin. */
    juce::Point<float> presetBrowserRowCentre (int i)
    {
        // The viewport starts at y 10, rows repeat every 34 px and are 28 high, so row 2 gives 10
        // + 68 + 14 = 92. An x of 120 lies in the name button, which spans 10 to 255. The sum
        // holds only while the list is scrolled to the top.
        return { 120.0f, 10.0f + 34.0f * static_cast<float> (i) + 14.0f };
    }

    /** A preset browser over a library, on a window of its own, hearing the popup's closing. */
    struct PresetBrowserBrowserOnScreen : public PresetViewOnScreen<ZRKPresetBrowser>
    {
        explicit PresetBrowserBrowserOnScreen (const ZRKPresetLists& lists) : PresetViewOnScreen (lists, presetBrowserBrowserWidth, presetBrowserBrowserHeight)
        {
            // Subscribed during construction, so a close request sent by a test's very first click
            // is already recorded.
            hides.subscribe ("HIDE_PRESET_VIEW");
        }

        /** Loads through the model as the real data source does: the library is read again. */
        void finishLoad (const ZRKPresetViewModelPreset& preset)
        {
            // The provider must hold the new preset before the message goes out, because the lists
            // are read again in answer to it.
            services.provider->lists.loadedPreset = preset;
            services.post ("PRESET_LOAD_FINISHED");
            PresetBrowserServices::settle();
        }

        Strings texts() const { return textsOf (view->getRows(), [] (ZRKPresetBrowser::Row& r) { return r.mainButton.getButtonText(); }); }

        // Takes the services of the base class, which are built before this member and destroyed
        // after it.
        MessageRecorder hides { &services };
    };
}

// Pins the row geometry that the click positions in the other tests rely on: 28 px rows with 6 px
// between them, the name button on the left and the heart ending at the row's right edge, 271 + 15
// = 286.
TEST (ZRKPresetBrowser, ListsTheSelectedPacksPresetsInNaturalOrderWithTheLoadedOneOn)
{
    PresetBrowserBrowserOnScreen f (taggedLibrary().lists);
    const auto& rows = f.view->getRows();

    // Numbers compare by value: as plain text "lead 10" would come before "lead 9", since '1'
    // sorts before '9'.
    EXPECT_EQ (f.texts(), (Strings { "Default", "Lead 9", "Lead 10" }));
    // Without this stop an empty list would pass the loop below without a single check.
    ASSERT_EQ (rows.size(), 3u);

    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE (i);
        const auto& row = *rows[i];
        EXPECT_EQ (row.getBounds(), juce::Rectangle<int> (0, 34 * static_cast<int> (i), 286, 28));
        EXPECT_EQ (row.mainButton.getBounds(), juce::Rectangle<int> (0, 0, 245, 28));
        EXPECT_EQ (row.favouriteButton.getBounds(), juce::Rectangle<int> (271, 8, 15, 13));
        EXPECT_EQ (row.mainButton.styleIndex, ZRKButtonStyle::presetBrowserRow);
        EXPECT_EQ (row.favouriteButton.styleIndex, ZRKButtonStyle::flatDualSVG);
        EXPECT_EQ (row.mainButton.getToggleState(), i == 0) << "Default is loaded";
        EXPECT_FALSE (row.favouriteButton.getToggleState());
    }

    EXPECT_EQ (f.view->getViewport().getBounds(), juce::Rectangle<int> (10, 10, 311, 318));

    // The library has two packs, yet Keys is at index 2, so the model's pack list holds more than
    // the library's own packs and its indices are not those of the builder.
    f.services.model->setSelectedPack (f.services.model->getPacks()[2]);
    PresetBrowserServices::settle();
    EXPECT_EQ (f.texts(), (Strings { "HP - Dark Keys", "Organ", "Piano" }));
}

// Follows one click from the row to the provider and to analytics. A preset of the user's own is
// reported under the fixed name "User Preset", while a factory preset is reported as pack name,
// dash, preset name.
TEST (ZRKPresetBrowser, AClickLoadsThePresetAndRecordsTheLoad)
{
    struct Case
    {
        const char* pack;
        int row;
        const char* preset;
        const char* eventName;
    };

    // The row is the position on screen after sorting, not the position in the library: "lead 9"
    // is written third but shown second, hence row 1.
    const Case cases[] {
        { "User", 1, "lead 9", "User Preset" },
        { "Keys", 0, "HP - dark keys", "Keys - HP - dark keys" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.preset);
        PresetBrowserBrowserOnScreen f (taggedLibrary().lists);
        // Built only for its file path, so that a file can be put where the browser will look for
        // this preset.
        const auto preset = libraryPreset (c.pack, c.preset, std::string (c.pack) == "User" ? presetBrowserUser : presetBrowserFactory);
        preset.filePath.getParentDirectory().createDirectory();
        // The id expected in the event comes from this UUID, so the file has to exist before the
        // click. Its NAME is "x", which shows that the reported name is not taken from the file.
        preset.filePath.replaceWithText (R"(<Vrex><Meta UUID="7f3c-uuid" NAME="x"/></Vrex>)");

        // Looks the pack up by name, because its index in the model's list differs from its place
        // in the library.
        for (const auto& pack : f.services.model->getPacks())
            if (pack.name == c.pack)
                f.services.model->setSelectedPack (pack);

        PresetBrowserServices::settle();
        f.click (presetBrowserRowCentre (c.row));

        // The load carries the name as the library spells it, "lead 9", not the capitalised text
        // on the button.
        EXPECT_EQ (f.services.provider->loads, Strings { std::string (c.pack) + "/" + c.preset });
        ASSERT_EQ (f.services.analytics.events.size(), 1u);
        EXPECT_EQ (f.services.analytics.events[0].first, "load_content");
        EXPECT_EQ (f.services.analytics.events[0].second,
                   (nlohmann::json { { "id", "7f3c-uuid" }, { "name", c.eventName }, { "content_type", "preset" }, { "source", "content_popup" } }));
        // A single click loads but leaves the popup open; closing takes a double click.
        EXPECT_TRUE (f.hides.messages.empty());
    }
}

// The first click already loads the preset, so the second must add only the close message: one
// load, one event and one hide in all. Row 2 is "lead 10" because of the natural order.
TEST (ZRKPresetBrowser, ADoubleClickLoadsOnceAndClosesThePopup)
{
    PresetBrowserBrowserOnScreen f (taggedLibrary().lists);

    f.click (presetBrowserRowCentre (2));
    f.click (presetBrowserRowCentre (2));

    EXPECT_EQ (f.services.provider->loads, Strings { "User/lead 10" });
    EXPECT_EQ (f.services.analytics.events.size(), 1u);
    ASSERT_EQ (f.hides.messages.size(), 1u);
    EXPECT_EQ (f.hides.messages[0].name, "HIDE_PRESET_VIEW");
}

TEST (ZRKPresetBrowser, TheHeartTogglesAFavouriteAndAnUnchangedListKeepsItsScrollPosition)
{
    Strings saws;

    // Twenty rows make 19 * 34 + 28 = 674 px of content in a view of 318 px, so the list can
    // scroll by up to 356 px.
    for (int i = 1; i <= 20; ++i)
        saws.push_back ("Saw " + std::to_string (i));

    PresetBrowserBrowserOnScreen f (taggedLibrary().pack ("Big", presetBrowserFactory, saws).lists);
    // The index depends on how the model orders packs, so the name is asserted before anything is
    // built on it.
    const auto big = f.services.model->getPacks()[2];
    ASSERT_EQ (big.name, "Big");
    f.services.model->setSelectedPack (big);
    PresetBrowserServices::settle();
    EXPECT_EQ (f.view->getViewport().getViewPositionY(), 0) << "a new list without the loaded preset starts at the top";

    // Lies within the scroll range and off the 34 px row grid, so neither clamping nor snapping to
    // a row could produce it by chance.
    constexpr int scrolledTo = 100;
    f.view->getViewport().setViewPosition (0, scrolledTo);
    constexpr int row = 5; // 5 * 34 - 100 = 70 px below the view's top
    // Aims at the centre of the 15 by 13 heart, which sits at (271, 8) in its row: x = 10 + 271 +
    // 7.5 = 288.5 and y = 10 + 170 - 100 + 8 + 6.5 = 94.5.
    f.click ({ 10.0f + 271.0f + 7.5f, 10.0f + 34.0f * row - scrolledTo + 8.0f + 6.5f });

    // Row 5 counts from zero and so is "Saw 6"; favourites are kept by the full path of the preset
    // file.
    EXPECT_EQ (f.services.provider->favourites.count (libraryPreset ("Big", "Saw 6", presetBrowserFactory).filePath.getFullPathName().toStdString()), 1u);
    // The test announces the change itself. The list that follows holds the same presets, so the
    // heart must change while the scroll position stays.
    f.services.post ("PRESET_FAVORITE_CHANGED");
    PresetBrowserServices::settle();

    EXPECT_TRUE (f.view->getRows()[row]->favouriteButton.getToggleState());
    EXPECT_EQ (f.view->getViewport().getViewPositionY(), scrolledTo);

    f.finishLoad (libraryPreset ("Big", "Saw 20", presetBrowserFactory));
    EXPECT_TRUE (f.view->getRows()[19]->mainButton.getToggleState());
    // Row 19 ends at 674, so the view moves to 674 - 318 = 356, which is as far as the list can
    // scroll.
    EXPECT_EQ (f.view->getViewport().getViewPositionY(), 19 * 34 + 28 - 318) << "a newly loaded preset of the same list is scrolled into view";
}

TEST (ZRKPresetBrowser, TheTagViewListsTheTaggedPresetsAndTheSaveViewKeepsTheLastLoadViewsList)
{
    PresetBrowserBrowserOnScreen f (taggedLibrary().lists);
    auto& model = *f.services.model;

    model.setView (View::tagView);
    // The tag goes straight into the model's own set, so the filter is refreshed by a separate
    // call before the rows are read.
    model.getSelectedTags().insert ("Warm");
    model.refreshTagFilter();
    PresetBrowserServices::settle();
    EXPECT_EQ (f.texts(), (Strings { "HP - Dark Keys", "Organ" }));

    model.setView (View::saveView);
    PresetBrowserServices::settle();
    EXPECT_EQ (f.texts(), (Strings { "HP - Dark Keys", "Organ" }));

    // Row 1 of the kept list is "Organ" from Keys. Loading it must leave "User" as the selected
    // pack, although the preset belongs to another one.
    f.click (presetBrowserRowCentre (1));
    EXPECT_EQ (f.services.provider->loads, Strings { "Keys/Organ" });
    EXPECT_EQ (model.getSelectedPackName(), "User") << "outside the pack view a load selects no pack";
}

TEST (ZRKPresetBrowser, ARightClickOffersToRevealTheFile)
{
    // Lives through the whole test and records the file to be revealed, which the last expectation
    // reads.
    RecordingDesktop desktop;
    PresetBrowserBrowserOnScreen f (taggedLibrary().lists);

    f.click (presetBrowserRowCentre (1), juce::ModifierKeys::rightButtonModifier);
    // JUCE returns true only if some menu was open to dismiss, so this line proves that the right
    // click opened one as well as closing it.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_TRUE (f.services.provider->loads.empty());

    // Calls the row's handler directly with the menu item's id, since the menu itself has just
    // been dismissed.
    f.view->getRows()[1]->handleMenuChoice (ZRKPresetBrowser::revealFileItemId);
    EXPECT_EQ (desktop.revealed, juce::StringArray (libraryPreset ("User", "lead 9").filePath.getFullPathName()));
}
