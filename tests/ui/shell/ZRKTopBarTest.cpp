/*
 * Checks the editor's top bar by laying it out, pressing its buttons through a test window and
 * reading back bounds, pixels, settings and posted messages. Several tests share BarOnScreen,
 * where the bar and the message recorder hang on the same services object, so a press, the setting
 * it changes and the messages it posts can be compared. To imitate a change made elsewhere, a test
 * writes the setting first and then posts the message announcing it, because the bar reads the
 * setting when the message arrives. The random preset test uses the real processor and preset
 * files on disk instead.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/ZRKMessageListener.h"
#include "core/ZRKPaths.h"
#include "plugin/VrexAudioProcessor.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetManagerInterface.h"
#include "support/IssueFixtures.h"
#include "support/ui/EditorHarness.h"
#include "texts/ZRKHelpTexts.h"
#include "support/ui/IssueEditorServices.h"
#include "support/ui/PresetBrowserServices.h"
#include "tables/ZRKPalette.h"
#include "ui/shell/ZRKShellIcons.h"
#include "ui/shell/ZRKVrexTopBar.h"

namespace
{
    using namespace vrex::test::ui;

    // The expected coordinates below hold for this size only. The bar's middle is x = 550, and the
    // icon buttons run from 270 to 830, which is 280 px to either side of it.
    constexpr int barWidth = 1100, barHeight = 36;

    /** Records the names of the messages the bar's buttons post, in order. */
    struct PostedMessages : public ZRKMessageListener
    {
        explicit PostedMessages (ZRKProcessorInterface* processorInterface) : ZRKMessageListener (processorInterface)
        {
            // Only the subscribed names below reach this handler, so a comparison with the whole
            // list also proves that none of these four was posted too often or in another order.
            handler = [this] (const ZRKMessage* message) { names.add (message->name); };

            for (const auto* name : { "CLOSE_MOD_MATRIX", "SHOW_SAVE_PRESET_VIEW", "SHOW_ACTIONABLE_ISSUE_POPUP", "TOOLTIP_STATE_CHANGED" })
                subscribe (name);
        }

        juce::StringArray names;
    };

    /** The product's bar at the design width on a window of its own. */
    struct BarOnScreen
    {
        BarOnScreen()
        {
            bar.setBounds (0, 0, barWidth, barHeight);
        }

        void click (juce::Component& child)
        {
            // The child's bounds are relative to the bar, and the bar fills the window from (0,
            // 0), so they serve as window coordinates. This holds for direct children of the bar
            // only.
            const auto centre = child.getBounds().getCentre().toFloat();
            window.pressMouse (centre);
            window.releaseMouse (centre);
        }

        // The order of these members matters: the recorder and the bar take a pointer to the
        // services, and the window takes the bar, so each must be built after what it uses and
        // destroyed before it.
        IssueEditorServices services;
        PostedMessages posted { &services };
        ZRKVrexTopBar bar { &services, ZRKShellIcons::productWordmark, std::strlen (ZRKShellIcons::productWordmark), nullptr };
        DesktopWindow window { bar, barWidth, barHeight };
    };
}

