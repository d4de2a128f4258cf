/*
 * Checks the tag browser on a window of its own and the chip layout under it. A test builds a
 * library with tags, waits until the model has read them, clicks chips and compares the texts of
 * the selected and the available list. A click changes the model's selected tags, and both lists
 * and the session property follow from it. The row test takes the expected places from the chips'
 * own widths, so it does not depend on fixed text sizes.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "support/ui/PresetBrowserServices.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKTagBrowser.h"
#include "ui/shell/ZRKTagChipFlow.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;
    using Strings = std::vector<std::string>;

    constexpr int tagBrowserBrowserWidth = 338, tagBrowserBrowserHeight = 337;
    constexpr int tagBrowserUser = ZRKPresetPackType::user, tagBrowserFactory = ZRKPresetPackType::factory;

    /** Five tagged presets: Warm on three, Dark on two, Bright and "hp - sub" on one each. */
    LibraryBuilder tagBrowserTaggedLibrary()
    {
        return LibraryBuilder()
            .pack ("User", tagBrowserUser, { "Default" })
            .pack ("Keys", tagBrowserFactory, { "Organ", "Rhodes", "Pad", "Piano", "Sub" },
                   { { "Organ", { "Warm" } }, { "Rhodes", { "Warm", "Dark" } }, { "Pad", { "Warm", "Dark" } },
                     { "Piano", { "Bright" } }, { "Sub", { "hp - sub" } } });
    }

    /** A tag browser over a library with its tags read, on a window of its own. */
    struct TagBrowserBrowserOnScreen : public PresetViewOnScreen<ZRKTagBrowser>
    {
        explicit TagBrowserBrowserOnScreen (const ZRKPresetLists& lists) : PresetViewOnScreen (lists, tagBrowserBrowserWidth, tagBrowserBrowserHeight)
        {
            // The lists are complete only when the tags are read and the pending work has settled;
            // without both calls a test could look at them too early.
            services.model->ensureTagsLoaded();
            PresetBrowserServices::settle();
        }

        static Strings texts (const std::vector<std::unique_ptr<ZRKButton>>& chips)
        {
            return textsOf (chips, [] (ZRKButton& b) { return b.getButtonText(); });
        }

        Strings selected() const { return texts (view->getSelectedChips()); }
        Strings available() const { return texts (view->getAvailableChips()); }
    };
}

