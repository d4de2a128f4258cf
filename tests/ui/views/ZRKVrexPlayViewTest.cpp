/*
 * Checks the Play view on a real processor: layout, meters, display switching, controls bound to
 * parameters, help texts, the randomizer and the artwork. The fixture is used in a fixed order:
 * prepare the session, build() the view, then show() it when a test needs the mouse, since click()
 * works through the window that show() makes. Tests then change a parameter, a node property or
 * the mouse and compare what the view shows with what the processor stores. Where an update may
 * arrive later, they pump messages until it does, while other checks expect it at once.
 */
#include <gtest/gtest.h>

#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKSessionState.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "plugin/VrexAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "tables/ZRKMacroNodeNames.h"
#include "tables/ZRKVrexInputNodeNames.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/shell/ZRKSmartRandomize.h"
#include "ui/controls/ZRKBSVrex_MBWidgetTab.h"
#include "ui/shell/ZRKTooltipWindow.h"
#include "ui/views/ZRKVrexPlayView.h"

namespace
{
    using namespace vrex::test::ui;

    // The coordinates and pixel positions in the tests below hold for this size alone, so changing
    // it means measuring them again.
    constexpr int playViewDesignWidth = 1100, playViewDesignHeight = 720;

    /** A real processor whose session a test prepares before it builds the Play view. */
    struct PlayViewOnProcessor
    {
        juce::ValueTree& session() { return processor.getSessionState()->getTree(); }
        // The result is dereferenced at once, so the kind has to be one the parameter manager
        // knows.
        ZRKParameter& parameter (int kind) { return *processor.getParameterManager()->getParameter (kind); }
        juce::ValueTree& nodeState (int nodeId) { return processor.getParameterManager()->getNodeState (nodeId); }

        // The stored display is read during construction, so session properties written after this
        // call do not affect which one opens.
        ZRKVrexPlayView& build()
        {
            view = std::make_unique<ZRKVrexPlayView> (&processor);
            view->setBounds (0, 0, playViewDesignWidth, playViewDesignHeight);
            return *view;
        }

        /** Shows the view on the desktop, for tests that use the mouse. */
        DesktopWindow& show()
        {
            // Needs build() first, because the window is made around the existing view.
            window = std::make_unique<DesktopWindow> (*view, playViewDesignWidth, playViewDesignHeight);
            return *window;
        }

        /** Clicks a child of the view with the left or the right button. */
        void click (juce::Component& child, bool rightButton = false)
        {
            // Converts the child's centre to view coordinates, which works for children nested
            // inside other controls as well. The window must exist, so show() comes before the
            // first click.
            const auto centre = view->getLocalArea (&child, child.getLocalBounds()).getCentre().toFloat();
            const auto button = rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
            window->moveMouse (centre);
            // A mouse event with a button modifier acts as the press and the next one with empty
            // modifiers as the release. Leaving out the second would keep the button held for the
            // following click.
            window->sendMouse (centre, juce::ModifierKeys (button));
            window->sendMouse (centre, juce::ModifierKeys());
        }

        // Requires one display on and the other off, so overlapping displays do not pass as the
        // waveform.
        bool showsWaveform() { return view->singleCycleDisplay.isVisible() && ! view->multibandDisplay.isVisible(); }

        // Members are destroyed in reverse order: the window goes first, then the view it shows,
        // then the processor both depend on.
        VrexAudioProcessor processor;
        std::unique_ptr<ZRKVrexPlayView> view;
        std::unique_ptr<DesktopWindow> window;
    };
}

