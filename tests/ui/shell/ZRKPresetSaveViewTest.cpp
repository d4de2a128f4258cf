/*
 * Exercises the view that saves a preset under a name and a set of tags. Tags are shown as chips
 * in two lists, chosen and available, and a click moves a tag from one to the other. A finished
 * load fills in the name and the chosen tags, and saving hands both to the provider, empties the
 * fields and asks the popup to close. The fixture reads the tags before a test starts and stands
 * in for the end of a load. Key presses and posted messages take effect on the message loop, so
 * its helpers settle before they return.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "support/ui/PresetBrowserServices.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/foundation/ZRKComponentShadow.h"
#include "ui/shell/ZRKPresetSaveView.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;
    using Strings = std::vector<std::string>;

    constexpr int presetSaveViewViewWidth = 663, presetSaveViewViewHeight = 389;
    constexpr int presetSaveViewUser = ZRKPresetPackType::user, presetSaveViewFactory = ZRKPresetPackType::factory;

    /** "User" with Default; a presetSaveViewFactory pack whose presets carry tags. */
    LibraryBuilder presetSaveViewTaggedLibrary()
    {
        // Gives three different tags in all. "lfo fx" is in lower case to show that known
        // abbreviations come out as "LFO FX" and not as "Lfo Fx".
        return LibraryBuilder()
            .pack ("User", presetSaveViewUser, { "Default" })
            .pack ("Keys", presetSaveViewFactory, { "dark keys", "Organ" }, { { "dark keys", { "Warm", "Dark" } }, { "Organ", { "lfo fx" } } });
    }

    /** A save view over a library with its tags read, on a window of its own, hearing the popup's closing. */
    struct PresetSaveViewViewOnScreen : public PresetViewOnScreen<ZRKPresetSaveView>
    {
        explicit PresetSaveViewViewOnScreen (const ZRKPresetLists& lists) : PresetViewOnScreen (lists, presetSaveViewViewWidth, presetSaveViewViewHeight)
        {
            hides.subscribe ("HIDE_PRESET_VIEW");
            // The available chips come from the tags in the library, so these are read and settled
            // here, before a test looks at the lists.
            services.model->ensureTagsLoaded();
            PresetBrowserServices::settle();
        }

        /** What the model hears at the end of a load. */
        void finishLoad (const ZRKPresetViewModelPreset& preset)
        {
            // Set ahead of the message, so that the model finds the new preset when the message
            // makes it look.
            services.provider->lists.loadedPreset = preset;
            services.post ("PRESET_LOAD_FINISHED");
            PresetBrowserServices::settle();
        }

        /** Return as the field hears it; the field answers on the message loop. */
        static void pressReturn (ZRKPresetViewTextEditor& field)
        {
            field.editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            PresetBrowserServices::settle();
        }

        static Strings texts (const std::vector<std::unique_ptr<ZRKButton>>& chips)
        {
            return textsOf (chips, [] (ZRKButton& b) { return b.getButtonText(); });
        }

        Strings chosen() const { return texts (view->getChosenChips()); }
        Strings available() const { return texts (view->getAvailableChips()); }

        MessageRecorder hides { &services };
    };

    /** The drop shadow that follows a component, among its siblings; null when there is none. */
    ZRKComponentShadow* shadowOf (juce::Component& target)
    {
        // Looks only among the children of the target's parent, so the target must already have
        // been added to a component. The target comparison is needed because siblings can have
        // shadows of their own.
        for (auto* sibling : target.getParentComponent()->getChildren())
            if (auto* shadow = dynamic_cast<ZRKComponentShadow*> (sibling); shadow != nullptr && shadow->getTargetComponent() == &target)
                return shadow;

        return nullptr;
    }
}

// A text field of the same class brings a shadow by default and the save view turns it off for its
// two fields. The extra field is the control: without it, the test could not tell a disabled
// shadow from one that is never on.
TEST (ZRKPresetSaveView, TheNameAndTagFieldsCastNoShadow)
{
    PresetSaveViewViewOnScreen f (presetSaveViewTaggedLibrary().lists);
    ZRKPresetViewTextEditor alone (&f.services);
    // Gives the field a parent, which the shadow search needs; it is not made visible.
    f.view->addChildComponent (alone);
    ASSERT_NE (shadowOf (alone), nullptr);
    EXPECT_TRUE (shadowOf (alone)->isShadowEnabled()) << "a field elsewhere keeps its shadow";

    for (auto* field : { &f.view->nameEditor, &f.view->tagEditor })
    {
        ASSERT_NE (shadowOf (*field), nullptr);
        EXPECT_FALSE (shadowOf (*field)->isShadowEnabled());
    }

    // The field belongs to the test, not to the view, so it is taken out while both still exist.
    f.view->removeChildComponent (&alone);
}

