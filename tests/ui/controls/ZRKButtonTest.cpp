/*
 * Drives a button with synthetic mouse events, style changes and direct toggles, then checks its
 * style object, the bound parameter or tree property, and rendered pixels. Tests start from a
 * ButtonFixture, whose services supply the parameters and the session tree and whose window
 * delivers the mouse. A press travels from the window to the button, which toggles, writes its
 * bound value and runs its callbacks; recorders and counters then show what happened and in which
 * order. Binding comes before recording, so the recorded values stem from the presses alone.
 * Expected colours and sizes are literals, so a change to a style's look has to be repeated here.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/ui/KnobServices.h"
#include "tables/ZRKParameterKind.h"
#include "ui/controls/ZRKBS_FlatStroke.h"
#include "ui/controls/ZRKBS_FlatSVG.h"
#include "ui/controls/ZRKBS_FlatSVGAlt.h"
#include "ui/controls/ZRKBS_NeumorphicSVG.h"
#include "ui/controls/ZRKBS_NeumorphicText.h"
#include "ui/controls/ZRKBS_NeumorphicTextAlt1.h"
#include "ui/controls/ZRKBS_NeumorphicV2.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyle.h"

namespace
{
    using namespace vrex::test::ui;

    // Tree key shared by the tree-bound tests. The "absent" case relies on a new fixture's tree
    // not holding it.
    const juce::Identifier switchId ("TEST_SWITCH");
    constexpr auto left = juce::ModifierKeys::leftButtonModifier;

    /** The services with the output fades recorded in order among the button's own events. */
    struct RecordingServices : public KnobServices
    {
        // Records without calling the base. Callbacks can add to the same list, so a single
        // comparison proves the order of fades and writes.
        void startFadeOut() override { events.add ("fadeOut"); }
        void startFadeIn() override { events.add ("fadeIn"); }
        juce::StringArray events;
    };

    /** A 100 x 30 button at (20, 20) of a window. */
    struct ButtonFixture
    {
        ButtonFixture() { button.setBounds (20, 20, 100, 30); }

        /** Presses (with modifiers and buttons) and releases the mouse on the button's centre. */
        void click (int modifiers = left)
        {
            // The bounds are relative to the window, so the centre needs no conversion: (20 + 50,
            // 20 + 15) = (70, 35).
            const auto centre = button.getBounds().getCentre().toFloat();
            window.sendMouse (centre, juce::ModifierKeys (modifiers));
            // Modifiers without a button flag mean that the mouse is now up, which makes this
            // event the release.
            window.sendMouse (centre, juce::ModifierKeys());
        }

        ZRKParameter& parameter (int kind) { return services.parameter (kind); }

        // The order of these members matters: the button takes a pointer to the services and the
        // window takes the button, so construction runs downwards and destruction upwards.
        RecordingServices services;
        ZRKButton button { &services };
        DesktopWindow window { button, 200, 100 };
    };
}

TEST (ZRKButton, StartsWithStyleZeroAndKeepsTheStyleObjectForTheSameOrAnUnknownIndex)
{
    ButtonFixture f;
    auto* first = f.button.style.get();
    EXPECT_NE (dynamic_cast<ZRKBS_NeumorphicText*> (first), nullptr);
    EXPECT_EQ (f.button.styleIndex, 0);

    f.button.setStyle (0);
    EXPECT_EQ (f.button.style.get(), first);

    // An index without a style is still stored, although the old object stays in place. That
    // leaves styleIndex at -1 after the loop, so the later setStyle (0) counts as a change.
    for (const auto unknown : { 41, -1 })
    {
        SCOPED_TRACE (unknown);
        f.button.setStyle (unknown);
        EXPECT_EQ (f.button.style.get(), first);
        EXPECT_EQ (f.button.styleIndex, unknown);
    }

    // Marks the old object, since a rebuilt style starts with radius 0. Comparing addresses would
    // prove little, as the allocator may hand out the same one again. The pointer must not be used
    // after the next setStyle().
    first->cornerRadius = 99.0f;
    f.button.setStyle (0);
    ASSERT_NE (dynamic_cast<ZRKBS_NeumorphicText*> (f.button.style.get()), nullptr);
    EXPECT_EQ (f.button.style->cornerRadius, 0.0f) << "choosing the old index again rebuilds the style";
}

