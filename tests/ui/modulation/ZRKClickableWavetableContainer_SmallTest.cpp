/*
 * Puts the small editors of both curves into one desktop window over shared services, then checks
 * their layout, snapping, pausing, preset names and tooltips. Both editors run on one manual
 * clock, whose count of live attachments shows whether they are running or paused. The large
 * window is never opened here: the tests look at the message that asks for it and post its closing
 * message themselves.
 */
#include <gtest/gtest.h>

#include "modulation/ZRKClickableEnvelopeNode.h"
#include "support/PresetFixtures.h"
#include "support/ui/EditorHarness.h"
#include "support/ui/ManualDisplayClock.h"
#include "support/ui/TooltipProbe.h"
#include "tables/ZRKVrexNodeId.h"
#include "texts/ZRKHelpTexts.h"
#include "ui/modulation/ZRKClickableWavetableContainer_Small.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    /** Both small curve editors, as the modulation tabs build them. */
    struct SmallEditors
    {
        SmallEditors()
        {
            // Only the request to open is recorded, so the closing message a test posts does not
            // add to the count.
            recorder.subscribe ("SHOW_ENVELOPE_WINDOW");
            // The slot decides the curve: 1 edits the table of curve1 and 2 that of curve2. This
            // comes before the editors are reached through their pointers below.
            first.buildForModulator (1);
            second.buildForModulator (2);
            first.setBounds (0, 0, 384, 132);
            // Leaves 8 pixels below the first container, and gives the second an offset that its
            // mouse positions must include.
            second.setBounds (0, 140, 384, 132);
            holder.setSize (400, 300);
            holder.addAndMakeVisible (first);
            holder.addAndMakeVisible (second);
            first.editor->setDisplayClock (clock);
            second.editor->setDisplayClock (clock);
        }

        ZRKClickableEnvelopeNode& node (int id) { return *dynamic_cast<ZRKClickableEnvelopeNode*> (services.graph.getNodeForId (id)); }

        PresetServices services { makeProductNode };
        MessageRecorder recorder { &services };
        // Declared before the containers, so the clock outlives the editors attached to it.
        ManualDisplayClock clock;
        ZRKClickableWavetableContainer_Small first { &services }, second { &services };
        juce::Component holder;
        DesktopWindow window { holder, 400, 300 };
    };
}

TEST (ClickableWavetableSmall, IsLaidOutAndEditsItsOwnCurveWithoutGridLines)
{
    SmallEditors f;
    // The bar and the editor share their left edge and width. They end 10 pixels from the right,
    // 115 + 259 = 374 of 384, and the editor ends 10 from the bottom, 42 + 80 = 122 of 132.
    EXPECT_EQ (f.first.controlBar->getBounds(), juce::Rectangle<int> (115, 11, 259, 22));
    EXPECT_EQ (f.first.editor->getBounds(), juce::Rectangle<int> (115, 42, 259, 80));
    EXPECT_EQ (f.first.controlBar->openWindowButton.getBounds(), juce::Rectangle<int> (259 - 28, 0, 22, 22));
    EXPECT_EQ (f.first.controlBar->presetButton.getBounds(), juce::Rectangle<int> (84, 0, 94, 22));
    EXPECT_FALSE (f.first.editor->gridVisible);
    // Compares addresses: the editor works on the node's own table, not on a copy.
    EXPECT_EQ (f.first.editor->getModel(), &f.node (ZRKVrexNodeId::curve1).getTable());
    EXPECT_EQ (f.second.editor->getModel(), &f.node (ZRKVrexNodeId::curve2).getTable());
    EXPECT_EQ (f.second.controlBar->getNodeId(), ZRKVrexNodeId::curve2);
    EXPECT_EQ (f.first.controlBar->presetButton.getButtonText(), "Default");
    writePng (snapshot (f.holder), "clickable-wavetable-small");

    // A point dragged in the small editor lands on the 16 x 8 grid though none is shown.
    const auto grid = f.first.editor->getGrid();
    // The first container sits at (0, 0), so the editor's position is the only offset needed.
    const auto top = grid.toPixel (0.5f, 0.0f) + f.first.editor->getPosition().toFloat();
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    f.window.sendMouse (top, left);
    // With 8 rows in 80 pixels a row is about 10 high, and a column about 16 wide. Moving by (4,
    // 13) therefore ends between grid lines, where a point that did not snap would fail the checks
    // below.
    f.window.sendMouse (top + juce::Point<float> (4.0f, 13.0f), left);
    f.window.releaseMouse (top + juce::Point<float> (4.0f, 13.0f));
    const auto moved = f.node (ZRKVrexNodeId::curve1).getTable().getPoints()[1];
    EXPECT_FLOAT_EQ (moved.x * 16.0f, std::round (moved.x * 16.0f));
    EXPECT_FLOAT_EQ (moved.y * 8.0f, std::round (moved.y * 8.0f));
    // Rules out a point that never moved, because its starting height of 0 also lies on the grid.
    EXPECT_GT (moved.y, 0.0f);
}

