/*
 * Checks the view that pairs a list on the left, of packs or of tags, with the preset list on the
 * right. The model's current view decides which left list is visible, and the switch at the top
 * both changes that state and reflects it. The fixture prepares the favourite, the tags and the
 * selected pack before a test starts, so every test begins in the pack view with filled lists.
 * Layout and visibility are read from the components, while the drawing is checked by single
 * pixels of a picture composed over the popup's background.
 */
#include <gtest/gtest.h>

#include "support/ui/EditorHarness.h"
#include "support/ui/PresetBrowserServices.h"
#include "tables/ZRKPalette.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/shell/ZRKPresetLoadView.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    // The parts fill this size exactly: the preset list ends at 333 + 330 = 663 and all lists end
    // at 52 + 337 = 389.
    constexpr int presetLoadViewViewWidth = 663, presetLoadViewViewHeight = 389;
    constexpr int presetLoadViewUser = ZRKPresetPackType::user, presetLoadViewFactory = ZRKPresetPackType::factory, presetLoadViewArtist = ZRKPresetPackType::artist;

    /** Three packs and twenty presets, some tagged, one a favourite. */
    LibraryBuilder fixtureLibrary()
    {
        // Names and tags overlap across packs in places and differ in letter case, which gives the
        // written pictures varied rows and chips. The loaded preset lies in the drums pack, the
        // one the fixture selects, so its row is among those shown.
        return LibraryBuilder()
            .pack ("User", presetLoadViewUser, { "Default", "my lead", "wide pad", "sub drop" },
                   { { "my lead", { "Lead" } }, { "wide pad", { "Pad", "Wide" } }, { "sub drop", { "Bass" } } })
            .pack ("HP - Drums - Vol 1", presetLoadViewFactory,
                   { "Kick crusher", "snare fuzz", "Hat grit", "tom rumble", "room smash", "clap tape", "perc fold", "loop shred" },
                   { { "Kick crusher", { "Drums", "Punchy" } }, { "snare fuzz", { "Drums" } }, { "Hat grit", { "Drums", "Bright" } },
                     { "tom rumble", { "Drums" } }, { "room smash", { "Drums", "Wide" } }, { "clap tape", { "Drums", "Lo-fi" } },
                     { "perc fold", { "Drums" } }, { "loop shred", { "Drums", "Punchy" } } })
            .pack ("dark keys", presetLoadViewArtist,
                   { "Tape organ", "broken rhodes", "Glass piano", "lfo keys", "warm wurli", "bit keys", "reed fold", "fuzz clav" },
                   { { "Tape organ", { "Keys", "Lo-fi" } }, { "broken rhodes", { "Keys", "Warm" } }, { "Glass piano", { "Keys", "Bright" } },
                     { "lfo keys", { "Keys" } }, { "warm wurli", { "Keys", "Warm" } }, { "bit keys", { "Keys", "Lo-fi" } },
                     { "reed fold", { "Keys" } }, { "fuzz clav", { "Keys", "Punchy" } } })
            .loaded (libraryPreset ("HP - Drums - Vol 1", "Hat grit", presetLoadViewFactory));
    }

    /** A load view over the fixture library (tags read, one favourite, the drums pack selected), on a window of its own. */
    struct ViewOnScreen : public PresetViewOnScreen<ZRKPresetLoadView>
    {
        ViewOnScreen() : PresetViewOnScreen (fixtureLibrary().lists, presetLoadViewViewWidth, presetLoadViewViewHeight)
        {
            // The favourite is put into the provider directly, so the message after it is what
            // tells the model to look again.
            services.provider->favourites.insert (libraryPreset ("HP - Drums - Vol 1", "snare fuzz", presetLoadViewFactory).filePath.getFullPathName().toStdString());
            services.post ("PRESET_FAVORITE_CHANGED");
            services.model->ensureTagsLoaded();
            // Index 2 is the drums pack in the model's own order, which is not bound to follow the
            // builder's order.
            services.model->setSelectedPack (services.model->getPacks()[2]);
            // Lets the posted message and the model's changes reach the lists before a test reads
            // them.
            PresetBrowserServices::settle();
        }

        /** The view over the popup's gradient, as the popup shows it. */
        juce::Image picture()
        {
            // Starts from an empty image and paints the background first and the view last; in the
            // other order the gradient would cover the view. The gradient runs only downwards, so
            // without the view every inner pixel of one line has the same colour, which the panel
            // edge check below relies on.
            const auto& palette = ZRKPalette::get();
            auto image = render (presetLoadViewViewWidth, presetLoadViewViewHeight, [] (juce::Graphics&) {});
            juce::Graphics g (image);
            g.setGradientFill (juce::ColourGradient (palette.grey[5], 0.0f, 0.0f, palette.grey[7], 0.0f, static_cast<float> (presetLoadViewViewHeight), false));
            g.fillRoundedRectangle (0.5f, 0.5f, presetLoadViewViewWidth - 1.0f, presetLoadViewViewHeight - 1.0f, 7.5f);
            g.drawImageAt (snapshot (*view), 0, 0);
            return image;
        }
    };
}

