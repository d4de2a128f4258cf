/*
 * Checks the text a parameter label shows in each display mode, and that text typed into a label
 * reaches what it is bound to. The fixture attaches a label to the cutoff parameter at 0.9, and
 * modulation amounts are added to that normalised value before it is formatted. The last test does
 * the same round trip with a label bound to a session property. Labels that are edited sit in a
 * window, and the tests pump messages until the editor has closed.
 */
#include <gtest/gtest.h>

#include "modulation/ZRKModulatorSlot.h"
#include "support/MessagePump.h"
#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKParameterLabel.h"
#include "ui/controls/ZRKPropertyLabel.h"

namespace
{
    using namespace vrex::test::ui;
    using vrex::test::Kind::cutoff;

    struct LabelFixture
    {
        LabelFixture()
        {
            label.setBounds (0, 0, 120, 20);
            // Set before attaching, so the label has to take up the value the parameter already
            // has.
            parameter().setValueNotifyingHost (0.9f);
            label.attachToParameter (cutoff);
        }

        ZRKParameter& parameter() { return services.parameter (cutoff); }
        // Formats through the parameter itself, so the expected texts do not depend on its units
        // or decimals.
        juce::String textOf (float normalised) { return parameter().getText (normalised, 1024); }

        KnobServices services;
        ZRKParameterLabel label { &services };
        DesktopWindow window { label, 200, 40 };
    };
}

TEST (ZRKParameterLabel, EachModeShowsItsText)
{
    LabelFixture f;
    f.services.connect (cutoff, ZRKModulatorSlot::lfo, 0.25f);

    struct Case
    {
        const char* name;
        int mode, slot;
        float x;
        juce::String expected;
    };

    // The amount is scaled by x and added to 0.9: 0.25 * 0.2 gives 0.95, while the full 0.25 gives
    // 1.15, which is held at 1. Slot 0 is the LFO and -1 stands for no slot.
    const Case cases[] {
        { "name", ZRKParameterLabel::nameMode, -1, 1.0f, f.parameter().getDefinition().shortName },
        { "value", ZRKParameterLabel::valueMode, -1, 1.0f, f.textOf (0.9f) },
        { "modulated by 0.25 from 0.9: clamped at 1", ZRKParameterLabel::modulatedValueMode, 0, 1.0f, f.textOf (1.0f) },
        { "preview with x 0: the plain value", ZRKParameterLabel::previewMode, 0, 0.0f, f.textOf (0.9f) },
        { "preview with x 0.2", ZRKParameterLabel::previewMode, 0, 0.2f, f.textOf (0.95f) },
        { "modulated without a slot: the name", ZRKParameterLabel::modulatedValueMode, -1, 1.0f, f.parameter().getDefinition().shortName },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        f.label.setDisplayMode (c.mode, c.slot, c.x);
        EXPECT_EQ (f.label.getText(), c.expected);
    }
}

TEST (ZRKParameterLabel, ADepthModulatedConnectionShowsTheValueMovedByItsRange)
{
    LabelFixture f;
    f.services.connect (cutoff, ZRKModulatorSlot::lfo, 0.25f);
    f.services.modulation().addDepthModulation (cutoff, ZRKModulatorSlot::curve1, ZRKModulatorSlot::lfo, false, true);
    f.services.modulation().setDepthModRange (cutoff, ZRKModulatorSlot::lfo, -0.5f);

    f.label.setDisplayMode (ZRKParameterLabel::modulatedValueMode, ZRKModulatorSlot::lfo);
    // The depth range takes the place of the connection's own 0.25: 0.9 - 0.5 = 0.4, where adding
    // both would give 0.65.
    EXPECT_EQ (f.label.getText(), f.textOf (0.4f));
}

TEST (ZRKParameterLabel, TheRandomModeRoundsHalvesUpAndNeedsASource)
{
    LabelFixture f;
    f.label.setDisplayMode (ZRKParameterLabel::valueMode);
    const auto before = f.label.getText();
    f.label.setDisplayMode (ZRKParameterLabel::randomMode);
    // Without a source the request leaves the previous text standing.
    EXPECT_EQ (f.label.getText(), before);

    ZRKParameterLabel source (&f.services);
    source.attachToParameter (vrex::test::Kind::inputGain);
    f.label.randomSource = &source;

    // 33.3 percent rounds down to 33, and half a percent rounds up to 1.
    for (const auto& [value, expected] : { std::pair<float, const char*> { 0.333f, "33% Random" }, { 0.005f, "1% Random" } })
    {
        f.services.parameter (vrex::test::Kind::inputGain).setValue (value);
        f.label.setDisplayMode (ZRKParameterLabel::randomMode);
        EXPECT_EQ (f.label.getText(), expected);
    }
}

TEST (ZRKParameterLabel, AFixedModeReplacesEveryRequestAndRefreshesKeepTheMode)
{
    LabelFixture f;
    f.label.useFixedMode = true;
    f.label.setDisplayMode (ZRKParameterLabel::nameMode);
    // The request for the name is overridden, and the fixed mode in force here shows the value.
    EXPECT_EQ (f.label.getText(), f.textOf (0.9f));

    // Only the parameter changes here; the label refreshes without a new mode request and still
    // shows the value.
    f.parameter().setValueNotifyingHost (0.3f);
    EXPECT_EQ (f.label.getText(), f.textOf (0.3f));
}

TEST (ZRKParameterLabel, TypedTextSetsTheParameterInOneGesture)
{
    LabelFixture f;
    HostRecorder host (f.parameter());
    const auto text = f.textOf (0.25f);

    f.label.showEditor();
    ASSERT_NE (f.label.getCurrentTextEditor(), nullptr);
    f.label.getCurrentTextEditor()->setText (text);
    f.label.getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The Return key takes effect through the message loop, so the results can be read only once
    // the editor is gone.
    vrex::test::pumpMessagesUntil ([&] { return f.label.getCurrentTextEditor() == nullptr; });

    // Compared with the value parsed back from the text and not with 0.25, since formatting may
    // have rounded it.
    EXPECT_NEAR (f.parameter().getValue(), f.parameter().getValueForText (text), 1.0e-6f);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    EXPECT_TRUE (host.valuesInsideGesture);
    EXPECT_EQ (f.label.getCurrentTextEditor(), nullptr);
}

TEST (ZRKPropertyLabel, TitleCaseAppliesToTheBoundValueAndToTypedText)
{
    KnobServices services;
    ZRKPropertyLabel label (&services);
    label.setBounds (0, 0, 120, 20);
    DesktopWindow window (label, 200, 40);
    const juce::Identifier name ("MACRO_NAME");
    services.session.getTree().setProperty (name, "dark shimmer", nullptr);
    label.attachToSessionState (name);
    EXPECT_EQ (label.getText(), "dark shimmer");

    label.setTitleCase();
    // The text already on show is converted at once, without a new write to the property.
    EXPECT_EQ (label.getText(), "Dark Shimmer");

    label.showEditor();
    ASSERT_NE (label.getCurrentTextEditor(), nullptr);
    label.getCurrentTextEditor()->setText ("low growl");
    label.getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    vrex::test::pumpMessagesUntil ([&] { return label.getCurrentTextEditor() == nullptr; });
    // Typed text is converted before it is stored, so the session and the label hold the same
    // words.
    EXPECT_EQ (services.session.getTree()[name].toString(), "Low Growl");
    EXPECT_EQ (label.getText(), "Low Growl");
}
