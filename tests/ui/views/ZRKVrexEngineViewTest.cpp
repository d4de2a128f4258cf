/*
 * Runs the engine view on a real processor and checks its layout, its artwork, its help texts and
 * the way its controls and the stored state keep in step. Most tests create an
 * EngineViewOnProcessor, call build() to make the view, and add show() when they need mouse input.
 * The delay bypass and the multiband flag live in the processor node's tree, the choice of middle
 * display in the session tree, and the filter bypass in the audio graph, so a test changes or
 * reads the place that owns the value. Where order matters, fades and tree writes go into one
 * string log that is compared as a sequence.
 */
#include <gtest/gtest.h>

#include "core/ZRKMessageManagerInterface.h"
#include "tables/ZRKVrexNodeId.h"
#include "texts/ZRKHelpTexts.h"
#include "tables/ZRKVrexProcessorNodeNames.h"
#include "ui/controls/ZRKBSVrex_MBWidgetTab.h"
#include "ui/shell/ZRKSmartRandomize.h"
#include "ui/views/ShownView.h"
#include "ui/views/ZRKVrexEngineView.h"
#include "ui/views/ZRKVrexMainView.h"
#include "ui/views/ZRKVrexPlayView.h"

namespace
{
    using namespace vrex::test::ui;

    // The size build() gives the view. The width is also the mirror axis for the layout test: a
    // control that starts at x on the left has a partner that ends at designWidth - x.
    constexpr int designWidth = 1100, designHeight = 720;

    /** A processor that logs its fades, so a test sees where a change falls between them. */
    struct LoggingProcessor : VrexAudioProcessor
    {
        // The entry is added before the base call, so anything the fade itself sets off is logged
        // after it. The base still runs, which keeps the processor's real behaviour under test.
        void startFadeOut() override { log.add ("fade out"); VrexAudioProcessor::startFadeOut(); }
        void startFadeIn() override { log.add ("fade in"); VrexAudioProcessor::startFadeIn(); }
        juce::StringArray log;
    };

    /** Logs every property written to a tree, with its new value. */
    struct WriteLogger : juce::ValueTree::Listener
    {
        // Both arguments are kept by reference, so the tree and the log must outlive the logger.
        // The tests declare it after the fixture or the log, which destroys it first.
        WriteLogger (juce::ValueTree& treeToWatch, juce::StringArray& target) : tree (treeToWatch), log (target) { tree.addListener (this); }
        // JUCE keeps a plain pointer to the listener; without this the next write to the tree
        // would call a destroyed object.
        ~WriteLogger() override { tree.removeListener (this); }

        void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override
        {
            // A bool turns into "1" or "0" here, so switching the delay on reads "write
            // DelayBypassed 0". JUCE reports a write only when the value changes, so setting a
            // property to what it already holds leaves no entry.
            log.add ("write " + property.toString() + " " + changed.getProperty (property).toString());
        }

        juce::ValueTree& tree;
        juce::StringArray& log;
    };

    // Owns the view and its window on top of the processor from the base class. Members are
    // destroyed in reverse order, so the window goes before the view it refers to, and the
    // processor goes last.
    struct EngineViewOnProcessor : OnProcessor<LoggingProcessor>
    {
        // Returns a reference to the tree so that a WriteLogger can attach to that same object and
        // later detach from it.
        juce::ValueTree& processorNode() { return nodeState (ZRKVrexNodeId::processor); }
        // A missing property counts as not bypassed, that is, as the module being on.
        bool delayBypassed() { return processorNode().getProperty (ZRKVrexProcessorNodeNames::get().delayBypassed, false); }

        void setDelayBypassed (bool bypassed)
        {
            // Writes straight to the tree with no undo manager and without the power button, so a
            // test can put the stored state and the button out of step on purpose.
            processorNode().setProperty (ZRKVrexProcessorNodeNames::get().delayBypassed, bypassed, nullptr);
        }

        // Creates the view from the state the processor holds at this moment, so a test that needs
        // a stored setting writes it first. Call this before show(), which keeps a reference to
        // the view made here.
        ZRKVrexEngineView& build()
        {
            view = std::make_unique<ZRKVrexEngineView> (&processor);
            view->setBounds (0, 0, designWidth, designHeight);
            return *view;
        }