TEST (ClickableWavetableSmall, TheOpenButtonAsksForTheWindowAndAnOpenWindowPausesBothEditors)
{
    SmallEditors f;
    EXPECT_EQ (f.clock.getNumLiveAttachments(), 2);

    // Adds up the centre of the button in the bar, the bar in the container and the container in
    // the holder: (242, 11) + (115, 11) + (0, 140) = (357, 162).
    const auto open = f.second.controlBar->openWindowButton.getBounds().getCentre() + f.second.controlBar->getPosition() + f.second.getPosition();
    f.window.pressMouse (open.toFloat());
    f.window.releaseMouse (open.toFloat());
    ASSERT_EQ (f.recorder.messages.size(), 1u);
    // The message carries the modulator slot, not the node id.
    EXPECT_EQ (static_cast<int> (f.recorder.messages[0].value1), 2);
    // Both editors pause, although only the second one asked for the window.
    EXPECT_EQ (f.clock.getNumLiveAttachments(), 0);

    f.services.bus.postMessage ("CLOSE_ENVELOPE_WINDOW");
    EXPECT_EQ (f.clock.getNumLiveAttachments(), 2);
}

TEST (ClickableWavetableSmall, ASavedPresetNameReachesBothBarsOfTheCurve)
{
    SmallEditors f;
    // A third container on curve 1, never shown or given a size, stands in for another bar that
    // has to pick up the name.
    ZRKClickableWavetableContainer_Small again { &f.services };
    again.buildForModulator (1);
    f.first.controlBar->saveCurvePresetTo (ZRKPaths::getSubPresetUserFolder (ZRKSubPresetActions::curveShapesFolder).getChildFile ("rise.xml"));
    // The button shows the file name without its extension and with a capital first letter.
    EXPECT_EQ (f.first.controlBar->presetButton.getButtonText(), "Rise");
    EXPECT_EQ (again.controlBar->presetButton.getButtonText(), "Rise");
    EXPECT_EQ (f.second.controlBar->presetButton.getButtonText(), "Default");
}

TEST (ClickableWavetableSmall, TheTooltipUnderThePointerIsTheControlsHelpText)
{
    SmallEditors f;
    ZRKTooltipWindow tooltips (nullptr, 0);
    tooltips.tooltipsShown = true;
    // Uses the second container, so the pointer positions also have to account for its offset in
    // the holder.
    auto& bar = *f.second.controlBar;

    const struct
    {
        const char* name;
        juce::Component& control;
        juce::String text;
    } cases[] = {
        { "editor", *f.second.editor, ZRKHelpTexts::CurveEditor },
        { "sync", f.second.syncButton, ZRKHelpTexts::CurveRateSync },
        { "rate", f.second.rateKnob.getKnob(), ZRKHelpTexts::CurveRate },
        { "retrigger", bar.midiRetriggerButton, ZRKHelpTexts::CurveMIDIRetrigger },
        { "randomize", bar.randomizeButton, ZRKHelpTexts::RandomizeCurve },
        { "open window", bar.openWindowButton, ZRKHelpTexts::OpenCurveView },
        { "save", bar.saveButton, ZRKHelpTexts::SaveCurvePreset },
    };

    for (const auto& t : cases)
    {
        SCOPED_TRACE (t.name);
        // Compared as standard strings, which the test framework prints readably when they differ.
        EXPECT_EQ (tooltipUnderPointer (f.window, t.control, tooltips).toStdString(), t.text.toStdString());
    }
}