TEST (ZRKTopBar, AtTheDesignWidthButtonsSelectorAndSeparatorsSitWhereTheBarIsDrawn)
{
    BarOnScreen f;
    EXPECT_EQ (f.bar.getPresetSelector(), nullptr) << "a bar without a preset model has no selector";
    EXPECT_EQ (f.bar.getCentreComponent(), nullptr);

    // The second bar gets a preset model and therefore a selector. It needs no window, since only
    // its layout and a snapshot are checked. The services are declared first so that they outlive
    // the bar using their model.
    PresetBrowserServices presets;
    presets.useLibrary (vrex::test::LibraryBuilder().pack ("User", ZRKPresetPackType::user, { "Default" }).lists);
    ZRKVrexTopBar withModel { &presets, ZRKShellIcons::productWordmark, std::strlen (ZRKShellIcons::productWordmark), presets.model.get() };
    withModel.setBounds (0, 0, barWidth, barHeight);
    ASSERT_NE (withModel.getPresetSelector(), nullptr);
    EXPECT_EQ (withModel.getCentreComponent(), withModel.getPresetSelector());
    EXPECT_EQ (withModel.getPresetSelector()->getParentComponent(), &withModel);
    // 250 px wide from 425 puts the selector's middle at 425 + 125 = 550, the middle of the bar.
    EXPECT_EQ (withModel.getPresetSelector()->getBounds(), juce::Rectangle<int> (425, 4, 250, 28));
    writePng (snapshot (withModel), "TopBarWithSelector");
    EXPECT_EQ (f.bar.tooltipButton.getBounds(), juce::Rectangle<int> (270, 6, 24, 24));
    EXPECT_EQ (f.bar.notificationButton.getBounds(), juce::Rectangle<int> (299, 6, 24, 24));
    // The right-hand buttons repeat every 29 px, a 24 px button and a 5 px gap: 748, 777, 806.
    EXPECT_EQ (f.bar.saveButton.getBounds(), juce::Rectangle<int> (748, 6, 24, 24));
    EXPECT_EQ (f.bar.randomPresetButton.getBounds(), juce::Rectangle<int> (777, 6, 24, 24));
    EXPECT_EQ (f.bar.settingsButton.getBounds(), juce::Rectangle<int> (806, 6, 24, 24));
    EXPECT_EQ (f.bar.getSeparatorXs(), (std::vector<int> { 296, 297, 774, 804 }));

    auto* meterSlot = &f.bar.cpuMeter;
    // The meter starts 68 px left of the first button, 270 - 68 = 202, and ends 8 px before it.
    EXPECT_EQ (meterSlot->getBounds(), juce::Rectangle<int> (202, 10, 60, 16));

    // Positions are counted from the bar's middle. At 500 px that is 250, so the first button
    // lands at 250 - 280 = -30. The meter would follow it to -98 but is held at 8.
    f.bar.setBounds (0, 0, 500, barHeight);
    EXPECT_EQ (f.bar.tooltipButton.getX(), -30) << "a narrow bar is not clamped";
    EXPECT_EQ (meterSlot->getX(), 8) << "a first button left of 77 puts the meter at 8";

    // The full width has to be restored before the snapshot, as the pixel positions below belong
    // to the 1100 px layout.
    f.bar.setBounds (0, 0, barWidth, barHeight);
    const auto picture = snapshot (f.bar);
    writePng (picture, "TopBar");
    const auto& palette = ZRKPalette::get();
    // In a 36 px bar a centred 18 px line covers y = 9 to 26. So y = 18 hits the separator and y =
    // 8 is the first pixel above it. The bottom line is probed in the last row, y = 35.
    EXPECT_EQ (pixelAt (picture, 296, 18), palette.grey7) << "separator";
    EXPECT_EQ (pixelAt (picture, 296, 8).getAlpha(), 0) << "separators are 18 px high, centred";
    EXPECT_GT (pixelAt (picture, 550, 35).getAlpha(), 200) << "the bottom line is opaque in the middle";
    EXPECT_LT (pixelAt (picture, 2, 35).getAlpha(), 10) << "and fades out at the ends";
}

