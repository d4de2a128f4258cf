/*
 * Tests the filter panel on a real processor: layout, the morph knob's availability, pitch snap,
 * the change of units between ranges, rerouting and the bypassed look. Ranges are written into the
 * filter's node state and types through the parameter, while the bypass and the wiring belong to
 * the audio graph. Tests that click need the panel shown in a window first, and the routing test
 * also needs a prepared processor.
 */
#include <gtest/gtest.h>

#include "graph/ZRKAudioGraphManager.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexNodeId.h"
#include "ui/views/ZRKFilterPanel.h"
#include "ui/views/ZRKNoteLocks.h"
#include "ui/views/ShownView.h"

namespace
{
    using namespace vrex::test::ui;

    constexpr int filterPanelPanelWidth = 340, filterPanelPanelHeight = 302;

    struct FilterPanelOnProcessor : OnProcessor<>
    {
        explicit FilterPanelOnProcessor (bool filterBypassed = false)
        {
            // The bypass is set in the graph before the panel is built, so the panel already finds
            // it during construction.
            graph().setNodeBypassed (ZRKVrexNodeId::filter, filterBypassed);
            panel = std::make_unique<ZRKFilterPanel> (&processor);
            panel->setBounds (0, 0, filterPanelPanelWidth, filterPanelPanelHeight);
        }

        void chooseRange (int mapping)
        {
            nodeState (ZRKVrexNodeId::filter).setProperty (ZRKVrexFilterNodeNames::get().cutoffCurrentMapping, mapping, nullptr);
        }

        void show() { shown = std::make_unique<ShownView> (*panel); }
        void click (juce::Component& child) { shown->click (child); }

        // The window refers to the panel, so it is declared after it and destroyed before it.
        std::unique_ptr<ZRKFilterPanel> panel;
        std::unique_ptr<ShownView> shown;
    };
}

TEST (ZRKFilterPanel, LaysOutItsControls)
{
    FilterPanelOnProcessor f;
    auto& p = *f.panel;

    // Entries with a size of 0 by 0 are checked by position, and their control must only have some
    // size of its own. The others must match in full.
    expectPlacements ({
        { "type", p.typeDropdown, { 31, 8, 164, 26 } },
        { "routing", p.routingSwitch, { 10, 44, 23, 104 } },
        { "response", p.responseDisplay, { 38, 44, 186, 102 } },
        { "range", p.rangeDropdown, { 244, 38, 82, 22 } },
        { "cutoff", p.cutoffKnob, { 230, 65, 0, 0 } },
        { "morph", p.morphKnob, { 16, 151, 0, 0 } },
        { "spread", p.spreadKnob, { 112, 151, 0, 0 } },
        { "resonance", p.resonanceKnob, { 230, 151, 0, 0 } },
        { "mix", p.mixKnob, { 76, 250, 0, 0 } },
        { "noteSelector", p.noteSelector, { 20, 205, 268, 92 } },
        { "ampMod", p.ampModKnob, { 24, 266, 28, 28 } },
        { "pitchSnap", p.pitchSnapButton, { 288, 266, 28, 28 } },
    });

    // The 24 types take the values 0 to 23, which is why 23 is the last case of the morph test.
    EXPECT_EQ (p.typeDropdown.getComboBox().getNumItems(), 24);
}

TEST (ZRKFilterPanel, MorphIsAvailableOnlyForTheMorphingTypesOfAFilterThatIsOn)
{
    FilterPanelOnProcessor f;
    auto& type = f.parameter (ZRKFilterPanel::typeKind);

    // Values 5 and 6 lie on either side of the border between plain and morphing types, and 0 and
    // 23 are the ends of the range.
    const struct { float type; bool morphs; } cases[] = { { 0.0f, false }, { 5.0f, false }, { 6.0f, true }, { 23.0f, true } };

    for (const auto& c : cases)
    {
        type.setPlainValueNotifyingHost (c.type);
        // Nothing runs between the write and this check, so the knob must be updated within the
        // parameter's notification.
        EXPECT_EQ (f.panel->morphKnob.isEnabled(), c.morphs) << c.type;
    }

    FilterPanelOnProcessor off (true);
    // Type 6 would enable the knob if the filter were on, so only the bypass can keep it off here.
    off.parameter (ZRKFilterPanel::typeKind).setPlainValueNotifyingHost (6.0f);
    EXPECT_FALSE (off.panel->morphKnob.isEnabled());
}

TEST (ZRKFilterPanel, PitchSnapFollowsTheRangeAndTheStoredNotes)
{
    FilterPanelOnProcessor f;
    auto& p = *f.panel;
    f.show();

    ZRKNoteLockTarget::NoteStates notes {};
    notes[9] = true;
    // The note goes straight into the target and no refresh is asked for, so the button must show
    // it by the time the range change below is done.
    ZRKNoteLocks::findTarget (f.processor, ZRKVrexNodeId::filter)->setNoteStates (notes);

    f.chooseRange (ZRKFilterPanel::tuneMapping);
    EXPECT_TRUE (p.pitchSnapButton.isEnabled());
    EXPECT_TRUE (p.pitchSnapButton.getToggleState()) << "a stored note lights the button";

    f.click (p.pitchSnapButton);
    EXPECT_TRUE (p.noteSelector.isVisible());

    // The selector is open at this point, so the change to hertz has to close it as well as
    // disable the button.
    f.chooseRange (ZRKFilterPanel::hertzMapping);
    EXPECT_FALSE (p.pitchSnapButton.isEnabled());
    EXPECT_FALSE (p.noteSelector.isVisible());
    EXPECT_EQ (ZRKNoteLocks::findTarget (f.processor, ZRKVrexNodeId::filter)->getNoteStates(), notes) << "the stored notes stay";

    f.chooseRange (ZRKFilterPanel::midiMapping);
    EXPECT_TRUE (p.pitchSnapButton.isEnabled());
    EXPECT_FALSE (p.noteSelector.isVisible()) << "re-enabling does not open the selector";

    ZRKNoteLocks::findTarget (f.processor, ZRKVrexNodeId::filter)->setNoteStates ({});
    // No range change follows the clearing of the notes, so the panel is told to read them again.
    p.refreshPitchSnap();
    EXPECT_FALSE (p.pitchSnapButton.getToggleState());
}