// The suggestion follows each load as long as the field holds no text of the user's own. Loading
// Default clears an earlier suggestion instead of keeping it.
TEST (ZRKPresetSaveView, TheNameFieldSuggestsTheLoadedPresetUntilTheUserTypes)
{
    PresetSaveViewViewOnScreen f (presetSaveViewTaggedLibrary().lists);
    auto& name = f.view->nameEditor.editor;
    EXPECT_EQ (name.getText(), "") << "Default is never suggested";
    EXPECT_EQ (name.getTextToShowWhenEmpty(), "Preset name");

    f.finishLoad (libraryPreset ("Keys", "dark keys", presetSaveViewFactory));
    EXPECT_EQ (name.getText(), "Dark Keys");
    // The library lists these tags as "Warm", "Dark"; the chips are sorted by name.
    EXPECT_EQ (f.chosen(), (Strings { "Dark", "Warm" })) << "the loaded preset's tags are chosen";

    f.finishLoad (libraryPreset ("User", "Default"));
    EXPECT_EQ (name.getText(), "");

    // The second argument keeps JUCE from sending a change message, so the typed name has to
    // survive the next load without the view having been told of the edit.
    name.setText ("My Lead", false);
    f.finishLoad (libraryPreset ("Keys", "Organ", presetSaveViewFactory));
    EXPECT_EQ (name.getText(), "My Lead");
}

// Runs the same checks for both ways of saving, each on a fresh view, so that neither can drift
// from the other.
TEST (ZRKPresetSaveView, ReturnInTheNameFieldSavesLikeTheButtonAndClosesThePopup)
{
    for (const auto byButton : { false, true })
    {
        SCOPED_TRACE (byButton ? "Save button" : "Return");
        PresetSaveViewViewOnScreen f (presetSaveViewTaggedLibrary().lists);
        // Supplies the name and the tags to save without any typing.
        f.finishLoad (libraryPreset ("Keys", "dark keys", presetSaveViewFactory));
        // An unfinished tag must not end up among the saved tags, and its text must be gone after
        // the save.
        f.view->tagEditor.editor.setText ("half typed", false);
        f.view->getAvailableViewport().setViewPosition (0, 10);

        if (byButton)
            f.click (f.view->saveButton);
        else
            PresetSaveViewViewOnScreen::pressReturn (f.view->nameEditor);

        ASSERT_EQ (f.services.provider->saves.size(), 1u);
        EXPECT_EQ (f.services.provider->saves[0].first, "Dark Keys");
        // Only the two chosen chips are saved; "half typed" was never turned into a tag.
        EXPECT_EQ (f.services.provider->saves[0].second, (Strings { "Dark", "Warm" }));
        EXPECT_EQ (f.hides.messages.size(), 1u);
        EXPECT_EQ (f.view->nameEditor.editor.getText(), "");
        EXPECT_EQ (f.view->tagEditor.editor.getText(), "");
        EXPECT_EQ (f.view->getAvailableViewport().getViewPositionY(), 0);
    }
}