TEST (ZRKButton, TheFactoryBuildsEachStyleWithItsColoursAndShadow)
{
    ButtonFixture f;

    f.button.setStyle (ZRKButtonStyle::flatSVGAlt);
    // Stops the test on a wrong type. The style is fetched from the button again after each
    // change, because a pointer to the previous style may no longer be valid.
    ASSERT_NE (dynamic_cast<ZRKBS_FlatSVGAlt*> (f.button.style.get()), nullptr);
    EXPECT_EQ (f.button.style->onColour, juce::Colour (0xfffbcb15));
    EXPECT_EQ (f.button.style->onOverColour, juce::Colour (0xffa78500));
    EXPECT_FALSE (f.button.style->shadow->isShadowEnabled());

    f.button.setStyle (ZRKButtonStyle::neumorphicTextAlt1);
    ASSERT_NE (dynamic_cast<ZRKBS_NeumorphicTextAlt1*> (f.button.style.get()), nullptr);
    EXPECT_TRUE (f.button.style->shadow->isShadowEnabled());
    EXPECT_EQ (f.button.style->shadow->getShadowPreset(), 15);
    EXPECT_EQ (f.button.style->shadow->getTargetComponent(), &f.button);

    f.button.setStyle (ZRKButtonStyle::neumorphicV2);
    EXPECT_EQ (f.button.style->cornerRadius, 4.0f);
    EXPECT_EQ (f.button.style->shadow->getShadowPreset(), 20);

    f.button.setStyle (ZRKButtonStyle::neumorphicSVG);
    EXPECT_EQ (f.button.style->offColour, juce::Colour (0xfff2f2f5));
    EXPECT_EQ (f.button.style->onOverColour, juce::Colour (0xfff2f2f5));

    f.button.setStyle (ZRKButtonStyle::flatStroke);
    EXPECT_EQ (f.button.style->cornerRadius, 7.0f);
    // A cast to a reference throws std::bad_cast when the type is wrong, so this line fails the
    // test without a null check.
    EXPECT_EQ (dynamic_cast<ZRKBS_FlatStroke&> (*f.button.style).offContentColour, juce::Colour (0xffe4e4eb));
}

TEST (ZRKButton, EachPressWritesOneOrZeroInItsOwnGestureOnThePressNotTheRelease)
{
    ButtonFixture f;
    f.button.attachToParameter (ZRKParameterKind::lfoMidiTrigger);
    // The fixture sets no text, so this label has to come from attaching.
    EXPECT_EQ (f.button.getButtonText(), "Midi Retrigger");
    HostRecorder host (f.parameter (ZRKParameterKind::lfoMidiTrigger));

    const auto centre = f.button.getBounds().getCentre().toFloat();
    // Press and release are sent apart here, unlike in click(), so the checks in between see a
    // value that the press alone has written.
    f.window.sendMouse (centre, juce::ModifierKeys (left));
    EXPECT_TRUE (f.button.getToggleState());
    EXPECT_EQ (host.values, juce::Array<float> ({ 1.0f }));
    f.window.sendMouse (centre, juce::ModifierKeys());

    f.click();
    EXPECT_FALSE (f.button.getToggleState());
    // The recorder keeps adding up: 1 from the first press, 0 from the second, with one begin and
    // one end for each.
    EXPECT_EQ (host.values, juce::Array<float> ({ 1.0f, 0.0f }));
    EXPECT_EQ (host.begins, 2);
    EXPECT_EQ (host.ends, 2);
    EXPECT_TRUE (host.valuesInsideGesture);
}

