/*
 * Tests a scrolling column of pack buttons against a preset view model, with a library built in
 * memory and the view on a window of its own. A click goes to the model, which stores the
 * selection and notifies its listeners, and the rows then take their text, icon and toggle state
 * from the model. Changes made from outside, by a selection on the model or a posted message, need
 * PresetBrowserServices::settle before the view is read. Right-click menus are only opened and
 * dismissed; their action is run by calling handleMenuChoice.
 */
#include <gtest/gtest.h>

#include "support/IssueFixtures.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/PresetBrowserServices.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKPackBrowser.h"
#include "ui/shell/ZRKPresetBrowserIcons.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;
    using Strings = std::vector<std::string>;

    constexpr int browserWidth = 338, browserHeight = 337;
    constexpr int user = ZRKPresetPackType::user, list = ZRKPresetPackType::list, factory = ZRKPresetPackType::factory,
                  artist = ZRKPresetPackType::artist, expansion = ZRKPresetPackType::expansion;

    /** A library with a pack of every kind: "User", a list, a factory series pack, an artist and an expansion pack. */
    LibraryBuilder mixedLibrary()
    {
        // No favorites pack is added here, yet the model lists one first, so the row of a pack is
        // not its position in this chain.
        return LibraryBuilder()
            .pack ("User", user, { "Default", "Lead" })
            .pack ("HP - Drums - Vol 1", factory, { "Kick" })
            .pack ("dark keys", artist, { "Pad" })
            .pack ("Layers", expansion, { "Pluck" })
            .list ("Picks", { libraryPreset ("User", "Lead") });
    }

    /** The centre of row i of the browser placed at the window's origin. */
    juce::Point<float> rowCentre (int i)
    {
        // Rows are 42 high and repeat every 46 pixels, starting 10 below the window's top. Row 3
        // gives 10 + 138 + 21 = 169, the middle of that row.
        return { 160.0f, 10.0f + 46.0f * static_cast<float> (i) + 21.0f };
    }

    /** A pack browser over a library, on a window of its own. */
    struct BrowserOnScreen : public PresetViewOnScreen<ZRKPackBrowser>
    {
        explicit BrowserOnScreen (const ZRKPresetLists& lists) : PresetViewOnScreen (lists, browserWidth, browserHeight) {}

        Strings texts() const { return textsOf (view->getRows(), [] (ZRKButton& b) { return b.getButtonText(); }); }
    };
}

TEST (ZRKPackBrowser, ShowsOneRowPerPackInTheModelsOrderWithItsTextIconAndSelection)
{
    BrowserOnScreen f (mixedLibrary().lists);
    const auto& rows = f.view->getRows();

    // The order is by kind and not by insertion: "Picks" is added last but comes third. The texts
    // are display names, so "HP - Drums - Vol 1" loses its prefix and "dark keys" gains capitals.
    EXPECT_EQ (f.texts(), (Strings { "Favorites", "User", "Picks", "Drums - Vol 1", "Dark Keys", "Layers" }));

    // Listed in row order. The comparison below is between pointers, so a row must use the very
    // same icon data and not just equal text.
    const char* const expectedIcons[] { ZRKPresetBrowserIcons::favoriteFilled().svgData, ZRKPresetBrowserIcons::userPack().svgData,
                                        ZRKPresetBrowserIcons::listPack().svgData, ZRKPresetBrowserIcons::factoryPack().svgData,
                                        ZRKPresetBrowserIcons::artistPack().svgData, ZRKPresetBrowserIcons::expansionPack().svgData };

    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (rows[i]->styleIndex, ZRKButtonStyle::packBrowserRow);
        EXPECT_EQ (rows[i]->style->icon.svgData, expectedIcons[i]);
        EXPECT_EQ (rows[i]->getToggleState(), i == 1) << "the loaded preset's pack, User, is selected";
        // A click must not flip the button by itself; the toggle state is set from the model's
        // selection, so the two cannot drift apart.
        EXPECT_FALSE (rows[i]->getClickingTogglesState());
        EXPECT_EQ (rows[i]->getBounds(), juce::Rectangle<int> (9, 46 * static_cast<int> (i), 300, 42));
    }
}

