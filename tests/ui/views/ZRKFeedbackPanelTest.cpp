/*
 * Tests the feedback panel on a real processor: its note names, layout, pitch snap rules, note
 * selection and switched-off look. The fixture writes ranges and the bypass into the processor's
 * node state and then looks at how the panel responds. Tests that click must first show the panel
 * in a window. Notes are read back from the delay's and the filter's note targets rather than from
 * the panel.
 */
#include <gtest/gtest.h>

#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexProcessorNodeNames.h"
#include "ui/views/ZRKFeedbackPanel.h"
#include "ui/views/ZRKNoteLocks.h"
#include "ui/views/ShownView.h"

namespace
{
    using namespace vrex::test::ui;

    constexpr int panelWidth = 340, panelHeight = 302;

    struct FeedbackPanelOnProcessor : OnProcessor<>
    {
        explicit FeedbackPanelOnProcessor (bool delayBypassed = false)
        {
            // The bypass is stored before the panel is built, because the tests read the controls
            // straight after construction without any further call.
            nodeState (ZRKVrexNodeId::processor).setProperty (ZRKVrexProcessorNodeNames::get().delayBypassed, delayBypassed, nullptr);
            panel = std::make_unique<ZRKFeedbackPanel> (&processor);
            panel->setBounds (0, 0, panelWidth, panelHeight);
        }

        // The result is dereferenced at once, so the id must belong to a node that has a note
        // target, as the processor and filter nodes do here.
        ZRKNoteLockTarget& notes (int nodeId) { return *ZRKNoteLocks::findTarget (processor, nodeId); }

        /** Chooses a range as the dropdown writes it. */
        void chooseRange (int mapping)
        {
            nodeState (ZRKVrexNodeId::processor).setProperty (ZRKVrexProcessorNodeNames::get().delayTimeCurrentMapping, mapping, nullptr);
        }

        void show() { shown = std::make_unique<ShownView> (*panel); }
        // Needs an earlier call of show, as the window does not exist before it.
        void click (juce::Component& child) { shown->click (child); }

        // The order of these two members matters: the window refers to the panel and is destroyed
        // first, and the panel goes before the processor held in the base.
        std::unique_ptr<ZRKFeedbackPanel> panel;
        std::unique_ptr<ShownView> shown;
    };

    ZRKNoteLockTarget::NoteStates notesOf (std::initializer_list<int> on)
    {
        // The empty braces set every note to off, so only the listed ones end up on.
        ZRKNoteLockTarget::NoteStates states {};
        for (auto note : on)
            states[static_cast<size_t> (note)] = true;
        return states;
    }
}

