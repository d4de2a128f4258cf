/*
 * Puts a preset selector on a window of its own and checks it by its effects: the name button's
 * text, the messages a name click posts and the loads the arrows ask for. A test builds a library,
 * drives the selector with clicks or posted messages, then reads the button, the message recorder
 * or the provider's list of loads. That list keeps growing, so the test that clicks twice clears
 * it in between.
 */
#include <gtest/gtest.h>

#include "presets/ZRKCurrentPresetInfo.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/PresetBrowserServices.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/shell/ZRKPresetSelector.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;
    using Strings = std::vector<std::string>;

    // The click positions below depend on this size: with 16 pixels for each arrow, the name takes
    // x from 16 up to 184.
    constexpr int selectorWidth = 200, selectorHeight = 24;
    constexpr int presetSelectorUser = ZRKPresetPackType::user, presetSelectorFactory = ZRKPresetPackType::factory;

    /** A selector over a library, on a window of its own, hearing the messages of a name click. */
    struct SelectorOnScreen : public PresetViewOnScreen<ZRKPresetSelector>
    {
        explicit SelectorOnScreen (const ZRKPresetLists& lists) : PresetViewOnScreen (lists, selectorWidth, selectorHeight)
        {
            messages.subscribe ("CLOSE_MOD_MATRIX");
            messages.subscribe ("SHOW_PRESET_BROWSER_VIEW");
        }

        void clickAt (float x) { click (juce::Point<float> (x, 12.0f)); }

        /** What the preset manager does at the end of a load. */
        void finishLoad (const juce::String& name)
        {
            // The name has to be in place before the message goes out, since the button is
            // expected to show it as soon as post returns.
            services.presets->getCurrentPresetInfo().name = name;
            services.post ("PRESET_LOAD_FINISHED");
        }

        // The recorder takes the address of the inherited services, which are built before it and
        // destroyed after it.
        MessageRecorder messages { &services };
    };
}

TEST (ZRKPresetSelector, ShowsTheLoadedPresetsNameAsNamesAreShown)
{
    SelectorOnScreen f (LibraryBuilder().pack ("User", presetSelectorUser, { "Default" }).lists);
    EXPECT_EQ (f.view->nameButton.getButtonText(), "Default");

    f.finishLoad ("HP - dark keys");
    EXPECT_EQ (f.view->nameButton.getButtonText(), "HP - Dark Keys");
    constexpr float pictureScale = 3.0f;
    writePng (render (juce::roundToInt (selectorWidth * pictureScale), juce::roundToInt (selectorHeight * pictureScale),
                      [&f] (juce::Graphics& g) { g.drawImageAt (snapshot (*f.view, pictureScale), 0, 0); },
                      ZRKPalette::get().grey[9]), "PresetSelector");

    f.services.presets->getCurrentPresetInfo().name = "lfo bass";
    f.services.post ("PRESET_SAVED");
    EXPECT_EQ (f.view->nameButton.getButtonText(), "LFO Bass");

    EXPECT_EQ (f.view->previousButton.getBounds(), juce::Rectangle<int> (0, 0, 16, 24));
    EXPECT_EQ (f.view->nameButton.getBounds(), juce::Rectangle<int> (16, 0, 168, 24));
    EXPECT_EQ (f.view->nextButton.getBounds(), juce::Rectangle<int> (184, 0, 16, 24));
    EXPECT_EQ (f.view->nameButton.styleIndex, ZRKButtonStyle::textOne);
    EXPECT_EQ (f.view->nextButton.styleIndex, ZRKButtonStyle::flatSVG);
}

TEST (ZRKPresetSelector, ANameClickClosesTheMatrixThenTogglesThePopup)
{
    SelectorOnScreen f (LibraryBuilder().pack ("User", presetSelectorUser, { "Default" }).lists);

    f.clickAt (100.0f);

    // The order counts: the matrix must close first.
    ASSERT_EQ (f.messages.messages.size(), 2u);
    EXPECT_EQ (f.messages.messages[0].name, "CLOSE_MOD_MATRIX");
    EXPECT_EQ (f.messages.messages[1].name, "SHOW_PRESET_BROWSER_VIEW");
    EXPECT_TRUE (f.services.provider->loads.empty());
}

TEST (ZRKPresetSelector, TheArrowsLoadTheNeighboursAndLeaveAOnePresetPackForTheNextPackWithPresets)
{
    SelectorOnScreen f (LibraryBuilder()
                            .pack ("User", presetSelectorUser, { "Default" })
                            .pack ("Empty", presetSelectorFactory, {})
                            .pack ("Keys", presetSelectorFactory, { "Organ", "Piano" })
                            .lists);

    // The point lies in the next arrow, which starts at 184. User has no second preset, so the
    // search moves on, skips Empty and takes the first preset of Keys.
    f.clickAt (192.0f);
    EXPECT_EQ (f.services.provider->loads, Strings { "Keys/Organ" });
    EXPECT_EQ (f.services.model->getSelectedPackName(), "Keys");

    f.services.provider->loads.clear();
    f.clickAt (8.0f);
    EXPECT_EQ (f.services.provider->loads, Strings { "User/Default" }) << "backwards from the selected pack, past the empty one";
}