TEST (ZRKButton, InvertToggleShowsAndWritesTheInverseAndAManyStepParameterGetsItsEnds)
{
    ButtonFixture f;
    // Set before attaching, so the first value shown is already inverted.
    f.button.invertToggle = true;
    f.button.attachToParameter (ZRKParameterKind::lfoMidiTrigger);
    auto& trigger = f.parameter (ZRKParameterKind::lfoMidiTrigger);
    trigger.setValueNotifyingHost (0.0f);
    EXPECT_TRUE (f.button.getToggleState()) << "a value of 0 shows on when inverted";

    f.click();
    EXPECT_FALSE (f.button.getToggleState());
    // The toggle went from on (value 0) to off, and off is written as the inverse of 0, which is
    // 1.
    EXPECT_EQ (trigger.getValue(), 1.0f);

    ButtonFixture g;
    // A second fixture, because the first one is inverted. The presses step over the values in
    // between and go from one normalised end to the other: 0, 1, 0.
    g.button.attachToParameter (ZRKParameterKind::lfoType);
    auto& shape = g.parameter (ZRKParameterKind::lfoType);
    shape.setValueNotifyingHost (0.0f);
    g.click();
    EXPECT_EQ (shape.getValue(), 1.0f);
    g.click();
    EXPECT_EQ (shape.getValue(), 0.0f);
}