TEST (ZRKTopBar, TheTooltipButtonFlipsTheStoredStateOnEachPressAndFollowsTheMessage)
{
    BarOnScreen f;
    auto& settings = f.services.settings;
    // The starting state is read rather than assumed, so the checks compare with it and its
    // opposite.
    const auto initial = static_cast<bool> (settings.getProperty ("TOOLTIP_STATE", false));
    EXPECT_EQ (f.bar.tooltipButton.getToggleState(), initial);

    f.click (f.bar.tooltipButton);
    // The fallback passed here is the value that would fail the check, so a key that was never
    // written cannot pass for a flipped one. The second press below does the same with the
    // opposite fallback.
    EXPECT_EQ (static_cast<bool> (settings.getProperty ("TOOLTIP_STATE", initial)), ! initial);
    EXPECT_EQ (f.bar.tooltipButton.getToggleState(), ! initial);

    f.click (f.bar.tooltipButton);
    EXPECT_EQ (static_cast<bool> (settings.getProperty ("TOOLTIP_STATE", ! initial)), initial);
    EXPECT_EQ (f.bar.tooltipButton.getToggleState(), initial);
    EXPECT_EQ (f.posted.names, juce::StringArray ({ "TOOLTIP_STATE_CHANGED", "TOOLTIP_STATE_CHANGED" }));

    // Writing the setting and posting the message by hand stands for a change that did not come
    // from the button. The button must take its state from the setting, not flip what it shows.
    settings.setProperty ("TOOLTIP_STATE", true);
    f.services.bus.postMessage ("TOOLTIP_STATE_CHANGED");
    EXPECT_TRUE (f.bar.tooltipButton.getToggleState()) << "another part's change is shown";

    // The button is on at this point, so it can only turn off by reading the setting again. The
    // key is removed from the tree instead of being set to false, to reach the missing-key case.
    settings.getTree().removeProperty ("TOOLTIP_STATE", nullptr);
    f.services.bus.postMessage ("TOOLTIP_STATE_CHANGED");
    EXPECT_FALSE (f.bar.tooltipButton.getToggleState()) << "a missing key reads as off";

    const auto& palette = ZRKPalette::get();
    EXPECT_EQ (f.bar.tooltipButton.style->onColour, palette.yellow1) << "only the toggling button keeps the yellow pair";
    EXPECT_EQ (f.bar.saveButton.style->onColour, palette.grey4);
    EXPECT_EQ (f.bar.randomPresetButton.style->onOverColour, palette.grey2);
}

TEST (ZRKTopBar, SaveAndNotificationPressesCloseTheMatrixFirstAndTheBadgeFollowsTheQueue)
{
    BarOnScreen f;

    f.click (f.bar.saveButton);
    f.click (f.bar.notificationButton);
    // The matrix is closed before each view is asked for, and the pair is posted again on the
    // second press even though nothing reopened the matrix in between.
    EXPECT_EQ (f.posted.names, juce::StringArray ({ "CLOSE_MOD_MATRIX", "SHOW_SAVE_PRESET_VIEW",
                                                    "CLOSE_MOD_MATRIX", "SHOW_ACTIONABLE_ISSUE_POPUP" }));
    EXPECT_FALSE (f.bar.saveButton.getToggleState());

    // A point inside the badge in bar coordinates: (318, 11). Relative to the notification button
    // at (299, 6) that is (19, 5), the point the spinner test probes on a button of its own.
    const auto badge = juce::Point<int> (299 + 12 + 4 + 3, 6 + 12 - 10 + 3);
    const auto red = ZRKPalette::get().red1;
    // The pixel is checked before an issue exists as well, so the red found later must come from
    // the queued issue.
    EXPECT_NE (pixelAt (snapshot (f.bar), badge.x, badge.y), red);

    f.services.issues.addIssue (std::make_shared<vrex::test::TestIssue> ("Something", false), false, true);
    const auto withIssue = snapshot (f.bar);
    writePng (withIssue, "TopBarWithBadge");
    EXPECT_EQ (pixelAt (withIssue, badge.x, badge.y), red);
}

TEST (ZRKTopBar, TheCpuMeterShowsTheLoadOnlyWhileProfilingIsOn)
{
    BarOnScreen f;
    const auto meter = f.bar.cpuMeter.getBounds();
    // Cuts the meter's area out of a fresh snapshot of the bar, so the icons and lines around it
    // do not count as a drawn meter.
    const auto isMeterDrawn = [&f, meter] (const char* pictureName)
    {
        const auto picture = snapshot (f.bar);
        writePng (picture, pictureName);
        return ! isFullyTransparent (picture.getClippedImage (meter));
    };

    EXPECT_FALSE (f.bar.cpuMeter.enabled);
    EXPECT_FALSE (isMeterDrawn ("TopBarCpuMeterOff")) << "users without profiling see nothing there";

    f.services.settings.setProperty ("PROCESSOR_PROFILING", true);
    f.services.bus.postMessage ("PROCESSOR_PROFILING_CHANGED");
    EXPECT_TRUE (f.bar.cpuMeter.enabled);
    EXPECT_TRUE (isMeterDrawn ("TopBarCpuMeterOn"));
    // Two pixels in from the left edge is where a load would fill the bar first, so the empty
    // colour there means that no load is shown.
    EXPECT_EQ (pixelAt (snapshot (f.bar), meter.getX() + 2, meter.getCentreY()), ZRKPalette::get().grey9) << "the empty bar at 0 %";

    f.services.settings.setProperty ("PROCESSOR_PROFILING", false);
    f.services.bus.postMessage ("PROCESSOR_PROFILING_CHANGED");
    EXPECT_FALSE (isMeterDrawn ("TopBarCpuMeterOffAgain"));
}