TEST (ZRKPackBrowser, IconsGoByTheExactNamesFirstThenByType)
{
    struct Case
    {
        const char* name;
        int type;
        const ZRKSvgIcon& icon;
    };

    // A special name wins over the type, but only in its exact spelling: "favorites" in lower case
    // is treated as an ordinary artist pack. The unknown type 7 falls back to the user icon.
    const Case cases[] {
        { "Favorites", user, ZRKPresetBrowserIcons::favoriteFilled() },
        { "favorites", artist, ZRKPresetBrowserIcons::artistPack() },
        { "All", factory, ZRKPresetBrowserIcons::allPresets() },
        { "Odd", 7, ZRKPresetBrowserIcons::userPack() },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRKPresetBrowserIcons::forPack (c.name, c.type).svgData, c.icon.svgData) << c.name;
}

TEST (ZRKPackBrowser, AClickSelectsThePackAndTheRowsFollowTheModel)
{
    BrowserOnScreen f (mixedLibrary().lists);
    int rebuilds = 0;

    struct Counter : public ZRKPresetViewModel::Listener
    {
        explicit Counter (int& count) : n (count) {}
        void presetDataChanged() override { ++n; }
        void viewChanged (ZRKPresetViewModel::View) override {}
        int& n;
    } counter (rebuilds);

    // The counter is declared after the fixture and so destroyed before it, which is why it is
    // removed again at the end; otherwise the model would keep a dangling pointer.
    f.services.model->addListener (&counter);

    f.click (rowCentre (3));
    // The model and the session keep the pack's full name, even though the row shows the shortened
    // one.
    EXPECT_EQ (f.services.model->getSelectedPackName(), "HP - Drums - Vol 1");
    EXPECT_TRUE (f.view->getRows()[3]->getToggleState());
    EXPECT_FALSE (f.view->getRows()[1]->getToggleState());
    EXPECT_EQ (f.services.session.getTree().getProperty (ZRKPresetViewModel::selectedPackId).toString(), "HP - Drums - Vol 1");

    // Selecting the same pack again is not filtered out: one notification per click makes two.
    f.click (rowCentre (3));
    EXPECT_EQ (rebuilds, 2) << "clicking the selected row selects it again";
    EXPECT_TRUE (f.view->getRows()[3]->getToggleState());

    f.services.model->removeListener (&counter);
}

TEST (ZRKPackBrowser, ASelectedPackBelowTheViewIsScrolledUpToItsBottomEdge)
{
    auto library = LibraryBuilder().pack ("User", user, { "Default" });

    // Favorites and "User" come before these 11 packs, so there are 13 rows and the last index is
    // 12.
    for (int i = 1; i <= 11; ++i)
        library.pack ("Pack " + std::to_string (i), factory, { "Preset " + std::to_string (i) });

    BrowserOnScreen f (library.lists);
    EXPECT_EQ (f.view->getViewport().getViewPositionY(), 0);

    // The selection is made on the model and not by a click, since the row is out of sight; the
    // view has to follow it and scroll.
    f.services.model->setSelectedPack (f.services.model->getPacks().back());
    PresetBrowserServices::settle();

    const auto lastRow = static_cast<int> (f.view->getRows().size()) - 1;
    EXPECT_EQ (lastRow, 12);
    // The last row's bottom edge is 12 x 46 + 42 = 594; with 318 pixels visible the view must
    // start at 276, no further than needed to show the whole row.
    EXPECT_EQ (f.view->getViewport().getViewPositionY(), lastRow * 46 + 42 - 318);
}