TEST (ZRKFilterPanel, SwitchingHertzToTuneKeepsTheCutoffsPitch)
{
    FilterPanelOnProcessor f;
    auto& cutoff = f.parameter (ZRKFilterPanel::cutoffKind);

    f.chooseRange (ZRKFilterPanel::hertzMapping);
    // The range is chosen first because the plain value is read in the units of the current range;
    // 440 is meant in hertz only after that.
    cutoff.setPlainValueNotifyingHost (440.0f);
    f.chooseRange (ZRKFilterPanel::tuneMapping);

    // A note is 69 + 12 x log2 (f / 440), so 440 Hz gives 69 and 880 Hz would give 81. Keeping the
    // bare number would leave the value far from 69.
    EXPECT_NEAR (cutoff.getPlainValue(), 69.0f, 0.01f) << "440 Hz is A4, note 69";
}

TEST (ZRKFilterPanel, EachRoutingClickRewiresTheChainWithOneRebuildInsideAFade)
{
    FilterPanelOnProcessor f;
    auto& graph = f.graph();
    f.processor.prepareToPlay (48000.0, 512); // the graph builds its sequence only once prepared
    f.show();

    // The rebuild count is read from the concrete manager. The cast to a reference throws if the
    // graph is of another class, which fails the test at once.
    auto& manager = dynamic_cast<ZRKAudioGraphManager&> (graph);

    for (int click = 0; click < 3; ++click)
    {
        SCOPED_TRACE (click);
        const auto rebuildsBefore = manager.getNumRebuilds();
        f.click (f.panel->routingSwitch);

        // The expected order is taken from the switch after the click, so the checks hold whatever
        // position it starts in. When it is on, the chain runs input, processor, filter, output;
        // when off, the filter comes first.
        const auto post = f.panel->routingSwitch.getToggleState();
        const auto first = post ? ZRKVrexNodeId::processor : ZRKVrexNodeId::filter;
        const auto second = post ? ZRKVrexNodeId::filter : ZRKVrexNodeId::processor;

        for (int channel : { 0, 1 })
        {
            EXPECT_TRUE (graph.isConnected (ZRKVrexNodeId::input, channel, first, channel));
            EXPECT_TRUE (graph.isConnected (first, channel, second, channel));
            // The chain ends two channels further up on the output node: channel 0 goes to 2 and
            // channel 1 to 3.
            EXPECT_TRUE (graph.isConnected (second, channel, ZRKVrexNodeId::output, 2 + channel));
            // These two are the wires of the opposite order. If they stayed, the signal would also
            // run past one of the two nodes.
            EXPECT_FALSE (graph.isConnected (ZRKVrexNodeId::input, channel, second, channel));
            EXPECT_FALSE (graph.isConnected (first, channel, ZRKVrexNodeId::output, 2 + channel));
        }

        EXPECT_EQ (f.panel->isRoutedPost(), post);
        // Three connections change on each of the two channels, yet the whole click may cost only
        // one rebuild.
        EXPECT_EQ (manager.getNumRebuilds() - rebuildsBefore, 1);
    }
}

TEST (ZRKFilterPanel, ABypassedFilterDisablesEveryControlButTheSelectorUnderAVeil)
{
    FilterPanelOnProcessor on, off (true);
    auto& p = *off.panel;

    for (juce::Component* control : { (juce::Component*) &p.rangeDropdown, (juce::Component*) &p.typeDropdown, (juce::Component*) &p.cutoffKnob,
                                      (juce::Component*) &p.morphKnob, (juce::Component*) &p.resonanceKnob, (juce::Component*) &p.spreadKnob,
                                      (juce::Component*) &p.mixKnob, (juce::Component*) &p.routingSwitch, (juce::Component*) &p.responseDisplay,
                                      (juce::Component*) &p.ampModKnob, (juce::Component*) &p.pitchSnapButton })
        EXPECT_FALSE (control->isEnabled());

    // A component counts as enabled only if its parents are too, so this also shows that the panel
    // disables its controls one by one and not itself.
    EXPECT_TRUE (p.noteSelector.isEnabled());
    EXPECT_TRUE (on.panel->cutoffKnob.isEnabled());

    const auto veiled = snapshot (p), clear = snapshot (*on.panel);
    writePng (veiled, "filter-panel-off");
    writePng (clear, "filter-panel-on");

    // This spot lies above the dropdowns, where the panel paints nothing but the veil. The same
    // spot of the panel that is on must therefore be fully clear.
    const auto veil = pixelAt (veiled, 250, 4);
    EXPECT_EQ (veil.getAlpha(), 0x40);
    EXPECT_NEAR (veil.getBlue(), 0x24, 1);
    EXPECT_EQ (pixelAt (clear, 250, 4).getAlpha(), 0);
}