        // Needs build() first, because it dereferences the view; click() in turn needs the window
        // made here.
        void show() { shown = std::make_unique<ShownView> (*view); }
        void click (juce::Component& child) { shown->click (child); }

        std::unique_ptr<ZRKVrexEngineView> view;
        std::unique_ptr<ShownView> shown;
    };
}

TEST (ZRKVrexEngineView, LaysOutEveryChildAtTheDesignCoordinates)
{
    EngineViewOnProcessor f;
    auto& v = f.build();

    // Left and right controls mirror each other: the input meter covers 46 to 80, so the output
    // meter starts at 1100 - 80 = 1020. Controls on the centre line share x = 550, such as the
    // tabs at 501 + 98 / 2. The waveform and multiband displays have the same bounds because they
    // take turns in one place. The macro drag handles are an exception and are not mirrored.
    expectPlacements ({
        { "driveKnob", v.driveKnob, { 39, 84, 0, 0 } },
        { "trimKnob", v.trimKnob, { 205, 84, 0, 0 } },
        { "blendKnob", v.blendKnob, { 371, 84, 0, 0 } },
        { "stereoModeDropdown", v.stereoModeDropdown, { 494, 83, 112, 24 } },
        { "stagesDropdown", v.stagesDropdown, { 508, 136, 84, 24 } },
        { "blendModeSwitch", v.blendModeSwitch, { 642, 111, 74, 43 } },
        { "positiveModeLabel", v.positiveModeLabel, { 180, 201, 140, 24 } },
        { "positiveTypeDropdown", v.positiveTypeDropdown, { 180, 225, 140, 26 } },
        { "positiveShapeKnob", v.positiveShapeKnob, { 178, 266, 0, 0 } },
        { "positiveLinkButton", v.positiveLinkButton, { 296, 263, 24, 24 } },
        { "negativeModeLabel", v.negativeModeLabel, { 780, 201, 140, 24 } },
        { "negativeTypeDropdown", v.negativeTypeDropdown, { 780, 225, 140, 26 } },
        { "negativeLinkButton", v.negativeLinkButton, { 896, 263, 24, 24 } },
        { "singleCycleDisplay", v.singleCycleDisplay, { 360, 198, 380, 195 } },
        { "multibandDisplay", v.multibandDisplay, { 360, 198, 380, 195 } },
        { "displayTabs", v.displayTabs, { 501, 176, 98, 23 } },
        { "inputClipIndicator", v.inputClipIndicator, { 55, 211, 16, 3 } },
        { "outputClipIndicator", v.outputClipIndicator, { 1029, 211, 16, 3 } },
        { "inputMeter", v.inputMeter, { 46, 225, 34, 126 } },
        { "outputMeter", v.outputMeter, { 1020, 225, 34, 126 } },
        { "feedbackPanel", v.feedbackPanel, { 10, 408, 340, 302 } },
        { "feedbackPowerButton", v.feedbackPowerButton, { 11, 409, 24, 24 } },
        { "filterPanel", v.filterPanel, { 750, 408, 340, 302 } },
        { "filterPowerButton", v.filterPowerButton, { 1065, 409, 24, 24 } },
        { "modulationTabPanel", v.modulationTabPanel, { 354, 408, 392, 166 } },
        { "modMatrixButton", v.modMatrixButton, { 515, 573, 70, 20 } },
        { "macroKnob1", v.macroKnob1, { 360, 589, 0, 0 } },
        { "macroDragHandle1", v.macroDragHandle1, { 478, 592, 16, 16 } },
        { "macroDragHandle2", v.macroDragHandle2, { 715, 592, 16, 16 } },
        { "randomizeButton", v.randomizeButton, { 538, 619, 24, 24 } },
    });

    // The right-hand column mirrors the left one about the width.
    EXPECT_EQ (v.outputGainKnob.getRight(), designWidth - 205);
    // Checking the right edge keeps the expectation independent of the knob's width: 1100 - 39 =
    // 1061 leaves the same margin as the drive knob has on the left.
    EXPECT_EQ (v.dryWetKnob.getRight(), designWidth - 39);
    EXPECT_EQ (v.negativeShapeKnob.getRight(), designWidth - 178);
    EXPECT_EQ (v.macroKnob2.getRight(), designWidth - 360);
    EXPECT_EQ (v.macroKnob1.dragHandle, &v.macroDragHandle1) << "each macro knob places its popup by its own handle";
    EXPECT_EQ (v.macroKnob2.dragHandle, &v.macroDragHandle2);
    // The button is placed from the knob's right edge. With a width of 24 and an offset of 26 it
    // ends 2 pixels inside that edge, so it moves along if the knob's width changes.
    EXPECT_EQ (v.driveBoostButton.getBounds(), juce::Rectangle<int> (v.driveKnob.getRight() - 26, 86, 24, 24));
    EXPECT_EQ (v.limiterButton.getBounds(), juce::Rectangle<int> (v.outputGainKnob.getRight() - 26, 86, 24, 24));

    // The power buttons lie over their panels.
    EXPECT_GT (v.getIndexOfChildComponent (&v.feedbackPowerButton), v.getIndexOfChildComponent (&v.feedbackPanel));
    // JUCE paints children in index order and looks for the one under the mouse from the highest
    // index down. With a lower index than its panel, a power button would be painted over and lose
    // its clicks to the panel.
    EXPECT_GT (v.getIndexOfChildComponent (&v.filterPowerButton), v.getIndexOfChildComponent (&v.filterPanel));
}