TEST (ZRKPackBrowser, AUserPackOffersToRevealAnExistingFolderOnly)
{
    RecordingDesktop desktop;
    BrowserOnScreen f (mixedLibrary().pack ("Mine", user, { "Saw" }).lists);
    const auto& packs = f.services.model->getPacks();
    ASSERT_EQ (packs[2].name, "Mine");

    // dismissAllActiveMenus tells whether a menu was open, so it serves both as the check and as
    // the clean-up.
    f.click (rowCentre (2), juce::ModifierKeys::rightButtonModifier);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "the folder does not exist";

    packs[2].path.createDirectory();
    f.click (rowCentre (2), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_EQ (f.services.model->getSelectedPackName(), "User") << "a right click selects nothing";

    // The menu was dismissed without a choice, so its action is called directly with the id that
    // the menu item would have returned.
    f.view->handleMenuChoice (packs[2], ZRKPackBrowser::menuItemId);
    EXPECT_EQ (desktop.revealed, juce::StringArray (packs[2].path.getFullPathName()));

    // With "Mine" added, rows 4 and 5 are "Drums - Vol 1" and "Dark Keys". Row 3, the list pack,
    // is skipped because it does have a menu.
    for (const auto row : { 0, 4, 5 })
    {
        f.click (rowCentre (row), juce::ModifierKeys::rightButtonModifier);
        EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "Favorites, factory and artist packs have no menu; row " << row;
    }
}

TEST (ZRKPackBrowser, VerifyingAListPackReportsMissingPresetsOrSuccess)
{
    BrowserOnScreen f (mixedLibrary().lists);
    // A copy, so it stays valid whatever the model does with its own list in the meantime.
    const auto picks = f.services.model->getPacks()[2];
    ASSERT_EQ (picks.name, "Picks");

    f.click (rowCentre (2), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());

    const auto presets = ZRKPaths::getPresetsFolder();
    // An empty file is enough, because verifying a list looks for the presets' existence and not
    // their content.
    ASSERT_TRUE (presets.getChildFile ("User/Lead.xml").create());

    // A list file holds one path per line, relative to the presets folder. It is read anew at each
    // verification, so rewriting it changes the next result.
    picks.path.replaceWithText ("User/Lead.xml\nUser/Gone.xml\n");
    f.view->handleMenuChoice (picks, ZRKPackBrowser::menuItemId);

    picks.path.replaceWithText ("User/Lead.xml\n");
    f.view->handleMenuChoice (picks, ZRKPackBrowser::menuItemId);

    // One issue per verification, in the order they were run; the first names only the path that
    // was not found.
    const auto issues = f.services.issues.getIssues();
    ASSERT_EQ (issues.size(), 2u);
    EXPECT_EQ (issues[0]->getTitle(), "Alert");
    EXPECT_EQ (issues[0]->getMessage(), "Could not find presets matching with the following paths:\nUser/Gone.xml\n");
    EXPECT_EQ (issues[1]->getTitle(), "Success");
    EXPECT_EQ (issues[1]->getMessage(), "Successfully verified preset list \"Picks\"");
}

TEST (ZRKPackBrowser, RowsAreReusedByPositionAndARebuildKeepsAnEarlierRightClickAction)
{
    BrowserOnScreen f (mixedLibrary().lists);
    // The raw pointer is kept to compare identity later: after the rebuild the same button has to
    // stand in third place.
    auto* thirdRow = f.view->getRows()[2].get();
    ASSERT_TRUE (thirdRow->onRightClick != nullptr) << "the list pack's verify action";

    f.services.provider->lists = LibraryBuilder().pack ("User", user, { "Default" }).pack ("Factory A", factory, { "X" })
                                     .pack ("Factory B", factory, { "Y" }).lists;
    // Replacing the provider's lists changes nothing on its own; the message makes the model read
    // them again, and settling lets the rows follow.
    f.services.post ("PRESET_FAVORITE_CHANGED");
    PresetBrowserServices::settle();

    EXPECT_EQ (f.texts(), (Strings { "Favorites", "User", "Factory A", "Factory B" }));
    EXPECT_EQ (f.view->getRows()[2].get(), thirdRow);
    EXPECT_TRUE (thirdRow->onRightClick != nullptr);
}