TEST (ZRKPresetSaveView, AChipClickMovesItsTagBetweenTheListsAndFavouritesAreNeverOffered)
{
    PresetSaveViewViewOnScreen f (presetSaveViewTaggedLibrary().lists);
    // Makes a favourite exist, so that a favourites entry could show up among the tags if the view
    // did not leave it out.
    f.services.provider->favourites.insert (libraryPreset ("Keys", "Organ", presetSaveViewFactory).filePath.getFullPathName().toStdString());
    f.services.post ("PRESET_FAVORITE_CHANGED");
    PresetBrowserServices::settle();

    EXPECT_EQ (f.chosen(), Strings {});
    EXPECT_EQ (f.available(), (Strings { "Dark", "LFO FX", "Warm" }));

    // Index 1 is "LFO FX" in the sorted list Dark, LFO FX, Warm.
    f.click (*f.view->getAvailableChips()[1]);
    EXPECT_EQ (f.chosen(), Strings { "LFO FX" });
    writePng (snapshot (*f.view), "PresetSaveView");
    EXPECT_EQ (f.available(), (Strings { "Dark", "Warm" }));
    EXPECT_TRUE (f.view->getChosenChips()[0]->getToggleState());
    EXPECT_EQ (f.view->getChosenChips()[0]->styleIndex, ZRKButtonStyle::presetBrowserTag);

    f.click (*f.view->getChosenChips()[0]);
    EXPECT_EQ (f.chosen(), Strings {});

    // Both clicks use index 0 and still choose two tags: once "Dark" has moved away, "LFO FX" is
    // first. The list is fetched again for each click because the one before has changed it.
    f.click (*f.view->getAvailableChips()[0]);
    f.click (*f.view->getAvailableChips()[0]);
    EXPECT_EQ (f.chosen(), (Strings { "Dark", "LFO FX" }));
    f.click (f.view->clearAllButton);
    EXPECT_EQ (f.chosen(), Strings {});
    // Clearing returns the chosen tags to the available list, so all three are on offer again.
    EXPECT_EQ (f.available().size(), 3u);
}

// A tag that no preset has yet can be made by typing it, and it is chosen at once. The favourites
// name is turned down with an issue for the user, and the field is emptied in both cases.
TEST (ZRKPresetSaveView, ReturnInTheTagFieldCreatesATagAndTheFavouritesNameIsRefused)
{
    PresetSaveViewViewOnScreen f (presetSaveViewTaggedLibrary().lists);
    auto& tagField = f.view->tagEditor;

    tagField.editor.setText ("Gritty", false);
    PresetSaveViewViewOnScreen::pressReturn (tagField);
    EXPECT_EQ (f.chosen(), Strings { "Gritty" });
    EXPECT_EQ (tagField.editor.getText(), "");

    tagField.editor.setText ("Favorites", false);
    PresetSaveViewViewOnScreen::pressReturn (tagField);
    // The refused name leaves the earlier choice untouched.
    EXPECT_EQ (f.chosen(), Strings { "Gritty" });
    EXPECT_EQ (tagField.editor.getText(), "");

    const auto issues = f.services.issues.getIssues();
    ASSERT_EQ (issues.size(), 1u);
    EXPECT_EQ (issues[0]->getTitle(), "Invalid preset tag");
    EXPECT_EQ (issues[0]->getMessage(), "Cannot use \"Favorites\" as a tag.");
}

TEST (ZRKPresetSaveView, ChipListsWrapBeforeTheirLimitAndScrollVertically)
{
    std::vector<std::string> tags;

    for (int i = 1; i <= 30; ++i)
        tags.push_back ("Tag number " + std::to_string (i));

    // One preset carries all thirty tags, and Default, which has none, is the loaded one, so every
    // tag starts out as available.
    PresetSaveViewViewOnScreen f (LibraryBuilder().pack ("User", presetSaveViewUser, { "Default", "Lead" }, { { "Lead", tags } }).lists);
    const auto& chips = f.view->getAvailableChips();
    ASSERT_EQ (chips.size(), tags.size());

    for (size_t i = 1; i < chips.size(); ++i)
    {
        const auto previous = chips[i - 1]->getBounds();
        const auto bounds = chips[i]->getBounds();

        if (bounds.getY() == previous.getY())
            EXPECT_EQ (bounds.getX(), previous.getRight() + 8);
        else
            EXPECT_EQ (bounds.getPosition(), juce::Point<int> (0, previous.getY() + 28));

        // The limit applies to chips that follow another on their line. A chip at x 0 counts as 0
        // and passes at any width, since wrapping it again would gain nothing.
        EXPECT_LT (bounds.getX() == 0 ? 0 : bounds.getRight(), 288);
    }

    auto* content = f.view->getAvailableViewport().getViewedComponent();
    EXPECT_EQ (content->getWidth(), 294);
    // The content ends exactly at the last chip, with no space below it.
    EXPECT_EQ (content->getHeight(), chips.back()->getBottom());
    EXPECT_GT (content->getHeight(), 136);
    EXPECT_TRUE (f.view->getAvailableViewport().getVerticalScrollBar().isVisible());
}