TEST (ZRKFeedbackPanel, PrintsNotesWithSharpsAndOctavesFromMinusTwo)
{
    // The octave is the note divided by 12, rounded down, less 2. Note 60 gives 5 - 2 = 3. Note -1
    // must round down to -1 and give -3; plain integer division would round it to 0 and print
    // octave -2. Notes -12 and -13 check the next border below zero.
    const struct { int note; const char* text; } cases[] = {
        { 0, "C-2" }, { 11, "B-2" }, { 12, "C-1" }, { 24, "C0" }, { 60, "C3" },
        { -1, "B-3" }, { -12, "C-3" }, { -13, "B-4" }, { 61, "C#3" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZRKFeedbackPanel::delayNoteText (c.note), juce::String (c.text)) << c.note;
}

TEST (ZRKFeedbackPanel, LaysOutItsControls)
{
    FeedbackPanelOnProcessor f;
    auto& p = *f.panel;

    EXPECT_EQ (p.rangeDropdown.getBounds(), juce::Rectangle<int> (123, 78, 94, 26));
    EXPECT_EQ (p.pitchSnapButton.getBounds(), juce::Rectangle<int> (288, 266, 28, 28));
    EXPECT_EQ (p.modeSwitch.getBounds(), juce::Rectangle<int> (149, 10, 160, 22));
    EXPECT_EQ (p.distortButton.getBounds(), juce::Rectangle<int> (89, 38, 24, 24));
    EXPECT_EQ (p.noteSelector.getBounds(), juce::Rectangle<int> (20, 205, 268, 92));

    const struct { const char* name; ZRKKnobContainer& knob; juce::Point<int> topLeft; } knobs[] = {
        { "time", p.timeKnob, { 115, 110 } }, { "feedback", p.feedbackKnob, { 2, 38 } }, { "mix", p.mixSlider, { 76, 250 } },
        { "lowpass", p.lowpassKnob, { 228, 151 } }, { "highpass", p.highpassKnob, { 2, 151 } }, { "spread", p.spreadKnob, { 228, 38 } },
    };

    for (const auto& k : knobs)
    {
        SCOPED_TRACE (k.name);
        // The knobs are checked by position only, since their size comes from the look.
        EXPECT_EQ (k.knob.getPosition(), k.topLeft);
        EXPECT_FALSE (k.knob.getBounds().isEmpty()) << "the look gives the size";
    }

    // The last child is painted last and gets the mouse first where it overlaps others.
    EXPECT_EQ (p.getIndexOfChildComponent (&p.distortButton), p.getNumChildComponents() - 1) << "the distort button lies on top";
    EXPECT_FALSE (p.noteSelector.isVisible());
}

TEST (ZRKFeedbackPanel, TheRangeDecidesPitchSnapAndTheNoteName)
{
    FeedbackPanelOnProcessor f;
    auto& p = *f.panel;
    f.show();

    f.chooseRange (ZRKFeedbackPanel::midiOffsetMapping);
    EXPECT_TRUE (p.pitchSnapButton.isEnabled());
    EXPECT_TRUE (p.showsNoteName()) << "the MIDI range prints the note whatever the selector holds";

    // The note is printed in grey 1, centred in the band at y 200 to 240 (the default delay note, C3).
    const auto printed = snapshot (p);
    writePng (printed, "feedback-panel-note-name");
    const juce::Rectangle<int> noteBand { 120, 200, 100, 40 }; // between the side knobs' captions
    // The crop keeps the knobs' captions out of the measurement. Its ink is measured from the
    // crop's own corner, so the band's offset is added back: 50 in the crop is 170 in the panel,
    // half of its width.
    const auto ink = inkBounds (printed.getClippedImage (noteBand), juce::Colours::transparentBlack);
    ASSERT_FALSE (ink.isEmpty());
    EXPECT_NEAR (ink.getCentreX() + noteBand.getX(), panelWidth / 2, 2);
    EXPECT_NEAR (ink.getCentreY() + noteBand.getY(), 220, 2);

    f.click (p.pitchSnapButton);
    EXPECT_TRUE (p.noteSelector.isVisible());
    // The toggle state tells whether a note is on, not whether the selector is open, so opening it
    // leaves the button unlit.
    EXPECT_FALSE (p.pitchSnapButton.getToggleState()) << "a click does not toggle it";

    f.chooseRange (ZRKFeedbackPanel::tuneMapping);
    EXPECT_TRUE (p.pitchSnapButton.isEnabled());
    EXPECT_FALSE (p.showsNoteName()) << "Tune with no note on prints nothing";

    // The selector is still open from the click above when the loop begins. The first pass shows
    // that it closes, and the later ones that it stays closed.
    for (int mapping = ZRKFeedbackPanel::combMapping; mapping <= 7; ++mapping)
    {
        SCOPED_TRACE (mapping);
        f.chooseRange (mapping);
        EXPECT_FALSE (p.pitchSnapButton.isEnabled());
        EXPECT_FALSE (p.noteSelector.isVisible()) << "an open selector closes";
        EXPECT_FALSE (p.showsNoteName());
    }

    f.chooseRange (ZRKFeedbackPanel::tuneMapping);
    EXPECT_TRUE (p.pitchSnapButton.isEnabled());
    EXPECT_FALSE (p.noteSelector.isVisible()) << "re-enabling does not open the selector";
}

TEST (ZRKFeedbackPanel, ANoteClickedInTheSelectorReachesTheDelayAndWhileLinkedTheFilter)
{
    // Each pass builds its own processor and panel, so a note set in the first cannot reach the
    // second.
    for (auto linked : { false, true })
    {
        SCOPED_TRACE (linked);
        FeedbackPanelOnProcessor f;
        auto& p = *f.panel;
        f.show();
        f.chooseRange (ZRKFeedbackPanel::tuneMapping);
        f.notes (ZRKVrexNodeId::processor).setLinkNotes (linked);
        // The link is set directly on the target and not through the panel, so the panel is asked
        // to read the state again before the click.
        p.refreshPitchSnap();

        f.click (p.pitchSnapButton);
        // Stops here if the selector did not open, as a click on a hidden note button would say
        // nothing about the notes.
        ASSERT_TRUE (p.noteSelector.isVisible());
        f.click (*p.noteSelector.noteButtons[4]);

        EXPECT_EQ (f.notes (ZRKVrexNodeId::processor).getNoteStates(), notesOf ({ 4 }));
        // Without the link, the filter's notes must stay empty and not merely differ from the
        // delay's.
        EXPECT_EQ (f.notes (ZRKVrexNodeId::filter).getNoteStates(), linked ? notesOf ({ 4 }) : notesOf ({}));
        EXPECT_TRUE (p.pitchSnapButton.getToggleState()) << "a note on lights the button";
        EXPECT_TRUE (p.showsNoteName()) << "Tune with a note on prints the note";
    }
}

TEST (ZRKFeedbackPanel, ASwitchedOffModuleDisablesTheControlsUnderAVeil)
{
    FeedbackPanelOnProcessor on, off (true);

    // The casts give the braced list one element type; the loop could not deduce one from pointers
    // to different classes.
    for (juce::Component* control : { (juce::Component*) &off.panel->timeKnob, (juce::Component*) &off.panel->rangeDropdown,
                                      (juce::Component*) &off.panel->feedbackKnob, (juce::Component*) &off.panel->distortButton,
                                      (juce::Component*) &off.panel->mixSlider, (juce::Component*) &off.panel->modeSwitch,
                                      (juce::Component*) &off.panel->lowpassKnob, (juce::Component*) &off.panel->highpassKnob,
                                      (juce::Component*) &off.panel->spreadKnob, (juce::Component*) &off.panel->pitchSnapButton })
        EXPECT_FALSE (control->isEnabled());

    EXPECT_TRUE (on.panel->timeKnob.isEnabled());

    const auto veiled = snapshot (*off.panel), clear = snapshot (*on.panel);
    writePng (veiled, "feedback-panel-off");
    writePng (clear, "feedback-panel-on");

    // An empty spot above the controls: the veil alone, grey 10 at alpha 0x40 (within premultiplied rounding).
    const auto veil = pixelAt (veiled, 100, 4);
    EXPECT_EQ (veil.getAlpha(), 0x40);
    EXPECT_NEAR (veil.getRed(), 0x1c, 1);
    // Colours are stored multiplied by their alpha, which loses precision: 0x1f is 31, 31 x 64 /
    // 255 is stored as 8, and 8 turns back into about 32. Hence the tolerance of 1.
    EXPECT_NEAR (veil.getGreen(), 0x1f, 1);
    EXPECT_NEAR (veil.getBlue(), 0x24, 1);
    EXPECT_EQ (pixelAt (clear, 100, 4).getAlpha(), 0);
    EXPECT_EQ (pixelAt (veiled, 0, 0).getAlpha(), 0) << "the veil has rounded corners";

    // The stored bypass is cleared before the controls are enabled, so the state and the call
    // agree.
    off.nodeState (ZRKVrexNodeId::processor).setProperty (ZRKVrexProcessorNodeNames::get().delayBypassed, false, nullptr);
    off.panel->setControlsEnabled (true);
    EXPECT_TRUE (off.panel->spreadKnob.isEnabled());
    // The pitch snap button also depends on the range, so this holds because the range still has
    // its default value.
    EXPECT_TRUE (off.panel->pitchSnapButton.isEnabled());
}
