/*
 * Drives the property slider of the modulation matrix through a window and checks its text, its
 * value, the property it writes and the messages it posts. A fixture owns the services, the slider
 * and the window, and a fresh one is made for a test or a table case, so no value or recorded
 * message carries over. An unbound slider serves the tests of text, dragging and painting; those
 * of writing and hovering bind it to a cutoff connection. Mouse, label and message work may finish
 * on the message loop, so those tests pump messages before they look at the result.
 */
#include <gtest/gtest.h>

#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameterDefinition.h"
#include "support/MessagePump.h"
#include "support/ui/KnobServices.h"
#include "tables/ZRKModulationPropertyStems.h"
#include "tables/ZRKPalette.h"
#include "ui/modulation/ZRKModMatrixPropertySlider.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    juce::Array<ZRKParameterMapping> mappingsOf (const juce::String& type, float start, float end, float skew = 1.0f)
    {
        return { ZRKParameterMapping::make (type, start, end, 0.0f, skew, start) };
    }

    /** A property slider in a window, with the bus messages it posts recorded. */
    struct SliderInWindow
    {
        SliderInWindow()
        {
            for (const auto* name : { "BEGIN_CUSTOM_MOD_CHANGES", "CUSTOM_MOD_CHANGED", "END_CUSTOM_MOD_CHANGES" })
                services.recorder.subscribe (name);

            slider.setTopLeftPosition (10, 10);
        }

        /** Binds the slider to the amount of a cutoff connection from the LFO. */
        juce::Identifier bindToCutoffAmount()
        {
            services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.5f);
            const auto definition = ZRKParameterDefinition::forKind (Kind::cutoff);
            const auto id = definition.getModulationPropertyID (ZRKModulationPropertyKind::ModAmount, ZRKModulatorSlot::lfo);
            slider.attachToTree (definition.nodeId, id);
            // Attaching gives the slider its value; these two fields say which connection it
            // stands for, and the change message is expected to carry the same slot and parameter.
            // An unbound slider leaves them at their defaults.
            slider.connectionSlot = ZRKModulatorSlot::lfo;
            slider.connectionParameter = Kind::cutoff;
            return id;
        }

        juce::var storedAmount() { return services.modulation().getModulationAmount (Kind::cutoff, ZRKModulatorSlot::lfo); }

        juce::Point<float> thumbPoint() const
        {
            // The range -1 to 1 spans the track from edge to edge with 0 in its centre. For a
            // track 100 wide, a value of 0.5 lies 100 / 2 * 0.5 = 25 pixels right of the centre.
            // The 10 is the slider's position set in the constructor, so the two must change
            // together. The point moves with the value, so take it again after a change.
            const auto& track = slider.valueLayer.track;
            return { 10.0f + track.getCentreX() + track.getWidth() / 2.0f * static_cast<float> (slider.getValue()), 10.0f + track.getCentreY() };
        }

        void typeIntoLabel (const juce::String& text)
        {
            // The editor exists only while it is shown, so it must be opened before its text can
            // be set. The text is set without a notification, and passing false when hiding keeps
            // the contents, so closing the editor is what commits them.
            slider.valueLabel.showEditor();
            slider.valueLabel.getCurrentTextEditor()->setText (text, false);
            slider.valueLabel.hideEditor (false);
        }

        KnobServices services;
        ZRKModMatrixPropertySlider slider { &services };
        DesktopWindow window { slider, 200, 60 };
    };
}