// Both left lists share one rectangle, so exactly one of them may be visible in a load view and
// neither in the save view. Their right edge at 338 reaches 5 px into the preset list, which
// starts at 333.
TEST (ZRKPresetLoadView, TheSwitchChangesTheModelsViewAndTheLeftListFollowsIt)
{
    ViewOnScreen f;
    auto& view = *f.view;

    EXPECT_EQ (view.viewSwitch.getBounds(), juce::Rectangle<int> (240, 10, 184, 32));
    EXPECT_EQ (view.packBrowser.getBounds(), juce::Rectangle<int> (0, 52, 338, 337));
    EXPECT_EQ (view.tagBrowser.getBounds(), juce::Rectangle<int> (0, 52, 338, 337));
    EXPECT_EQ (view.presetBrowser.getBounds(), juce::Rectangle<int> (333, 52, 330, 337));
    EXPECT_TRUE (view.packBrowser.isVisible());
    EXPECT_FALSE (view.tagBrowser.isVisible());
    EXPECT_FALSE (view.viewSwitch.getToggleState());

    // The switch spans x 240 to 424 with its middle at 332, so 380 hits the tag half. The y of 26
    // is its vertical centre, 10 + 16.
    f.click ({ 240.0f + 140.0f, 26.0f });
    EXPECT_EQ (f.services.model->getView(), ZRKPresetViewModel::tagView);
    EXPECT_FALSE (view.packBrowser.isVisible());
    EXPECT_TRUE (view.tagBrowser.isVisible());
    EXPECT_TRUE (view.viewSwitch.getToggleState());
    EXPECT_TRUE (view.presetBrowser.isVisible());

    // An x of 280 lies in the left half, which leads back to the packs.
    f.click ({ 240.0f + 40.0f, 26.0f });
    EXPECT_EQ (f.services.model->getView(), ZRKPresetViewModel::packView);
    EXPECT_TRUE (view.packBrowser.isVisible());

    // Changed through the model rather than by a click, to show that the lists and the switch
    // follow the model whatever the cause. The save view is neither half of the switch, so the
    // switch has to read as off.
    f.services.model->setView (ZRKPresetViewModel::saveView);
    PresetBrowserServices::settle();
    EXPECT_FALSE (view.packBrowser.isVisible());
    EXPECT_FALSE (view.tagBrowser.isVisible());
    EXPECT_FALSE (view.viewSwitch.getToggleState());
}

TEST (ZRKPresetLoadView, DrawsThePresetPanelTheSeparatorAndBothLists)
{
    ViewOnScreen f;
    const auto& palette = ZRKPalette::get();

    const auto packs = f.picture();
    // Nothing compares the written picture with a reference; only the pixels sampled below can
    // fail the test.
    writePng (packs, "PresetLoadView_packs");

    // The preset list's viewport ends 321 px into the list, at 333 + 321 = 654, so x 660 shows
    // bare panel with no row or scroll bar over it.
    EXPECT_EQ (pixelAt (packs, 660, 300), palette.grey[9]) << "the preset panel right of its rows";
    // Both pixels are on one line, where the background gradient has a single colour, so equal
    // values mean that the panel has not started by x 332.
    EXPECT_EQ (pixelAt (packs, 332 + 0, 300).getARGB(), pixelAt (packs, 331, 300).getARGB()) << "nothing of the panel left of x 333";
    EXPECT_EQ (pixelAt (packs, 332, 51).getAlpha(), 0xff);
    // The line at y 51 is directly above the lists, which start at 52. Comparing x 332 with x 20
    // checks the fade without fixing any exact colour.
    EXPECT_GT (pixelAt (packs, 332, 51).getBrightness(), pixelAt (packs, 20, 51).getBrightness()) << "the separator is brightest in its middle";

    f.click ({ 240.0f + 140.0f, 26.0f });
    // Selects one tag first, so that the second picture shows a chosen chip as well as available
    // ones.
    f.click (*f.view->tagBrowser.getAvailableChips()[0]);
    writePng (f.picture(), "PresetLoadView_tags");
    EXPECT_EQ (f.view->tagBrowser.getSelectedChips().size(), 1u);
}

// Compares with the shared help text itself, so rewording that text does not break the test.
TEST (ZRKPresetLoadView, ThePacksTagsSwitchShowsTheBrowserViewHelpText)
{
    ViewOnScreen f;
    EXPECT_EQ (f.view->viewSwitch.getTooltip().toStdString(), ZRKHelpTexts::BrowserView.toStdString());
}