TEST (ZRKTopBar, RandomPresetCandidatesLeaveOutTheLoadedPresetAndDefaultIgnoringCase)
{
    // The records hold plain paths that need not exist, as candidates are judged by file name
    // alone. Factory and User both list the same Lead file, and each has a default in different
    // letter case.
    ZRKPresetPackRecord factory, user;
    factory.name = "Factory";
    factory.presetFiles = { "/p/Factory/Crunch.xml", "/p/Factory/default.xml", "/p/Factory/Lead.xml" };
    user.name = "User";
    user.presetFiles = { "/p/User/DEFAULT.xml", "/p/Factory/Lead.xml" };

    struct Case
    {
        const char* loaded;
        std::vector<juce::String> expected;
    };

    // With "crunch" loaded, Crunch.xml and both defaults drop out and Lead stays once per pack, so
    // duplicates across packs are kept. With "Lead" loaded it goes from both packs. "Other"
    // matches no file, so only the defaults are missing.
    for (const auto& c : { Case { "crunch", { "Factory/Lead", "User/Lead" } },
                           Case { "Lead", { "Factory/Crunch" } },
                           Case { "Other", { "Factory/Crunch", "Factory/Lead", "User/Lead" } } })
    {
        std::vector<juce::String> found;

        // The pack name comes from the record and not from the path: the Lead file in the Factory
        // folder is expected as "User/Lead" when the User pack lists it.
        for (const auto& candidate : ZRKTopBarRandomPresetButton::collectCandidates ({ factory, user }, c.loaded))
            found.push_back (candidate.packName + "/" + candidate.file.getFileNameWithoutExtension());

        EXPECT_EQ (found, c.expected) << c.loaded;
    }

    ZRKPresetPackRecord onlyDefaults;
    onlyDefaults.presetFiles = { "/p/Default.xml", "/p/Loaded.xml" };
    EXPECT_TRUE (ZRKTopBarRandomPresetButton::collectCandidates ({ onlyDefaults }, "loaded").empty());
}

TEST (ZRKTopBar, WhileTheDownloadRunsTheSpinnerReplacesIconAndBadge)
{
    /** A notification button whose download the test switches. */
    struct DownloadingButton : public ZRKTopBarNotificationButton
    {
        using ZRKTopBarNotificationButton::ZRKTopBarNotificationButton;
        // Replaces the button's own answer to whether a download runs. The tests below change the
        // flag and then call pollAnimation themselves, so no timing is involved.
        bool shouldAnimate() override { return downloading; }
        bool downloading = false;
    };

    IssueEditorServices services;
    services.issues.addIssue (std::make_shared<vrex::test::TestIssue> ("Something", false), false, true);
    DownloadingButton button (&services);
    auto* spinnerSlot = &button.animation;
    button.setBounds (0, 0, 24, 24);
    EXPECT_EQ (button.animation.dotSize, 2.5f);
    // Both flags start as true because the call writes its answers into them. A call that left
    // them alone would fail the check.
    bool clicks = true, childClicks = true;
    spinnerSlot->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks) << "the spinner takes no clicks";

    const auto idle = snapshot (button);
    EXPECT_FALSE (isFullyTransparent (idle));
    EXPECT_EQ (pixelAt (idle, 19, 5), ZRKPalette::get().red1) << "badge";
    EXPECT_FALSE (spinnerSlot->isVisible());

    button.downloading = true;
    button.pollAnimation();
    EXPECT_TRUE (button.isAnimating());
    EXPECT_TRUE (spinnerSlot->isVisible());
    // A 14 px square centred in the 24 px button, with 5 px on each side.
    EXPECT_EQ (spinnerSlot->getBounds(), juce::Rectangle<int> (5, 5, 14, 14));
    EXPECT_TRUE (button.animation.isCallingVBlankCallback()) << "the spinner is started when it appears";
    EXPECT_EQ (button.animation.phaseMs, 0.0f);
    const auto spinning = snapshot (button);
    writePng (spinning, "TopBarNotificationSpinner");
    EXPECT_FALSE (isFullyTransparent (spinning)) << "the spinner's dots";
    EXPECT_NE (pixelAt (spinning, 19, 5), ZRKPalette::get().red1) << "no badge while the spinner runs";
    // With the spinner hidden by hand the snapshot holds only what the button itself paints, which
    // must be nothing during a download. It is shown again afterwards so that the next poll has a
    // visible spinner to hide.
    button.animation.setVisible (false);
    EXPECT_TRUE (isFullyTransparent (snapshot (button))) << "and no icon under it";
    button.animation.setVisible (true);

    button.downloading = false;
    button.pollAnimation();
    EXPECT_FALSE (spinnerSlot->isVisible());
    EXPECT_FALSE (button.animation.isCallingVBlankCallback()) << "its display tick is detached";
    EXPECT_EQ (pixelAt (snapshot (button), 19, 5), ZRKPalette::get().red1) << "the badge returns";
}