TEST (ZRKVrexEngineView, AFreshInstanceShowsTheFeedbackModuleOffAndTheWaveform)
{
    EngineViewOnProcessor f;
    auto& v = f.build();

    EXPECT_TRUE (f.delayBypassed()) << "the feedback module starts off";
    // The power buttons are inverted: a toggle state of true means bypassed. A module that is off
    // therefore has its button toggled on and its knobs disabled.
    EXPECT_TRUE (v.feedbackPowerButton.getToggleState());
    EXPECT_FALSE (v.feedbackPanel.timeKnob.isEnabled());
    // The filter's starting state is not fixed here. The test asks only that the button and the
    // panel agree with the graph, whichever way it starts.
    EXPECT_EQ (v.filterPowerButton.getToggleState(), f.graph().isNodeBypassed (ZRKVrexNodeId::filter));
    EXPECT_EQ (v.filterPanel.cutoffKnob.isEnabled(), ! v.filterPowerButton.getToggleState());

    EXPECT_TRUE (v.singleCycleDisplay.isVisible());
    EXPECT_FALSE (v.multibandDisplay.isVisible());
    EXPECT_TRUE (v.displayTabs.playSelected);
    // The session stores 0 for the waveform and 1 for the multiband display.
    EXPECT_EQ (f.session().getProperty (ZRKVrexEngineView::multibandViewId), juce::var (0));
}

TEST (ZRKVrexEngineView, HoldsTheLiveDisplaysWithTheirSettings)
{
    EngineViewOnProcessor f;
    auto& v = f.build();

    // Source 0 is the input level and 1 the output level; each clip indicator must use the same
    // number as the meter on its side.
    EXPECT_EQ (v.inputMeter.levelSource, 0);
    EXPECT_EQ (v.outputMeter.levelSource, 1);
    EXPECT_TRUE (v.inputMeter.mirrored);
    EXPECT_FALSE (v.outputMeter.mirrored);
    EXPECT_EQ (v.inputClipIndicator.levelSource, 0);
    EXPECT_EQ (v.outputClipIndicator.levelSource, 1);

    // The list needs its element type spelled out, because pointers to different component classes
    // give the compiler no common type to deduce.
    for (auto* display : std::initializer_list<ZRKComponent*> { &v.inputMeter, &v.outputMeter, &v.inputClipIndicator, &v.outputClipIndicator })
    {
        EXPECT_TRUE (display->isCallingVBlankCallback());
        EXPECT_TRUE (display->isVisible());
        // The input meter is mirrored, yet its transform stays the identity, so the mirroring must
        // not be done by flipping the component.
        EXPECT_TRUE (display->getTransform().isIdentity()) << "upright, as laid out";
    }

    EXPECT_EQ (v.singleCycleDisplay.cornerSize, 15.0f);
    EXPECT_FALSE (v.multibandDisplay.basicView);
    // The cast is to a reference, so a button with another style throws and fails the test instead
    // of being read as the wrong type.
    EXPECT_EQ (dynamic_cast<ZRKBSVrex_MBWidgetTab&> (*v.multibandDisplay.filterButton->style).tabCornerRadius, 15.0f);
}