// The slider's value stays between -1 and 1, and the text shows it multiplied by the span of the
// target's range. For -60 to 24 dB the span is 84, so 0.25 reads 21.0 dB and typing -42 gives -42
// / 84 = -0.5. Typing 200 would give about 2.38 and is held at 1.
TEST (ModMatrixPropertySlider, ShowsAndReadsValuesInTheTargetsUnitsOrInPercent)
{
    struct Case
    {
        const char* name;
        juce::Array<ZRKParameterMapping> mappings;   // empty: the default display
        double value;
        const char* shown;
        const char* typed;
        double expectedAfterTyping;
    };

    // The last two rows expect percent although a mapping is given, one for its skew of 0.5 and
    // one for its type. A typed number is then divided by 100, so 10 gives 0.1 whatever the
    // target's range.
    const Case cases[] = {
        { "percent", {}, 0.25, "25%", "40", 0.4 },
        { "percent, negative", {}, -0.5, "-50%", "250", 1.0 },
        { "decibel -60..24: span 84", mappingsOf ("Decibel", -60.0f, 24.0f), 0.25, "21.0 dB", "-42", -0.5 },
        { "decibel, typed beyond the span", mappingsOf ("Decibel", -60.0f, 24.0f), 0.5, "42.0 dB", "200", 1.0 },
        { "generic -1..1: span 2", mappingsOf ("Generic", -1.0f, 1.0f), 0.25, "+0.50", "-1", -0.5 },
        { "generic, negative", mappingsOf ("Generic", -1.0f, 1.0f), -0.1, "-0.20", "0", 0.0 },
        { "skewed decibel falls back to percent", mappingsOf ("Decibel", -60.0f, 24.0f, 0.5f), 0.25, "25%", "10", 0.1 },
        { "Hz falls back to percent", mappingsOf ("Hz", 20.0f, 20000.0f), 0.25, "25%", "-10", -0.1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SliderInWindow f;

        if (c.mappings.isEmpty())
            f.slider.setDefaultDisplay();
        else
            f.slider.setDisplayFromMapping (0, c.mappings);

        f.slider.setValue (c.value, juce::sendNotificationSync);
        EXPECT_EQ (f.slider.valueLabel.getText(), c.shown);

        f.typeIntoLabel (c.typed);
        pumpMessagesUntil ([&] { return std::abs (f.slider.getValue() - c.expectedAfterTyping) < 1.0e-6; });
        EXPECT_NEAR (f.slider.getValue(), c.expectedAfterTyping, 1.0e-6);
    }
}

TEST (ModMatrixPropertySlider, DegreesDisplay)
{
    SliderInWindow f;
    f.slider.setDisplayFromMapping (0, mappingsOf ("Degrees", 0.0f, 1.0f));
    f.slider.setValue (0.25, juce::sendNotificationSync);
    EXPECT_EQ (f.slider.valueLabel.getText(), juce::String (juce::CharPointer_UTF8 ("90\xc2\xb0")));
}

TEST (ModMatrixPropertySlider, ADragOf185PixelsCoversTheWholeRangeAndTheWheelDoesNothing)
{
    SliderInWindow f;
    f.slider.setValue (-1.0, juce::sendNotificationSync);

    const auto start = f.thumbPoint();
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    f.window.sendMouse (start, left);
    f.window.sendMouse (start + juce::Point<float> (46.0f, 0.0f), left);
    f.window.sendMouse (start + juce::Point<float> (92.0f, 0.0f), left);
    // 92 of 185 pixels is just under half: -1 + 2 * 92 / 185 is about -0.005. A pixel is worth
    // about 0.011, so the tolerance of 0.02 allows an error of less than two pixels.
    EXPECT_NEAR (f.slider.getValue(), -1.0 + 2.0 * 92.0 / 185.0, 0.02);
    f.window.sendMouse (start + juce::Point<float> (185.0f, 0.0f), left);
    f.window.releaseMouse (start + juce::Point<float> (185.0f, 0.0f));
    EXPECT_NEAR (f.slider.getValue(), 1.0, 1.0e-6);

    juce::MouseWheelDetails wheel { 0.0f, 1.0f, false, false, false };
    const auto now = juce::Time::getCurrentTime();
    const auto local = f.slider.getLocalPoint (nullptr, f.thumbPoint());
    f.slider.mouseWheelMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), local, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                               &f.slider, &f.slider, now, local, now, 1, false),
                             wheel);
    EXPECT_NEAR (f.slider.getValue(), 1.0, 1.0e-6);
}

TEST (ModMatrixPropertySlider, ABoundSliderWritesItsConnectionAndAnnouncesDragsButNotTypedValues)
{
    SliderInWindow f;
    f.bindToCutoffAmount();
    EXPECT_DOUBLE_EQ (f.slider.getValue(), 0.5);
    EXPECT_EQ (f.slider.valueLabel.getText(), "50%");

    // Alt and click returns to 0, writes it and tells the knob.
    f.window.sendMouse (f.thumbPoint(), juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier));
    // Sending Alt without the button is the release that completes the click.
    f.window.sendMouse (f.thumbPoint(), juce::ModifierKeys (juce::ModifierKeys::altModifier));
    // This state is global to the process, so a leftover Alt would leak into later mouse events.
    juce::ModifierKeys::currentModifiers = {};
    EXPECT_FLOAT_EQ (static_cast<float> (f.storedAmount()), 0.0f);
    pumpMessagesUntil ([&] { return ! f.services.recorder.messages.empty() && f.services.recorder.messages.back().name == "CUSTOM_MOD_CHANGED"; });

    const auto changed = std::find_if (f.services.recorder.messages.begin(), f.services.recorder.messages.end(),
                                       [] (const ZRKMessage& m) { return m.name == "CUSTOM_MOD_CHANGED"; });
    ASSERT_NE (changed, f.services.recorder.messages.end());
    EXPECT_EQ (static_cast<int> (changed->value1), ZRKModulatorSlot::lfo);
    EXPECT_EQ (static_cast<int> (changed->value3), 2);
    EXPECT_EQ (static_cast<int> (changed->value4), Kind::cutoff);

    // A typed value is written; the slider takes it back from the property without announcing it.
    f.window.moveMouseAway();
    pumpMessagesFor (50);
    // The pause above lets the messages of the ended hover arrive first, so after this the list
    // holds what the typing causes.
    f.services.recorder.messages.clear();
    f.typeIntoLabel ("-30");
    pumpMessagesFor (50);
    EXPECT_FLOAT_EQ (static_cast<float> (f.storedAmount()), -0.3f);
    EXPECT_NEAR (f.slider.getValue(), -0.3, 1.0e-6);
    for (const auto& message : f.services.recorder.messages)
        EXPECT_NE (message.name, "CUSTOM_MOD_CHANGED");

    // An update from outside the range is shown clamped and not written back.
    f.services.modulation().setModulationAmount (Kind::cutoff, ZRKModulatorSlot::lfo, 1.5f);
    // The slider shows the nearest end of its range, 1.0, while the property keeps 1.5; writing
    // the clamped value back would overwrite the outside change.
    EXPECT_DOUBLE_EQ (f.slider.getValue(), 1.0);
    EXPECT_FLOAT_EQ (static_cast<float> (f.storedAmount()), 1.5f);
}