TEST (ZRKTopBar, TheRandomPresetButtonLoadsTheOnlyOtherPresetAndDoesNothingWithoutOne)
{
    VrexAudioProcessor processor;
    // The files written below need a preset state that the processor can load, so the processor
    // builds the tree itself. It must be valid, since createXml returns null for an invalid tree.
    auto& presets = *processor.getPresetManager();
    juce::ValueTree state;
    presets.getPresetActions().createPresetStateTree (state);

    // The test relies on the presets folder holding no other usable preset. One more would be a
    // candidate for the first press, and the second could then pick either.
    const auto pack = ZRKPaths::getPresetsFolder().getChildFile ("Factory");
    pack.createDirectory();

    for (const auto* name : { "DEFAULT", "Loaded" })
        ASSERT_TRUE (state.createXml()->writeTo (pack.getChildFile (juce::String (name) + ".xml")));

    // The name differs in case from Loaded.xml, so the press also covers the case-insensitive
    // comparison.
    presets.getCurrentPresetInfo().name = "loaded";
    ZRKVrexTopBar bar { &processor, ZRKShellIcons::productWordmark, std::strlen (ZRKShellIcons::productWordmark), nullptr };
    bar.setBounds (0, 0, barWidth, barHeight);
    DesktopWindow window (bar, barWidth, barHeight);
    const auto dice = bar.randomPresetButton.getBounds().getCentre().toFloat();

    window.pressMouse (dice);
    window.releaseMouse (dice);
    EXPECT_EQ (presets.getCurrentPresetInfo().name, "loaded") << "only the loaded preset and a Default: nothing happens";

    // The file appears after the bar was built, so the press has to find it in the folder's
    // present contents. Being the only candidate, it makes the random choice predictable.
    ASSERT_TRUE (state.createXml()->writeTo (pack.getChildFile ("Crunch.xml")));
    window.pressMouse (dice);
    window.releaseMouse (dice);
    EXPECT_EQ (presets.getCurrentPresetInfo().name, "Crunch");
    EXPECT_EQ (presets.getCurrentPresetInfo().packName, "Factory");
}

TEST (ZRKTopBar, TheButtonsShowTheirHelpTextsFromTheStore)
{
    BarOnScreen f;
    EXPECT_EQ (f.bar.tooltipButton.getTooltip().toStdString(), ZRKHelpTexts::TooltipMode.toStdString());
    EXPECT_EQ (f.bar.saveButton.getTooltip().toStdString(), ZRKHelpTexts::SavePreset.toStdString());
    EXPECT_EQ (f.bar.randomPresetButton.getTooltip().toStdString(), ZRKHelpTexts::RandomPreset.toStdString());
}