TEST (ZRKVrexEngineView, ShowingTheMultibandDisplayMakesItsWidgetReadTheNode)
{
    EngineViewOnProcessor f;
    auto& v = f.build();
    f.show();
    auto& widget = *v.multibandDisplay.widget;
    // The section has to start off; otherwise the check after the click would pass without the
    // widget having read anything.
    ASSERT_FALSE (widget.multibandActive);

    // Another display (the Play view's) turned the section on while this one was hidden.
    f.processorNode().setProperty (ZRKVrexProcessorNodeNames::get().multibandActive, true, nullptr);

    // These bounds are in the view's coordinates and are used as window positions. The tabs span
    // 501 to 599, so the point lies at x = 579, well inside the right half, which begins at 550.
    const auto tabs = v.displayTabs.getBounds().toFloat();
    const juce::Point<float> right (tabs.getRight() - 20.0f, tabs.getCentreY());
    f.shown->window.moveMouse (right);
    f.shown->window.pressMouse (right);
    f.shown->window.releaseMouse (right);

    // Stops here if the click did not switch the display, since the widget is expected to pick up
    // the flag on being shown.
    ASSERT_TRUE (v.multibandDisplay.isVisible());
    EXPECT_TRUE (widget.multibandActive);
    EXPECT_TRUE (widget.crossover1Handle->isVisible());
    writePng (snapshot (v), "ZRKVrexEngineView_multiband");
}

TEST (ZRKVrexEngineView, AStoredDisplayOutsideTheTwoShowsTheWaveform)
{
    EngineViewOnProcessor f;
    // Stored before build(), so the view meets the invalid value while it is being constructed. It
    // must fall back to the waveform and also write 0 back, so the bad value does not stay in the
    // session.
    f.session().setProperty (ZRKVrexEngineView::multibandViewId, 9, nullptr);
    auto& v = f.build();

    EXPECT_TRUE (v.singleCycleDisplay.isVisible());
    EXPECT_EQ (f.session().getProperty (ZRKVrexEngineView::multibandViewId), juce::var (0));

    f.session().setProperty (ZRKVrexEngineView::multibandViewId, 1, nullptr);
    // A second fixture has its own processor and session, so this view opens on a stored 1 with no
    // influence from the first one.
    EngineViewOnProcessor g;
    g.session().setProperty (ZRKVrexEngineView::multibandViewId, 1, nullptr);
    auto& reopened = g.build();
    EXPECT_TRUE (reopened.multibandDisplay.isVisible());
    // playSelected is true for the left tab, the waveform, and false for the right tab, the
    // multiband display.
    EXPECT_FALSE (reopened.displayTabs.playSelected);
}