TEST (ZRKVrexPlayView, LaysOutEveryChildAtTheDesignCoordinates)
{
    PlayViewOnProcessor f;
    auto& v = f.build();

    // The entries hold references to the view's children, so the table has to stay within the life
    // of this view.
    const struct
    {
        const char* name;
        juce::Component& child;
        juce::Rectangle<int> bounds; // an empty size: only the position is fixed, the look gives the size
    } cases[] = {
        { "driveKnob", v.driveKnob, { 272, 63, 0, 0 } },
        { "driveBoostButton", v.driveBoostButton, { 357, 59, 24, 24 } },
        { "blendKnob", v.blendKnob, { 398, 63, 0, 0 } },
        { "stagesDropdown", v.stagesDropdown, { 510, 99, 80, 26 } },
        { "blendModeSwitch", v.blendModeSwitch, { 622, 84, 72, 42 } },
        { "outputGainKnob", v.outputGainKnob, { 713, 63, 0, 0 } },
        { "limiterButton", v.limiterButton, { 800, 59, 24, 24 } },
        { "positivePreview", v.positivePreview, { 65, 180, 188, 78 } },
        { "negativePreview", v.negativePreview, { 847, 180, 188, 78 } },
        { "positiveModeLabel", v.positiveModeLabel, { 76, 275, 166, 22 } },
        { "positiveTypeDropdown", v.positiveTypeDropdown, { 76, 297, 166, 26 } },
        { "positiveShapeKnob", v.positiveShapeKnob, { 86, 340, 0, 0 } },
        { "positiveLinkButton", v.positiveLinkButton, { 218, 343, 24, 24 } },
        { "negativeModeLabel", v.negativeModeLabel, { 858, 275, 166, 22 } },
        { "negativeTypeDropdown", v.negativeTypeDropdown, { 858, 297, 166, 26 } },
        { "negativeLinkButton", v.negativeLinkButton, { 1000, 343, 24, 24 } },
        { "singleCycleDisplay", v.singleCycleDisplay, { 282, 180, 536, 316 } },
        { "multibandDisplay", v.multibandDisplay, { 282, 180, 536, 316 } },
        { "displayTabs", v.displayTabs, { 501, 503, 98, 26 } },
        { "macroNameLabel1", v.macroNameLabel1, { 304, 522, 178, 28 } },
        { "macroNameLabel2", v.macroNameLabel2, { 618, 522, 178, 28 } },
        { "macroKnob1", v.macroKnob1, { 286, 554, 0, 0 } },
        { "randomizeButton", v.randomizeButton, { 535, 548, 30, 30 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto bounds = c.child.getBounds();
        // Position is compared for each entry, whether or not a size is given.
        EXPECT_EQ (bounds.getPosition(), c.bounds.getPosition());

        // Packs the size into one number, so 188 by 78 becomes 188078; heights below 1000 cannot
        // run into the width. A zero size in the table means that the child just has to be
        // non-empty.
        if (! c.bounds.isEmpty())
            EXPECT_EQ (bounds.getWidth() * 1000 + bounds.getHeight(), c.bounds.getWidth() * 1000 + c.bounds.getHeight()) << "size";
        else
            EXPECT_FALSE (bounds.isEmpty()) << "the look gives a size";
    }

    // Right-hand knobs mirror the left ones about the width.
    EXPECT_EQ (v.negativeShapeKnob.getBounds(), v.positiveShapeKnob.getBounds().withX (playViewDesignWidth - v.negativeShapeKnob.getWidth() - 86));
    // For a knob of width w the expected x is 1100 - w - 286, which leaves the same margin at the
    // right as at the left. Only x is replaced, so y and size must match too.
    EXPECT_EQ (v.macroKnob2.getBounds(), v.macroKnob1.getBounds().withX (playViewDesignWidth - v.macroKnob2.getWidth() - 286));

    // The dry/wet slider keeps its look's width but the 53 pixels it is given.
    EXPECT_EQ (v.dryWetSlider.getPosition(), juce::Point<int> (859, 101));
    EXPECT_EQ (v.dryWetSlider.getHeight(), 53);
    // Called directly because setting unchanged bounds would not trigger a relayout.
    v.dryWetSlider.resized();
    EXPECT_EQ (v.dryWetSlider.getHeight(), 53) << "a relayout keeps the given height";
}

TEST (ZRKVrexPlayView, TurnsTheMetersIntoBarsThatFillOutwards)
{
    PlayViewOnProcessor f;
    auto& v = f.build();

    // The meters are laid out upright; full scale is their top edge (local y 0).
    EXPECT_EQ (v.inputMeter.getBounds(), juce::Rectangle<int> (65, 513, 34, 181));
    // getBounds() leaves the component's transform out, so these are the upright 34 by 181 boxes
    // before the turn.
    EXPECT_EQ (v.outputMeter.getBounds(), juce::Rectangle<int> (854, 513, 34, 181));

    const struct
    {
        const char* name;
        juce::Component& meter;
        // Where the view shows three local points: the corner (0, 0), the middle of the top edge
        // (17, 0) and the middle of the bottom edge (17, 181). The corner tells a plain turn from
        // one that is also flipped.
        juce::Point<float> origin, fullScaleEnd, silentEnd;
        // The area on screen after the turn, with width and height exchanged: 34 by 181 becomes
        // 181 by 34.
        juce::Rectangle<int> covered;
    } cases[] = {
        { "input", v.inputMeter, { 65.0f, 547.0f }, { 65.0f, 530.0f }, { 246.0f, 530.0f }, { 65, 513, 181, 34 } },
        { "output", v.outputMeter, { 1035.0f, 513.0f }, { 1035.0f, 530.0f }, { 854.0f, 530.0f }, { 854, 513, 181, 34 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A local point of the upright meter, where the view shows it.
        const auto at = [&c] (float x, float y)
        {
            // The position is added before the transform, because a component's transform acts in
            // its parent's coordinates. The other order would turn the meter about the wrong
            // point.
            return c.meter.getPosition().toFloat().translated (x, y).transformedBy (c.meter.getTransform());
        };

        EXPECT_NEAR (at (0.0f, 0.0f).x, c.origin.x, 1e-3f);
        EXPECT_NEAR (at (0.0f, 0.0f).y, c.origin.y, 1e-3f);
        // For the input meter (17, 0) is (82, 513) in the view and lands on (65, 530), its outer
        // left end. For the output it is (871, 513) and lands on (1035, 530), the outer right end.
        EXPECT_NEAR (at (17.0f, 0.0f).x, c.fullScaleEnd.x, 1e-3f);
        EXPECT_NEAR (at (17.0f, 0.0f).y, c.fullScaleEnd.y, 1e-3f);
        // The bottom edge must land at the inner end: x 246 for the input and 854 for the output,
        // so both bars grow away from the middle of the view.
        EXPECT_NEAR (at (17.0f, 181.0f).x, c.silentEnd.x, 1e-3f);
        EXPECT_NEAR (at (17.0f, 181.0f).y, c.silentEnd.y, 1e-3f);
        const auto covered = c.meter.getBounds().toFloat().transformedBy (c.meter.getTransform());
        EXPECT_NEAR (covered.getX(), c.covered.getX(), 1e-3f);
        EXPECT_NEAR (covered.getY(), c.covered.getY(), 1e-3f);
        EXPECT_NEAR (covered.getWidth(), c.covered.getWidth(), 1e-3f);
        EXPECT_NEAR (covered.getHeight(), c.covered.getHeight(), 1e-3f);
    }

    // The matrix gives x' = y - 448 and y' = 612 - x. The meter's corner (65, 513) therefore goes
    // to (65, 547), as in the table above.
    const auto& input = v.inputMeter.getTransform();
    EXPECT_FLOAT_EQ (input.mat01, 1.0f);
    EXPECT_FLOAT_EQ (input.mat02, -448.0f);
    EXPECT_FLOAT_EQ (input.mat10, -1.0f);
    EXPECT_FLOAT_EQ (input.mat12, 612.0f);
    // Compared with a tolerance because the cosine of a quarter turn in floating point is tiny but
    // not exactly zero, and a relative comparison against zero leaves almost no room.
    EXPECT_NEAR (input.mat00, 0.0f, 1e-7f);
}

TEST (ZRKVrexPlayView, OpensOnTheStoredMiddleDisplayAndRepairsAnUnknownOne)
{
    const struct
    {
        const char* name;
        juce::var stored; // void: a new session
        bool expectWaveform;
        int expectedStored;
    } cases[] = {
        { "a new session", {}, true, 0 },
        { "the multiband display", 1, false, 1 },
        { "the waveform display", 0, true, 0 },
        { "an unknown id", 7, true, 0 },
        { "a negative id", -1, true, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlayViewOnProcessor f;

        // A void entry leaves the property absent, which is what makes the session new.
        if (! c.stored.isVoid())
            f.session().setProperty (ZRKVrexPlayView::multibandViewId, c.stored, nullptr);

        auto& v = f.build();
        EXPECT_EQ (f.showsWaveform(), c.expectWaveform);
        EXPECT_EQ (v.multibandDisplay.isVisible(), ! c.expectWaveform);
        EXPECT_EQ (v.displayTabs.playSelected, c.expectWaveform);
        // The repair must be written back: 7 and -1 both end up as 0 in the session, while a valid
        // 1 stays.
        EXPECT_EQ (static_cast<int> (f.session().getProperty (ZRKVrexPlayView::multibandViewId)), c.expectedStored);
    }
}

TEST (ZRKVrexPlayView, TheTabsSwitchTheMiddleDisplayAndAPresetLoadOnlyResyncsThem)
{
    PlayViewOnProcessor f;
    auto& v = f.build();
    f.show();
    const auto tabs = v.displayTabs.getBounds().toFloat();
    // The strip runs from x 501 to 599, so the two points are at 521 and 579, one on each side of
    // its middle at 550.
    const juce::Point<float> left (tabs.getX() + 20.0f, tabs.getCentreY()), right (tabs.getRight() - 20.0f, tabs.getCentreY());

    // The multiband widget does not follow the tree: showing it makes it read the node again.
    auto& widget = *v.multibandDisplay.widget;
    const auto& names = ZRKVrexProcessorNodeNames::get();
    ASSERT_FALSE (widget.multibandActive);
    // Kept from before the node changes, so that the handle's later move can be measured.
    const auto crossoverX = widget.crossover1Handle->getX();
    // Written while the multiband display is hidden, so the widget still holds the old values when
    // the tab is clicked.
    f.nodeState (ZRKVrexNodeId::processor).setProperty (names.multibandActive, true, nullptr);
    f.nodeState (ZRKVrexNodeId::processor).setProperty (names.multibandCrossover1, 2000.0, nullptr);

    f.window->moveMouse (right);
    f.window->pressMouse (right);
    f.window->releaseMouse (right);
    EXPECT_FALSE (f.showsWaveform());
    EXPECT_TRUE (widget.multibandActive);
    EXPECT_TRUE (widget.crossover1Handle->isVisible());
    // A higher crossover frequency lies further right. This shows that the frequency was read
    // again too, not just the active flag.
    EXPECT_GT (widget.crossover1Handle->getX(), crossoverX);
    writePng (snapshot (v), "ZRKVrexPlayView_multiband");
    EXPECT_FALSE (v.displayTabs.playSelected);
    EXPECT_EQ (static_cast<int> (f.session().getProperty (ZRKVrexPlayView::multibandViewId)), 1);

    // The selected half changes nothing.
    f.window->pressMouse (right);
    // Completes a second click on the half already selected, which must not toggle back to the
    // waveform.
    f.window->releaseMouse (right);
    EXPECT_FALSE (f.showsWaveform());
    EXPECT_EQ (v.getDisplaySwitcher().getShownId(), 1);

    // A preset load re-derives the tab from the shown display and never switches it.
    v.displayTabs.playSelected = true;
    f.processor.getMessageManager()->postMessage ("PRESET_LOAD_FINISHED");
    // The resync may arrive after the post returns, so messages are pumped until the flag changes
    // or the wait runs out. The result is not used; the next check reports a timeout.
    vrex::test::pumpMessagesUntil ([&] { return ! v.displayTabs.playSelected; }, 2000);
    EXPECT_FALSE (v.displayTabs.playSelected);
    EXPECT_FALSE (f.showsWaveform());

    f.window->moveMouse (left);
    f.window->pressMouse (left);
    f.window->releaseMouse (left);
    EXPECT_TRUE (f.showsWaveform());
    EXPECT_TRUE (v.displayTabs.playSelected);
    EXPECT_EQ (static_cast<int> (f.session().getProperty (ZRKVrexPlayView::multibandViewId)), 0);
}

TEST (ZRKVrexPlayView, HoldsTheLiveDisplaysWithTheirSettings)
{
    PlayViewOnProcessor f;
    auto& v = f.build();

    const struct
    {
        const char* name;
        ZRKDBMeter& meter;
        // The input meter reads source 0 and the output meter source 1, so exchanged meters fail
        // here.
        int levelSource;
        bool mirrored;
    } meters[] = { { "inputMeter", v.inputMeter, 0, false }, { "outputMeter", v.outputMeter, 1, true } };

    for (const auto& m : meters)
    {
        SCOPED_TRACE (m.name);
        EXPECT_EQ (m.meter.levelSource, m.levelSource);
        EXPECT_EQ (m.meter.mirrored, m.mirrored);
        EXPECT_TRUE (m.meter.showClipSegment);
        // An opaque meter would stop the artwork behind it from being painted.
        EXPECT_FALSE (m.meter.isOpaque());
        EXPECT_TRUE (m.meter.isCallingVBlankCallback());
        EXPECT_TRUE (m.meter.isVisible());
        // No audio has been processed, so the meters have to start at their floor.
        EXPECT_EQ (m.meter.displayedLevel, ZRKDBMeter::floorDb);
    }

    EXPECT_FALSE (v.positivePreview.polarity);
    EXPECT_TRUE (v.negativePreview.polarity);
    EXPECT_EQ (v.singleCycleDisplay.cornerSize, 15.0f);
    EXPECT_TRUE (v.multibandDisplay.basicView);

    // The buttons' styles are cast by reference below, which throws on a style of another type, so
    // a wrong style fails the test and is not skipped.
    for (auto* tab : { v.multibandDisplay.powerButton.get(), v.multibandDisplay.soloButton.get(), v.multibandDisplay.refilterButton.get(),
                       v.multibandDisplay.lockButton.get(), v.multibandDisplay.distortionButton.get(),
                       v.multibandDisplay.feedbackButton.get(), v.multibandDisplay.filterButton.get() })
        EXPECT_EQ (dynamic_cast<ZRKBSVrex_MBWidgetTab&> (*tab->style).tabCornerRadius, 15.0f) << tab->getName();
}

TEST (ZRKVrexPlayView, TheMetersLightTowardsTheirOuterEndsAndOnlyAClippingLevelTurnsTheEndRed)
{
    PlayViewOnProcessor f;
    auto& v = f.build();
    // The levels are written straight into the meters, so no audio is needed: 2 dB is over full
    // scale and has to light the clip segment, while -30 dB is half of the 60 dB below it.
    v.inputMeter.displayedLevel = 2.0f;
    v.outputMeter.displayedLevel = -30.0f;
    const auto image = snapshot (v);
    // The cropped strip is just for the saved picture; the counts below read the whole image, so
    // their coordinates are those of the view.
    writePng (image.getClippedImage ({ 0, 490, playViewDesignWidth, 80 }), "ZRKVrexPlayView_meters");

    // Pixels of a colour (within a small tolerance) in a strip of the bars' middle row band.
    const auto count = [&image] (juce::Colour colour, int fromX, int toX)
    {
        int found = 0;

        // Rows 520 to 539 stay inside the bars, which cover 513 to 546, and so keep clear of their
        // edges.
        for (int y = 520; y < 540; ++y)
            for (int x = fromX; x < toX; ++x)
            {
                const auto p = image.getPixelAt (x, y);
                // The three channel differences are summed and then compared with 12, so one
                // counts for a near match and zero otherwise. This lets slight blending pass
                // without confusing the two colours.
                found += std::abs (p.getRed() - colour.getRed()) + std::abs (p.getGreen() - colour.getGreen())
                             + std::abs (p.getBlue() - colour.getBlue()) < 12 ? 1 : 0;
            }

        return found;
    };

    const juce::Colour lit { 0xff8d7aff }, clipping { 0xffff4647 };
    EXPECT_GT (count (clipping, 65, 85), 0) << "the input's full-scale end, at the left, is red";
    EXPECT_GT (count (lit, 85, 240), 0);
    // Red must stay within the outer 20 pixels even when the level clips.
    EXPECT_EQ (count (clipping, 85, 246), 0);

    EXPECT_GT (count (lit, 854, 920), 0) << "the output's -60 dB end, at the left, is lit";
    // Half of the span from 854 to 1035 is about 944, so starting at 960 leaves some slack for the
    // edge of the lit part.
    EXPECT_EQ (count (lit, 960, 1035), 0) << "and it is dark from half way out";
    EXPECT_EQ (count (clipping, 854, 1035), 0);
}

TEST (ZRKVrexPlayView, DriveBoostDoublesTheDriveRange)
{
    PlayViewOnProcessor f;
    auto& v = f.build();
    f.show();
    auto& drive = f.parameter (13);
    const auto& mappingId = ZRKVrexInputNodeNames::get().inputGainCurrentMapping;

    // Fetches the selected mapping on each call, because the boost button may select another one;
    // a reference kept from before the click could describe the old range. Normalised 0 and 1 give
    // the two ends.
    const auto range = [&drive]
    {
        const auto& mapping = drive.getSelectedMapping();
        return std::make_pair (mapping.toPlain (0.0), mapping.toPlain (1.0));
    };

    EXPECT_FALSE (v.driveBoostButton.getToggleState());
    EXPECT_FLOAT_EQ (range().first, -60.0f);
    EXPECT_FLOAT_EQ (range().second, 24.0f);

    f.click (v.driveBoostButton);
    EXPECT_TRUE (v.driveBoostButton.getToggleState());
    // The choice is stored as an index on the node: 1 selects the boosted mapping and 0 the normal
    // one.
    EXPECT_EQ (static_cast<int> (f.nodeState (9).getProperty (mappingId)), 1);
    // Both ends double in decibels, from -60 to -120 and from 24 to 48.
    EXPECT_FLOAT_EQ (range().first, -120.0f);
    EXPECT_FLOAT_EQ (range().second, 48.0f);

    f.click (v.driveBoostButton);
    EXPECT_EQ (static_cast<int> (f.nodeState (9).getProperty (mappingId)), 0);
    EXPECT_FLOAT_EQ (range().first, -60.0f);
    EXPECT_FLOAT_EQ (range().second, 24.0f);
}

TEST (ZRKVrexPlayView, BothLinkButtonsShowAndToggleTheOneShapeLink)
{
    PlayViewOnProcessor f;
    auto& v = f.build();
    f.show();
    auto& link = f.parameter (23);
    // The starting state is read and not assumed, so the test holds for either default. The float
    // value counts as on from 0.5.
    const auto before = link.getPlainValue() >= 0.5f;
    EXPECT_EQ (v.positiveLinkButton.getToggleState(), before);
    EXPECT_EQ (v.negativeLinkButton.getToggleState(), before);

    // Clicks one button and checks both, then does the same from the other side, so each must
    // write the shared parameter and also follow it.
    f.click (v.negativeLinkButton);
    EXPECT_EQ (link.getPlainValue() >= 0.5f, ! before);
    EXPECT_EQ (v.positiveLinkButton.getToggleState(), ! before);
    EXPECT_EQ (v.negativeLinkButton.getToggleState(), ! before);

    f.click (v.positiveLinkButton);
    EXPECT_EQ (v.positiveLinkButton.getToggleState(), before);
    EXPECT_EQ (v.negativeLinkButton.getToggleState(), before);
}

TEST (ZRKVrexPlayView, TheLimiterStepsThroughItsThreeStates)
{
    PlayViewOnProcessor f;
    auto& v = f.build();
    f.show();
    auto& limiter = f.parameter (40);
    ASSERT_EQ (v.limiterButton.getState(), 1) << "the default";

    // Starting from 1, the clicks give 2, then wrap to 0, then return to 1, so the full circle is
    // covered.
    for (const auto expected : { 2, 0, 1 })
    {
        f.click (v.limiterButton);
        // The plain value is a float, so it is rounded before it is compared with a state number.
        EXPECT_EQ (juce::roundToInt (limiter.getPlainValue()), expected);
        EXPECT_EQ (v.limiterButton.getState(), expected);
    }
}

TEST (ZRKVrexPlayView, SelectorsAndCaptionsFollowTheirParameters)
{
    PlayViewOnProcessor f;
    auto& v = f.build();

    // The parameter counts from zero while the text counts from one: 0 shows as 1 and 5 as 6.
    f.parameter (15).setPlainValueNotifyingHost (0.0f);
    EXPECT_EQ (v.stagesDropdown.getComboBox().getText(), "1");
    f.parameter (15).setPlainValueNotifyingHost (5.0f);
    EXPECT_EQ (v.stagesDropdown.getComboBox().getText(), "6");
    EXPECT_EQ (v.stagesDropdown.getComboBox().getNumItems(), 6);

    // Different types are set on the two sides, so a selector or caption tied to the wrong side
    // shows the wrong text.
    f.parameter (16).setPlainValueNotifyingHost (6.0f);
    f.parameter (19).setPlainValueNotifyingHost (29.0f);
    EXPECT_EQ (v.positiveTypeDropdown.getComboBox().getText(), "Sine");
    EXPECT_EQ (v.positiveModeLabel.getCaption(), "Wavefold");
    EXPECT_EQ (v.negativeTypeDropdown.getComboBox().getText(), "Daemon");
    EXPECT_EQ (v.negativeModeLabel.getCaption(), "Sample Rate");

    EXPECT_EQ (v.blendModeSwitch.firstOptionText, "Hard");
    EXPECT_EQ (v.blendModeSwitch.secondOptionText, "Smooth");

    // The macro names show the macro nodes' names in title case.
    f.nodeState (7).setProperty (ZRKMacroNodeNames::get().macroName, "big drive", nullptr);
    // Just the displayed text is in title case; the node was given the name in lower case.
    EXPECT_EQ (v.macroNameLabel1.getText(), "Big Drive");
    EXPECT_EQ (v.macroKnob1.getPropertyLabel().getText(), "Big Drive") << "the knob names its macro";
    EXPECT_TRUE (v.macroKnob1.getPropertyLabel().isVisible());
    EXPECT_FALSE (v.macroKnob1.getValueLabel().isVisible());
    // The knobs stand for modulator slots 4 and 5, in the order of the macros.
    EXPECT_EQ (v.macroKnob1.modulatorSlot, 4);
    EXPECT_EQ (v.macroKnob2.modulatorSlot, 5);
}

TEST (ZRKVrexPlayView, AMacroNameTypedInItsLabelTakesNoMoreCharactersThanANameMayHave)
{
    PlayViewOnProcessor f;
    auto& v = f.build();
    f.show();

    // A click opens the label's editor; typing goes on past the limit, and Return stores the name.
    f.click (v.macroNameLabel1);
    auto* editor = v.macroNameLabel1.getCurrentTextEditor();
    // There is an editor only while the label is being edited, so null here means that the click
    // did not open it.
    ASSERT_NE (editor, nullptr);
    // Selects the old name so that the first character typed replaces it; otherwise its length
    // would count towards the limit.
    editor->selectAll();
    // The three escaped bytes are one UTF-8 character, so a limit that counted bytes would cut the
    // name too early. The text is eight characters longer than allowed.
    const auto typed = juce::String::repeatedString (juce::String::fromUTF8 ("\xE4\xB8\xAD"), ZRKMacroNodeNames::maxMacroNameLength + 8);

    // Inserted one at a time, as typing does, so the limit has to hold at each step and not just
    // for one long paste.
    for (int i = 0; i < typed.length(); ++i)
        editor->insertTextAtCaret (juce::String::charToString (typed[i]));

    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Reads the node again on each call, so the wait below sees the new name once it is stored.
    const auto stored = [&] { return f.nodeState (ZRKVrexNodeId::macro1)[ZRKMacroNodeNames::get().macroName].toString(); };
    EXPECT_TRUE (vrex::test::pumpMessagesUntil ([&] { return stored() != "Macro 1"; }));
    // The surplus at the end is dropped, and the characters typed first are kept.
    EXPECT_EQ (stored(), typed.substring (0, ZRKMacroNodeNames::maxMacroNameLength));
}

TEST (ZRKVrexPlayView, EveryControlCarriesItsHelpText)
{
    PlayViewOnProcessor f;
    auto& v = f.build();

    const struct
    {
        const char* name;
        // For knobs and dropdowns this is the inner control, because that is the component the
        // mouse meets and the tooltip is asked from.
        juce::SettableTooltipClient& client;
        juce::String text;
    } cases[] = {
        { "drive", v.driveKnob.getKnob(), ZRKHelpTexts::InputDrive },
        { "drive boost", v.driveBoostButton, ZRKHelpTexts::DriveBoost },
        { "blend", v.blendKnob.getKnob(), ZRKHelpTexts::Blend },
        { "stages", v.stagesDropdown.getComboBox(), ZRKHelpTexts::DistortionStages },
        { "blend mode", v.blendModeSwitch, ZRKHelpTexts::BlendMode },
        { "output gain", v.outputGainKnob.getKnob(), ZRKHelpTexts::OutputGain },
        { "limiter", v.limiterButton, ZRKHelpTexts::OutputLimiter },
        { "positive type", v.positiveTypeDropdown.getComboBox(), ZRKHelpTexts::PositiveDistortionType },
        { "positive shape", v.positiveShapeKnob.getKnob(), ZRKHelpTexts::PositiveDistortionShape },
        { "negative type", v.negativeTypeDropdown.getComboBox(), ZRKHelpTexts::NegativeDistortionType },
        { "negative shape", v.negativeShapeKnob.getKnob(), ZRKHelpTexts::NegativeDistortionShape },
        { "positive link", v.positiveLinkButton, ZRKHelpTexts::ShapeLink },
        { "negative link", v.negativeLinkButton, ZRKHelpTexts::ShapeLink },
        { "macro 1", v.macroKnob1.getKnob(), ZRKHelpTexts::makeMacroHelpText ("1") },
        { "macro 2", v.macroKnob2.getKnob(), ZRKHelpTexts::makeMacroHelpText ("2") },
        { "dry/wet", v.dryWetSlider.getKnob(), ZRKHelpTexts::GlobalDryWet },
        { "randomize", v.randomizeButton, ZRKHelpTexts::RandomizeParameters },
        { "modulation list", v.driveKnob.getAssignmentDropdown(), ZRKHelpTexts::ViewModulationConnections },
    };

    // Converted to standard strings so that a failure prints readable text.
    for (const auto& c : cases)
        EXPECT_EQ (c.client.getTooltip().toStdString(), c.text.toStdString()) << c.name;

    EXPECT_EQ (v.displayTabs.playTooltip, "Waveform Display");
    EXPECT_EQ (v.displayTabs.engineTooltip, "Multiband Display");
}

TEST (ZRKVrexPlayView, TheTooltipWindowShowsEachControlsTextUnderTheMouseOnlyWhileSwitchedOn)
{
    PlayViewOnProcessor f;
    auto& v = f.build();
    f.show();
    // Its tips are asked for directly below, so the test does not wait for a tip to pop up.
    ZRKTooltipWindow tooltips (nullptr, 0);

    // The framework shows tips only for the active application; a bare X server activates a window once it has the focus.
    f.window->window.getPeer()->grabFocus();
    ASSERT_TRUE (vrex::test::pumpMessagesUntil ([] { return juce::Process::isForegroundProcess(); }, 2000));

    const struct
    {
        const char* name;
        juce::Component& control;
        juce::String text;
    } cases[] = {
        { "drive", v.driveKnob.getKnob(), ZRKHelpTexts::InputDrive },
        { "drive boost", v.driveBoostButton, ZRKHelpTexts::DriveBoost },
        { "stages", v.stagesDropdown.getComboBox(), ZRKHelpTexts::DistortionStages },
        { "blend mode", v.blendModeSwitch, ZRKHelpTexts::BlendMode },
        { "limiter", v.limiterButton, ZRKHelpTexts::OutputLimiter },
        { "positive type", v.positiveTypeDropdown.getComboBox(), ZRKHelpTexts::PositiveDistortionType },
        { "negative shape", v.negativeShapeKnob.getKnob(), ZRKHelpTexts::NegativeDistortionShape },
        { "negative link", v.negativeLinkButton, ZRKHelpTexts::ShapeLink },
        { "macro 2", v.macroKnob2.getKnob(), ZRKHelpTexts::makeMacroHelpText ("2") },
        { "dry/wet", v.dryWetSlider.getKnob(), ZRKHelpTexts::GlobalDryWet },
        { "randomize", v.randomizeButton, ZRKHelpTexts::RandomizeParameters },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        f.window->moveMouse (v.getLocalArea (&c.control, c.control.getLocalBounds()).getCentre().toFloat());
        // Asks the desktop what really lies under the mouse and does not assume it is the control.
        // A component covering the control, or a child without the text, would then fail the
        // comparison.
        auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
        ASSERT_NE (under, nullptr);

        // The same component is asked with the switch off and then on, so the flag alone makes the
        // difference.
        tooltips.tooltipsShown = false;
        EXPECT_TRUE (tooltips.getTipFor (*under).isEmpty());
        tooltips.tooltipsShown = true;
        EXPECT_EQ (tooltips.getTipFor (*under).toStdString(), c.text.toStdString());
    }
}

TEST (ZRKVrexPlayView, RandomizeRunsTheStoredTypeAndADismissedMenuKeepsIt)
{
    PlayViewOnProcessor f;
    auto& v = f.build();
    f.show();

    // Collects the normalised values of kinds 0 to 40. Arrays compare element by element and
    // exactly, so a change in a single parameter is enough to make two snapshots differ.
    const auto snapshotValues = [&f]
    {
        juce::Array<float> values;
        for (int kind = 0; kind < 41; ++kind)
            values.add (f.parameter (kind).getValue());
        return values;
    };

    // The right button opens the menu with the stored type (1 when none is stored) ticked.
    f.click (v.randomizeButton, true);
    // Stays 0 if nothing is ticked, which is not the id expected below.
    int ticked = 0;
    for (juce::PopupMenu::MenuItemIterator item (v.getRandomizeMenu()); item.next();)
        if (item.getItem().isTicked)
            ticked = item.getItem().itemID;
    EXPECT_EQ (ticked, 1);
    // The right click left a menu open, and it would otherwise catch the later left click.
    juce::PopupMenu::dismissAllActiveMenus();

    const auto before = snapshotValues();
    // A popup menu reports 0 when it is dismissed without a choice; the handler is called
    // directly, so no menu has to be operated.
    v.handleRandomizeMenuResult (0);
    EXPECT_FALSE (f.session().hasProperty (ZRKSmartRandomize::typeId)) << "dismissing stores nothing";
    EXPECT_EQ (snapshotValues(), before) << "and randomizes nothing";

    // Choosing an entry stores the type and does not run it: the parameter values are still
    // compared with the first snapshot afterwards.
    v.handleRandomizeMenuResult (3);
    EXPECT_EQ (ZRKSmartRandomize::getRandomizeType (f.session()), 3);
    // Dismissing now must keep the stored 3 and not reset it to the default of 1.
    v.handleRandomizeMenuResult (0);
    EXPECT_EQ (ZRKSmartRandomize::getRandomizeType (f.session()), 3);
    EXPECT_EQ (snapshotValues(), before);

    // A left click with no stored type runs the smart randomizer: the distortion changes.
    f.session().removeProperty (ZRKSmartRandomize::typeId, nullptr);
    f.click (v.randomizeButton);
    // The same snapshot serves as the reference, since nothing before this click was allowed to
    // change a value.
    EXPECT_NE (snapshotValues(), before);
}

TEST (ZRKVrexPlayView, DrawsItsArtworkAndTheProductMark)
{
    PlayViewOnProcessor f;
    auto& v = f.build();
    const auto image = snapshot (v);
    writePng (image, "ZRKVrexPlayView");
    // The double-size picture is saved for viewing; the pixel checks use the normal one, where
    // image and view coordinates agree.
    writePng (snapshot (v, 2.0f), "ZRKVrexPlayView_x2");

    EXPECT_EQ (image.getPixelAt (8, 8), juce::Colour (0xff1c1f24)) << "the dark ground";
    EXPECT_EQ (image.getPixelAt (150, 300).getARGB(), image.getPixelAt (140, 300).getARGB()) << "a well is filled evenly";

    // The mark inside the ring is grey ink in the middle of (57, 89, 60, 60).
    const auto mark = inkBounds (image.getClippedImage ({ 67, 109, 40, 20 }), image.getPixelAt (70, 111));
    // Without ink there would be no centre to measure, so the test stops here.
    ASSERT_FALSE (mark.isEmpty());
    // The bounds are relative to the cropped image, so its origin (67, 109) is added back. The
    // ring's centre is 57 + 30 = 87 across and 89 + 30 = 119 down, with 3 pixels of tolerance.
    EXPECT_NEAR (mark.getCentreX() + 67, 87, 3);
    EXPECT_NEAR (mark.getCentreY() + 109, 119, 3);
}