TEST (ModMatrixPropertySlider, HoverPreviewsAConnectionOnlyWhenItHasOneAndIsEnabled)
{
    struct Case
    {
        const char* name;
        bool bound;
        bool enabled;
        std::vector<juce::String> expected;
    };

    const Case cases[] = {
        { "bound connection", true, true, { "BEGIN_CUSTOM_MOD_CHANGES", "END_CUSTOM_MOD_CHANGES" } },
        { "blank row", false, true, {} },
        { "disabled", true, false, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SliderInWindow f;

        if (c.bound)
        {
            f.bindToCutoffAmount();
            f.services.modulation().getHighlightState().unhighlightModulator (ZRKModulatorSlot::lfo);   // making it highlighted it
        }

        f.slider.setEnabled (c.enabled);
        f.window.moveMouse (f.thumbPoint());
        pumpMessagesFor (30);
        EXPECT_EQ (f.services.modulation().getHighlightState().getHighlightedModulator() == ZRKModulatorSlot::lfo, c.expected.size() > 0);
        f.window.moveMouseAway();
        pumpMessagesFor (30);

        std::vector<juce::String> names;
        for (const auto& message : f.services.recorder.messages)
            if (message.name.contains ("CUSTOM_MOD"))
                names.push_back (message.name);

        // The framework may see the pointer leave and come back once more as it syncs with the display.
        if (c.expected.empty())
            EXPECT_TRUE (names.empty());
        else
        {
            ASSERT_GE (names.size(), 2u);
            // Extra visits of the pointer are accepted as long as begin and end alternate: index 2
            // must be a begin again, since 2 % 2 is 0.
            for (size_t i = 0; i < names.size(); ++i)
                EXPECT_EQ (names[i], c.expected[i % 2]);
        }
    }
}

TEST (ModMatrixPropertySlider, BarGrowsFromTheMiddleOrCentredWhenBipolar)
{
    SliderInWindow f;
    const auto purple = ZRKPalette::get().purple2;
    const auto& track = f.slider.valueLayer.track;
    const int y = static_cast<int> (track.getCentreY());

    f.slider.setValue (-0.5, juce::sendNotificationSync);
    const auto unipolar = snapshot (f.slider);

    f.slider.valueLayer.bipolar = true;
    f.slider.repaint();
    const auto bipolar = snapshot (f.slider);

    // Unipolar -0.5: from a quarter of the track to its middle; bipolar: the middle half.
    const int quarter = static_cast<int> (track.getX() + track.getWidth() / 4.0f);
    const int threeQuarters = static_cast<int> (track.getX() + track.getWidth() * 3.0f / 4.0f);
    // The samples sit a few pixels inside or outside the expected ends of the bar, so the exact
    // edge does not decide the result.
    EXPECT_EQ (pixelAt (unipolar, quarter + 8, y), purple);
    EXPECT_EQ (pixelAt (unipolar, static_cast<int> (track.getCentreX()) - 3, y), purple);
    EXPECT_NE (pixelAt (unipolar, threeQuarters - 3, y), purple);
    EXPECT_EQ (pixelAt (bipolar, threeQuarters - 3, y), purple);
    EXPECT_NE (pixelAt (bipolar, quarter - 4, y), purple);

    f.slider.setEnabled (false);
    EXPECT_NE (pixelAt (snapshot (f.slider), threeQuarters - 3, y), purple);

    // Three rows of 30 pixels take the unipolar, bipolar and disabled pictures; the sheet is
    // written for viewing and no check reads it.
    juce::Image sheet (juce::Image::ARGB, 136, 90, true);
    {
        juce::Graphics g (sheet);
        g.fillAll (ZRKPalette::get().grey9);
        g.drawImageAt (unipolar, 0, 0);
        g.drawImageAt (bipolar, 0, 30);
        g.drawImageAt (snapshot (f.slider), 0, 60);
    }
    writePng (sheet, "ModMatrixPropertySlider");
}