TEST (ZRKVrexEngineView, TheTabsSwitchTheMiddleDisplayInTheEngineViewsOwnSetting)
{
    EngineViewOnProcessor f;
    auto& v = f.build();
    f.show();
    const auto tabs = v.displayTabs.getBounds().toFloat();
    const juce::Point<float> left (tabs.getX() + 20.0f, tabs.getCentreY()), right (tabs.getRight() - 20.0f, tabs.getCentreY());

    // The right tab comes first because a new view already shows the waveform; starting with the
    // left one would check a click that changes nothing.
    for (auto [point, waveform] : { std::pair { right, false }, std::pair { left, true } })
    {
        f.shown->window.moveMouse (point);
        // An event with the left button held followed by one with no buttons makes a press and a
        // release.
        f.shown->window.sendMouse (point, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
        f.shown->window.sendMouse (point, juce::ModifierKeys());

        EXPECT_EQ (v.singleCycleDisplay.isVisible(), waveform);
        EXPECT_EQ (v.multibandDisplay.isVisible(), ! waveform);
        EXPECT_EQ (v.displayTabs.playSelected, waveform);
        EXPECT_EQ (f.session().getProperty (ZRKVrexEngineView::multibandViewId), juce::var (waveform ? 0 : 1));
        // Both views name their setting multibandViewId, but the identifiers must differ, or
        // switching here would change the Play view as well.
        EXPECT_FALSE (f.session().hasProperty (ZRKVrexPlayView::multibandViewId)) << "the Play view keeps its own choice";
    }
}

TEST (ZRKVrexEngineView, APowerClickFadesOutWritesFadesInAndOnlyThenSwitchesThePanel)
{
    EngineViewOnProcessor f;
    auto& v = f.build();
    f.show();

    auto& log = f.processor.log;
    // The writes go into the processor's own log, so a single list shows whether the write falls
    // between the two fades.
    WriteLogger writes (f.processorNode(), log);
    // Removes whatever building and showing the view has logged, so the comparison covers the
    // click alone.
    log.clear();

    f.click (v.feedbackPowerButton);
    // The bypass has to change while the sound is faded out. The exact list also fails on a second
    // fade or on a further write to the node.
    EXPECT_EQ (log, juce::StringArray ({ "fade out", "write DelayBypassed 0", "fade in" }));
    EXPECT_FALSE (f.delayBypassed());
    EXPECT_FALSE (v.feedbackPowerButton.getToggleState());
    EXPECT_TRUE (v.feedbackPanel.timeKnob.isEnabled());

    // Two clicks cover both directions, off to on and on to off, whatever state the filter starts
    // in.
    for (int click = 0; click < 2; ++click)
    {
        const auto wasBypassed = f.graph().isNodeBypassed (ZRKVrexNodeId::filter);
        log.clear();
        f.click (v.filterPowerButton);
        // The filter's bypass is kept by the graph and not in the processor node, so the log holds
        // the fades with no write between them.
        EXPECT_EQ (log, juce::StringArray ({ "fade out", "fade in" }));
        EXPECT_EQ (f.graph().isNodeBypassed (ZRKVrexNodeId::filter), ! wasBypassed);
        EXPECT_EQ (v.filterPowerButton.getToggleState(), ! wasBypassed);
        // One click inverts the state, so the panel is enabled afterwards exactly when the filter
        // was bypassed before.
        EXPECT_EQ (v.filterPanel.cutoffKnob.isEnabled(), wasBypassed);
    }
}

TEST (ZRKVrexEngineView, APresetLoadMirrorsTheModuleStatesWithoutWritingThem)
{
    EngineViewOnProcessor f;
    auto& v = f.build();
    // A new instance starts with the feedback module off. It is switched on and the view brought
    // in line first, so that the button has something to change when the preset load is announced.
    f.setDelayBypassed (false);
    v.refreshModuleStates();
    ASSERT_FALSE (v.feedbackPowerButton.getToggleState());

    f.setDelayBypassed (true);
    f.graph().setNodeBypassed (ZRKVrexNodeId::filter, true);

    // The logger is attached after the test's own changes, and the processor's log is cleared, so
    // any entry from here on was caused by the view.
    juce::StringArray log;
    WriteLogger writes (f.processorNode(), log);
    f.processor.log.clear();
    // The checks follow with no message pump in between, so they rely on the view handling this
    // message before postMessage returns.
    f.processor.getMessageManager()->postMessage ("PRESET_LOAD_FINISHED", {}, {}, {}, {});

    EXPECT_TRUE (v.feedbackPowerButton.getToggleState());
    EXPECT_TRUE (v.filterPowerButton.getToggleState());
    EXPECT_FALSE (v.feedbackPanel.spreadKnob.isEnabled());
    EXPECT_FALSE (v.filterPanel.resonanceKnob.isEnabled());
    // Writing the states back would alter the preset that was just loaded, so refreshing the
    // buttons must leave the node untouched.
    EXPECT_TRUE (log.isEmpty()) << log.joinIntoString (", ");
    EXPECT_TRUE (f.processor.log.isEmpty()) << "mirroring needs no fade";
}

TEST (ZRKVrexEngineView, RandomizingAModulesSettingsSwitchesItOnFirst)
{
    // Each row gives a randomize type and the modules that must be on afterwards, with both off at
    // the start. The smart type switches on both, feedback and filter one each, and distortion and
    // modulators neither.
    const struct
    {
        int type;
        bool feedbackOn, filterOn;
    } cases[] = {
        { ZRKSmartRandomize::typeSmart, true, true },
        { ZRKSmartRandomize::typeDistortion, false, false },
        { ZRKSmartRandomize::typeFeedback, true, false },
        { ZRKSmartRandomize::typeFilter, false, true },
        { ZRKSmartRandomize::typeModulators, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        // A new processor for each row keeps the modules switched on by one case from satisfying
        // the next.
        EngineViewOnProcessor f;
        auto& v = f.build();
        // Both modules are forced off, so a module found on at the end was switched on by
        // randomize().
        f.setDelayBypassed (true);
        f.graph().setNodeBypassed (ZRKVrexNodeId::filter, true);
        // randomize() takes no argument; it finds the type in the session, so this has to come
        // before the call.
        ZRKSmartRandomize::setRandomizeType (c.type, f.session());

        WriteLogger writes (f.processorNode(), f.processor.log);
        f.processor.log.clear();
        v.randomize();

        const auto& log = f.processor.log;
        EXPECT_EQ (! f.delayBypassed(), c.feedbackOn);
        EXPECT_EQ (! f.graph().isNodeBypassed (ZRKVrexNodeId::filter), c.filterOn);
        EXPECT_EQ (v.feedbackPowerButton.getToggleState(), ! c.feedbackOn) << "the buttons follow";
        // StringArray returns an empty string for an index out of range, so an empty log fails
        // this check instead of crashing.
        EXPECT_EQ (log[0], "fade out") << log.joinIntoString (", ");
        EXPECT_EQ (log[log.size() - 1], "fade in") << "one fade around it all";
        // indexOf gives the first match. If that is also the last entry, there is exactly one fade
        // in and nothing was written after it.
        EXPECT_EQ (log.indexOf ("fade in"), log.size() - 1);

        // The module comes on inside the fade (not before it, with a click), and before its parameters change.
        if (c.feedbackOn)
            EXPECT_EQ (log[1], "write DelayBypassed 0");
        else
            EXPECT_FALSE (log.contains ("write DelayBypassed 0"));
    }
}

TEST (ZRKVrexEngineView, DrawsItsArtworkOnceForEachScale)
{
    EngineViewOnProcessor f;
    auto& v = f.build();

    const auto picture = snapshot (v);
    writePng (picture, "engine-view");
    EXPECT_EQ (v.getBackground().scale, 1.0f);

    // The backdrop under the top bar, and a panel's gradient between its top and bottom colours.
    EXPECT_EQ (pixelAt (picture, 5, 5), juce::Colour (0xff1c1f24));
    // A colour's brightness is its largest channel over 255, so the panel must lie between 0x48 /
    // 255, about 0.28, and 0x65 / 255, about 0.40. The 0.01 on either side allows for rounding.
    const auto panel = pixelAt (picture, 30, 200);
    EXPECT_GT (panel.getBrightness(), juce::Colour (0xff363e48).getBrightness() - 0.01f);
    EXPECT_LT (panel.getBrightness(), juce::Colour (0xff4e5765).getBrightness() + 0.01f);

    const auto doubled = snapshot (v, 2.0f);
    writePng (doubled, "engine-view-2x");
    // The background has to be made again at the larger scale; stretching the one drawn at scale 1
    // would look blurred.
    EXPECT_EQ (v.getBackground().scale, 2.0f);
}

TEST (ZRKVrexEngineView, TheFeedbackPanelsLineRunsBelowTheMixSlidersCaption)
{
    EngineViewOnProcessor f;
    auto& v = f.build();

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto picture = snapshot (v, scale);
        // Maps the slider from its panel into the view's coordinates, then into picture pixels, so
        // the same scan works at both scales.
        const auto slider = v.getLocalArea (&v.feedbackPanel.mixSlider, v.feedbackPanel.mixSlider.getLocalBounds()).toFloat() * scale;
        const auto panelBottom = v.feedbackPanel.getBottom() * scale;

        // The thin line near the panel's lower edge, left of the slider: the rows brighter than the
        // panel's gradient above and below them.
        const auto x = static_cast<int> (slider.getX()) - 20;
        // Samples one column of the picture, since the line is horizontal and a single x is enough
        // to find its rows.
        const auto brightness = [&] (int y) { return pixelAt (picture, x, y).getBrightness(); };
        juce::Array<int> lineRows;

        // The scan starts at the slider's top, so a line that crosses the slider is found too. It
        // ends early because each row is compared with the one two below: at scale 1 the panel
        // ends at 408 + 302 = 710, the last y is 707, and y + 2 reads 709, the panel's last row.
        for (auto y = static_cast<int> (slider.getY()); y < static_cast<int> (panelBottom) - 2; ++y)
            if (brightness (y) > brightness (y - 2) + 0.02f && brightness (y) > brightness (y + 2) + 0.02f)
                lineRows.add (y);

        // getFirst() on an empty array returns 0, which would fail the next check with a
        // misleading message.
        ASSERT_FALSE (lineRows.isEmpty());
        EXPECT_GE (lineRows.getFirst(), static_cast<int> (slider.getBottom())) << "the line must not cross the caption";
    }
}

TEST (ZRKVrexEngineView, ComingToTheFrontMirrorsModuleStatesChangedWhileHidden)
{
    // Uses the main view instead of the fixture, because it is the one that shows and hides the
    // engine view on these messages. The processor is declared first so that it outlives the view.
    LoggingProcessor processor;
    ZRKVrexMainView main (&processor);
    main.setBounds (0, 0, designWidth, designHeight);
    auto* bus = processor.getMessageManager();
    bus->postMessage ("SHOW_BASIC_VIEW");

    auto& engine = main.getEngineView();
    processor.getParameterManager()->getNodeState (ZRKVrexNodeId::processor)
        .setProperty (ZRKVrexProcessorNodeNames::get().delayBypassed, false, nullptr);
    // The module is on by now, but the button still shows the off state of a new instance. This
    // proves that the later change comes from the view being shown.
    EXPECT_TRUE (engine.feedbackPowerButton.getToggleState()) << "hidden, the view does not follow";

    bus->postMessage ("SHOW_ADVANCED_VIEW");
    EXPECT_TRUE (engine.isVisible());
    EXPECT_FALSE (engine.feedbackPowerButton.getToggleState());
    EXPECT_TRUE (engine.feedbackPanel.timeKnob.isEnabled());
}

TEST (ZRKVrexEngineView, EveryControlOfTheViewAndItsPanelsCarriesItsHelpText)
{
    EngineViewOnProcessor f;
    auto& v = f.build();
    auto& feedback = v.feedbackPanel;
    auto& filter = v.filterPanel;

    // For knobs and dropdowns the tooltip belongs to the inner knob or combo box, the part the
    // mouse is over, while buttons and switches carry it themselves. Each row owns its text, so
    // those built by makeMacroHelpText stay valid through the loop.
    const struct
    {
        const char* name;
        juce::SettableTooltipClient& client;
        juce::String text;
    } cases[] = {
        { "drive", v.driveKnob.getKnob(), ZRKHelpTexts::InputDrive },
        { "trim", v.trimKnob.getKnob(), ZRKHelpTexts::InputTrim },
        { "drive boost", v.driveBoostButton, ZRKHelpTexts::DriveBoost },
        { "stages", v.stagesDropdown.getComboBox(), ZRKHelpTexts::DistortionStages },
        { "stereo mode", v.stereoModeDropdown.getComboBox(), ZRKHelpTexts::StereoRoutingMode },
        { "blend", v.blendKnob.getKnob(), ZRKHelpTexts::Blend },
        { "output gain", v.outputGainKnob.getKnob(), ZRKHelpTexts::OutputGain },
        { "dry/wet", v.dryWetKnob.getKnob(), ZRKHelpTexts::GlobalDryWet },
        { "positive type", v.positiveTypeDropdown.getComboBox(), ZRKHelpTexts::PositiveDistortionType },
        { "positive shape", v.positiveShapeKnob.getKnob(), ZRKHelpTexts::PositiveDistortionShape },
        { "negative type", v.negativeTypeDropdown.getComboBox(), ZRKHelpTexts::NegativeDistortionType },
        { "negative shape", v.negativeShapeKnob.getKnob(), ZRKHelpTexts::NegativeDistortionShape },
        { "macro 1", v.macroKnob1.getKnob(), ZRKHelpTexts::makeMacroHelpText ("1") },
        { "macro 2", v.macroKnob2.getKnob(), ZRKHelpTexts::makeMacroHelpText ("2") },
        { "feedback power", v.feedbackPowerButton, ZRKHelpTexts::FeedbackBypass },
        { "filter power", v.filterPowerButton, ZRKHelpTexts::FilterBypass },
        { "feedback frequency", feedback.timeKnob.getKnob(), ZRKHelpTexts::FeedbackFrequency },
        { "feedback range", feedback.rangeDropdown.getComboBox(), ZRKHelpTexts::FeedbackFrequencyRange },
        { "feedback amount", feedback.feedbackKnob.getKnob(), ZRKHelpTexts::FeedbackAmount },
        { "feedback distort", feedback.distortButton, ZRKHelpTexts::FeedbackDistort },
        { "feedback mix", feedback.mixSlider.getKnob(), ZRKHelpTexts::FeedbackMix },
        { "feedback mode", feedback.modeSwitch, ZRKHelpTexts::FeedbackMode },
        { "feedback lowpass", feedback.lowpassKnob.getKnob(), ZRKHelpTexts::FeedbackLowpass },
        { "feedback highpass", feedback.highpassKnob.getKnob(), ZRKHelpTexts::FeedbackHighpass },
        { "feedback spread", feedback.spreadKnob.getKnob(), ZRKHelpTexts::FeedbackSpread },
        { "feedback pitch snap", feedback.pitchSnapButton, ZRKHelpTexts::FrequencyPitchSnap },
        { "filter mix", filter.mixKnob.getKnob(), ZRKHelpTexts::FilterMix },
        { "filter cutoff", filter.cutoffKnob.getKnob(), ZRKHelpTexts::FilterCutoff },
        { "filter morph", filter.morphKnob.getKnob(), ZRKHelpTexts::FilterMorph },
        { "filter resonance", filter.resonanceKnob.getKnob(), ZRKHelpTexts::FilterResonance },
        { "filter spread", filter.spreadKnob.getKnob(), ZRKHelpTexts::FilterSpread },
        { "filter routing", filter.routingSwitch, ZRKHelpTexts::FilterRouting },
        { "filter type", filter.typeDropdown.getComboBox(), ZRKHelpTexts::FilterType },
        { "filter range", filter.rangeDropdown.getComboBox(), ZRKHelpTexts::FilterCutoffRange },
        { "filter amp mod", filter.ampModKnob, ZRKHelpTexts::FilterAmpMod },
        { "filter pitch snap", filter.pitchSnapButton, ZRKHelpTexts::CutoffPitchSnap },
        { "lfo sync", v.modulationTabPanel.lfoPanel.rateSyncButton, ZRKHelpTexts::LFORateSync },
        { "lfo snap", v.modulationTabPanel.lfoPanel.shapeSnapButton, ZRKHelpTexts::ShapeSnap },
    };

    // Comparing as std::string makes googletest print both texts readably when they differ.
    for (const auto& c : cases)
        EXPECT_EQ (c.client.getTooltip().toStdString(), c.text.toStdString()) << c.name;
}