TEST (ZRKTagBrowser, ChipTextsShowTheTagAsNamesAreShownWithItsCount)
{
    struct Case
    {
        const char* tag;
        bool selected;
        std::uint64_t count;
        const char* text;
    };

    // The count is shown on an available chip and left out on a selected one. The favorites tag
    // gets the same special text in small letters and in capitals.
    const Case cases[] {
        { "bass", false, 12, "Bass \xc2\xb7 12" },
        { "hp - sub", true, 0, "HP - Sub" },
        { "favorites", true, 0, "\xe2\x99\xa5" },
        { "FAVORITES", false, 3, "\xe2\x99\xa5 \xc2\xb7 3" },
        { "lfo fx", false, 1, "LFO FX \xc2\xb7 1" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRKTagBrowser::chipText (c.tag, c.selected, c.count), juce::String::fromUTF8 (c.text)) << c.tag;
}

TEST (ZRKTagBrowser, WithNoTagSelectedEveryTagIsAvailableByCountThenName)
{
    TagBrowserBrowserOnScreen f (tagBrowserTaggedLibrary().lists);

    EXPECT_EQ (f.selected(), Strings {});
    // The highest count comes first; Bright and HP - Sub are both at 1, so their names decide.
    EXPECT_EQ (f.available(), (Strings { "Warm \xc2\xb7 3", "Dark \xc2\xb7 2", "Bright \xc2\xb7 1", "HP - Sub \xc2\xb7 1" }));

    for (const auto& chip : f.view->getAvailableChips())
    {
        EXPECT_EQ (chip->styleIndex, ZRKButtonStyle::presetBrowserTag);
        EXPECT_FALSE (chip->getToggleState());
    }

    EXPECT_EQ (f.view->getSelectedViewport().getBounds(), juce::Rectangle<int> (24, 60, 299, 80));
    EXPECT_EQ (f.view->getAvailableViewport().getBounds(), juce::Rectangle<int> (24, 182, 299, 150));
    EXPECT_EQ (f.view->getClearAllButton().getBounds(), juce::Rectangle<int> (209, 22, 96, 24));
    EXPECT_EQ (f.view->getSelectedViewport().getViewedComponent()->getBounds(), juce::Rectangle<int> (0, 0, 293, 20));
}

TEST (ZRKTagBrowser, AClickMovesAChipBetweenTheListsAndClearAllEmptiesTheSelection)
{
    TagBrowserBrowserOnScreen f (tagBrowserTaggedLibrary().lists);
    auto& tree = f.services.session.getTree();

    f.click (*f.view->getAvailableChips()[0]);
    EXPECT_EQ (f.selected(), Strings { "Warm" });
    // Rhodes and Pad carry Warm and also Dark, which gives 2. Bright and hp - sub share no preset
    // with Warm, so they disappear.
    EXPECT_EQ (f.available(), Strings { "Dark \xc2\xb7 2" }) << "counted over the presets carrying Warm only";
    EXPECT_TRUE (f.view->getSelectedChips()[0]->getToggleState());
    EXPECT_EQ (tree.getProperty (ZRKPresetViewModel::selectedTagsId).toString(), "Warm");

    // Index 0 now means Dark, as the first click took Warm out of this list.
    f.click (*f.view->getAvailableChips()[0]);
    // The selected list is in name order, not in the order of the clicks: Warm was chosen first
    // but comes second.
    EXPECT_EQ (f.selected(), (Strings { "Dark", "Warm" }));
    EXPECT_EQ (f.available(), Strings {});

    f.click (*f.view->getSelectedChips()[1]);
    EXPECT_EQ (f.selected(), Strings { "Dark" });
    // Warm comes back with 2, not its full 3, since only the presets with Dark are counted.
    EXPECT_EQ (f.available(), Strings { "Warm \xc2\xb7 2" });

    f.click (f.view->getClearAllButton());
    EXPECT_EQ (f.selected(), Strings {});
    EXPECT_EQ (f.available().size(), 4u);
    EXPECT_EQ (tree.getProperty (ZRKPresetViewModel::selectedTagsId).toString(), "");
}

TEST (ZRKTagBrowser, AChipOfATagTheModelNoLongerHoldsChangesNothing)
{
    TagBrowserBrowserOnScreen f (tagBrowserTaggedLibrary().lists);
    // The callback is copied, because a rebuild may destroy the chip that owns it before it is
    // called.
    const auto clickWarm = f.view->getAvailableChips()[0]->onClick;

    // The library loses its tags between the rebuild and the click.
    f.services.provider->lists = LibraryBuilder().pack ("User", tagBrowserUser, { "Default" }).pack ("Keys", tagBrowserFactory, { "Organ" }).lists;
    f.services.post ("PRESET_FAVORITE_CHANGED");
    pumpMessagesFor (5);
    // The selection is emptied so that a tag found in it afterwards can only have come from the
    // stale click.
    f.services.model->getSelectedTags().clear();

    clickWarm();
    EXPECT_TRUE (f.services.model->getSelectedTags().empty());
}

TEST (ZRKTagBrowser, ChipsFlowInRowsThatEndBeforeTheWrapLimit)
{
    Strings tags;

    for (const auto* word : { "Ambient", "Bass", "Cinematic", "Distorted", "Evolving", "Fat", "Glitch", "Hard",
                              "Industrial", "Jagged", "Kick", "Lo-fi", "Metallic", "Noisy", "Overdriven", "Punchy" })
        tags.push_back (word);

    // All sixteen tags sit on one preset, so their counts are equal and only the names set the
    // order.
    std::map<std::string, std::vector<std::string>> tagsOfPreset { { "Lead", tags } };
    TagBrowserBrowserOnScreen f (LibraryBuilder().pack ("User", tagBrowserUser, { "Default", "Lead" }, tagsOfPreset).lists);

    const auto& chips = f.view->getAvailableChips();
    ASSERT_EQ (chips.size(), tags.size());
    constexpr int wrapLimit = 287, rowStep = 25, gap = 5;
    int rows = 1;

    for (size_t i = 0; i < chips.size(); ++i)
    {
        SCOPED_TRACE (chips[i]->getButtonText());
        const auto bounds = chips[i]->getBounds();
        EXPECT_EQ (bounds.getHeight(), 20);
        EXPECT_EQ (bounds.getWidth(), juce::roundToInt (chips[i]->style->font.getStringWidthFloat (chips[i]->getButtonText())) + 20);

        if (i == 0)
        {
            EXPECT_EQ (bounds.getPosition(), juce::Point<int> (0, 0));
            continue;
        }

        const auto previous = chips[i - 1]->getBounds();
        const auto nextX = previous.getRight() + gap;

        // The comparison is strict: with the previous chip ending at 200, the next starts at 205
        // and a width of 81 still fits, while 82 would end at 287 exactly and wraps.
        if (nextX + bounds.getWidth() < wrapLimit)
        {
            EXPECT_EQ (bounds.getPosition(), juce::Point<int> (nextX, previous.getY()));
        }
        else
        {
            EXPECT_EQ (bounds.getPosition(), juce::Point<int> (0, previous.getY() + rowStep));
            ++rows;
        }
    }

    EXPECT_GT (rows, 2);
    EXPECT_EQ (f.view->getAvailableViewport().getViewedComponent()->getHeight(), (rows - 1) * rowStep + 20);
}

TEST (ZRKTagChipFlow, AChipWiderThanTheLimitGetsARowOfItsOwnAtTheLeftEdge)
{
    EditorServices services;
    std::vector<std::unique_ptr<ZRKButton>> chips;

    for (const auto* text : { "Short", "A very long tag name that cannot fit beside anything else at all", "Next" })
    {
        chips.push_back (std::make_unique<ZRKButton> (&services));
        chips.back()->setButtonText (text);
        chips.back()->setVisible (true);
    }

    const ZRKTagChipFlow flow { 287, 25, 5 };
    // The test proves something only if this chip really is too wide, so it stops here otherwise.
    ASSERT_GT (ZRKTagChipFlow::chipWidth (*chips[1]), 287);

    // The return value is the height used: three rows make 2 * 25 + 20 = 70. The last chip cannot
    // follow the wide one, whose right edge is already past 287.
    EXPECT_EQ (flow.layout (chips), 70);
    EXPECT_EQ (chips[0]->getPosition(), juce::Point<int> (0, 0));
    EXPECT_EQ (chips[1]->getPosition(), juce::Point<int> (0, 25));
    EXPECT_EQ (chips[2]->getPosition(), juce::Point<int> (0, 50));
}