TEST (ZRKButton, CtrlAndRightPressesRunTheirCallbacksInsteadOfThePress)
{
    ButtonFixture f;
    f.button.attachToParameter (ZRKParameterKind::lfoMidiTrigger);
    HostRecorder host (f.parameter (ZRKParameterKind::lfoMidiTrigger));
    int ctrlClicks = 0, rightClicks = 0, onClicks = 0;
    f.button.onClick = [&] { ++onClicks; };
    f.button.onCtrlClick = [&] (const juce::MouseEvent&) { ++ctrlClicks; };

    // The Ctrl callback takes the place of the whole press: no toggle, no onClick and no value
    // sent to the host.
    f.click (left | juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (ctrlClicks, 1);
    EXPECT_EQ (onClicks, 0);
    EXPECT_FALSE (f.button.getToggleState());
    EXPECT_TRUE (host.values.isEmpty());

    // A right press without its callback is a normal press.
    f.click (juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (f.button.getToggleState());
    EXPECT_EQ (onClicks, 1);

    // From here the same press goes to the callback, so the toggle stays on and onClicks stays at
    // 1.
    f.button.onRightClick = [&] (const juce::MouseEvent&) { ++rightClicks; };
    f.click (juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (rightClicks, 1);
    EXPECT_TRUE (f.button.getToggleState());
    EXPECT_EQ (onClicks, 1);
}

TEST (ZRKButton, ADoubleClickWithSuppressionTogglesTwiceButRunsOnClickOnce)
{
    ButtonFixture f;
    int onClicks = 0, doubleClicks = 0;
    f.button.onClick = [&] { ++onClicks; };
    f.button.onDoubleClick = [&] (const juce::MouseEvent&) { ++doubleClicks; };
    f.button.suppressOnClickOnMultiClick = true;

    // Two clicks on one spot without a pause count as a double click. Both toggle the button (on,
    // then off), but the second runs onDoubleClick and not onClick.
    f.click();
    f.click();
    EXPECT_FALSE (f.button.getToggleState());
    EXPECT_EQ (onClicks, 1);
    EXPECT_EQ (doubleClicks, 1);

    f.click();
    EXPECT_EQ (onClicks, 1) << "a triple click is still a multiple click";
    // Tests whether the std::function still holds a target; it would be false if the suppressed
    // press had left it empty.
    EXPECT_TRUE (static_cast<bool> (f.button.onClick)) << "onClick is put back after the press";
}

TEST (ZRKButton, TreeValuesOfOneShowOnAndEverythingElseOff)
{
    struct Case
    {
        const char* name;
        juce::var value;
        bool on;
    };

    // 1, true and 1.0 count as on. 2 and -1 would convert to true as a bool, yet they show off, so
    // the rule is equality with one and not "non-zero".
    const Case cases[] {
        { "1", 1, true }, { "true", true, true }, { "1.0", 1.0, true },
        { "2", 2, false }, { "0", 0, false }, { "-1", -1, false }, { "\"x\"", "x", false }, { "absent", juce::var(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ButtonFixture f;
        int synced = 0;
        f.button.onToggleSynced = [&] { ++synced; };

        // A void value leaves the property unset, so attaching meets a tree without it.
        if (! c.value.isVoid())
            f.services.session.getTree().setProperty (switchId, c.value, nullptr);

        f.button.attachToSessionState (switchId);
        EXPECT_EQ (f.button.getToggleState(), c.on);
        // A lower bound, so attaching may sync more than once.
        EXPECT_GE (synced, 1);
        EXPECT_EQ (f.services.session.getTree()[switchId], c.value) << "showing the tree never writes back";
    }
}

TEST (ZRKButton, ATreeBoundPressWritesABooleanAndFadeOnClickWrapsTheWrite)
{
    ButtonFixture f;
    f.button.attachToSessionState (switchId);
    f.button.fadeOnClick = true;
    // Reads the tree at the moment of the callback. The text "faded:1" thus proves that the write
    // came first, as a true var turns into the string "1".
    f.button.onFadedClick = [&] { f.services.events.add ("faded:" + f.services.session.getTree()[switchId].toString()); };

    f.click();
    // The type is checked apart from the value, because an integer 1 would convert to true as
    // well.
    EXPECT_TRUE (f.services.session.getTree()[switchId].isBool());
    EXPECT_TRUE (static_cast<bool> (f.services.session.getTree()[switchId]));
    EXPECT_EQ (f.services.events, juce::StringArray ({ "fadeOut", "faded:1", "fadeIn" }));
}

TEST (ZRKButton, TheIconTurnsWithTheToggleState)
{
    ButtonFixture f;
    f.button.iconRotationOn = juce::MathConstants<float>::halfPi;
    // The icon has to turn even though no listener is notified.
    f.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_FLOAT_EQ (f.button.style->icon.rotation, juce::MathConstants<float>::halfPi);
    f.button.setToggleState (false, juce::dontSendNotification);
    EXPECT_FLOAT_EQ (f.button.style->icon.rotation, 0.0f);
}

TEST (ZRKButton, ThePillOf100By30HasCornerRadius14Point5)
{
    ButtonFixture f;
    auto& style = dynamic_cast<ZRKBS_NeumorphicText&> (*f.button.style);

    juce::Path expected;
    // The outline is inset by half a pixel on each side: 100 - 1 = 99 wide, 30 - 1 = 29 high, and
    // the radius is half of that height, 14.5.
    expected.addRoundedRectangle (0.5f, 0.5f, 99.0f, 29.0f, 14.5f, 14.5f, true, true, true, true);
    EXPECT_EQ (style.outline.getBounds(), juce::Rectangle<float> (0.5f, 0.5f, 99.0f, 29.0f));
    // Equal bounds would also fit square corners, so the path elements are compared as text.
    EXPECT_TRUE (style.outline.toString() == expected.toString());

    // The corner is cut away by a radius of 14.5: the pixel at (3, 3) lies outside it, (14, 1) inside.
    const auto image = snapshot (f.button);
    // The corner's circle is centred on (15, 15). The middle of pixel (3, 3) is about 16.3 away
    // from it and so outside the radius of 14.5, while that of (1, 15) is about 13.5 away and
    // inside.
    EXPECT_EQ (image.getPixelAt (3, 3).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (15, 2).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (1, 15).getAlpha(), 255);
}

TEST (ZRKButton, TheRingPresetStandsItsBarUpWhileOffAndTurnsItOnceAppliedTwice)
{
    ButtonFixture f;
    f.button.setBounds (20, 20, 24, 24);
    f.button.applyRingIconStyle();
    EXPECT_EQ (f.button.styleIndex, 5);
    EXPECT_EQ (f.button.style->offColour, juce::Colour (0xff8d7aff));
    EXPECT_EQ (f.button.style->onColour, juce::Colour (0xffa78500));
    EXPECT_EQ (f.button.style->onOverColour, juce::Colour (0xfffbcb15));

    // Renders anew on each call, so it sees the current toggle state. With the centre at (12, 12),
    // the point (12, 10) is hit by an upright bar and (10, 12) by a level one.
    const auto barAt = [&f] (int x, int y) { return snapshot (f.button).getPixelAt (x, y).getAlpha() > 128; };
    EXPECT_TRUE (barAt (12, 10));
    EXPECT_FALSE (barAt (10, 12));

    const auto* parsed = f.button.style->icon.getDrawable();
    ASSERT_NE (parsed, nullptr);
    f.button.applyRingIconStyle();
    // Renders once more, so that a parse put off until painting would also have happened before
    // the pointers are compared.
    snapshot (f.button);
    EXPECT_EQ (f.button.style->icon.getDrawable(), parsed) << "a second call parses nothing again";

    f.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_FALSE (barAt (12, 10));
    EXPECT_TRUE (barAt (10, 12));
}

TEST (ZRKButton, FlatIconStylesTintTheIconByStateHighlightAndPress)
{
    // The magenta fill is none of the expected colours, so an icon that was not tinted fails each
    // case.
    static const char square[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12"><rect x="0" y="0" width="12" height="12" fill="#FF00FF"/></svg>)";

    struct Case
    {
        int style;
        bool on, highlighted, down;
        juce::uint32 argb;
    };

    const Case cases[] {
        { ZRKButtonStyle::flatSVG, false, false, false, 0xfff2f2f5 },
        { ZRKButtonStyle::flatSVG, false, true, false, 0xffa6aec0 },
        { ZRKButtonStyle::flatSVG, true, false, false, 0xff6f788a },
        { ZRKButtonStyle::flatSVG, true, true, true, 0xff8d7aff },
        { ZRKButtonStyle::flatSVGAlt, true, false, false, 0xfffbcb15 },
        { ZRKButtonStyle::flatSVGAlt, true, true, false, 0xffa78500 },
        { ZRKButtonStyle::flatSVGAlt, false, false, true, 0xffa78500 },
        { ZRKButtonStyle::flatSVGPrimaryColor, false, false, false, 0xffa68bfa },
        { ZRKButtonStyle::flatSVGPrimaryColor, false, true, false, 0xff8d7aff },
        { ZRKButtonStyle::flatSVGPrimaryColor, true, false, false, 0xff6f788a },
        { ZRKButtonStyle::flatSVGPrimaryColor, true, false, true, 0xfff2f2f5 },
        { ZRKButtonStyle::flatDualSVG, false, true, false, 0xffa6aec0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.style) + (c.on ? " on" : " off") + (c.highlighted ? " over" : "") + (c.down ? " down" : ""));
        ButtonFixture f;
        f.button.setBounds (20, 20, 28, 28);
        f.button.setStyle (c.style);
        // Replaces the icon after setStyle(), because a newly built style would come with its own.
        f.button.style->icon = ZRKSvgIcon (square, std::strlen (square));
        f.button.setToggleState (c.on, juce::dontSendNotification);
        // Paints through the style directly, so highlight and press are plain arguments and need
        // no mouse. The toggle state still comes from the button.
        const auto image = render (28, 28, [&] (juce::Graphics& g) { f.button.style->paint (g, c.highlighted, c.down); });
        EXPECT_EQ (image.getPixelAt (14, 14), juce::Colour (c.argb));
        EXPECT_EQ (image.getPixelAt (3, 3).getAlpha(), 0) << "nothing but the icon";
    }
}
