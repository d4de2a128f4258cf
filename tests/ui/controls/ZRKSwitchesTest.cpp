/*
 * Drives the two-option and three-state switches with synthetic mouse presses and checks the state
 * they show, the values they write and the order in which host and services hear about it.
 * SwitchFixture puts one control in a window, while its services and an OrderedHost write to the
 * same string list, so fades, gesture edges and values can be compared as one sequence. Tests set
 * the starting value before attaching the OrderedHost, which keeps that setup change out of the
 * list. The last test checks no behaviour of the switches but draws them into PNG sheets at two
 * scales.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/ui/KnobServices.h"
#include "tables/ZRKParameterKind.h"
#include "ui/controls/ZRKThreeStateButton.h"
#include "ui/controls/ZRKTwoOptionRadioButton.h"

namespace
{
    using namespace vrex::test::ui;

    constexpr auto switchesLeft = juce::ModifierKeys::leftButtonModifier;

    /** Records the output fades and the host's gesture edges of one parameter in one order. */
    struct SwitchesRecordingServices : public KnobServices
    {
        // The overrides only log and do not call the base class, so an expected sequence shows
        // where a fade was requested, not that sound was faded.
        void startFadeOut() override { events.add ("fadeOut"); }
        void startFadeIn() override { events.add ("fadeIn"); }
        juce::StringArray events;
    };

    // Registers itself on construction and unregisters on destruction. It keeps references to the
    // parameter and the log, so it has to be declared after the fixture that owns them and is then
    // destroyed first.
    struct OrderedHost : public juce::AudioProcessorParameter::Listener
    {
        OrderedHost (juce::AudioProcessorParameter& p, juce::StringArray& log) : parameter (p), events (log) { parameter.addListener (this); }
        ~OrderedHost() override { parameter.removeListener (this); }
        // Two decimals give the expected lists a fixed text to match, such as "value 1.00".
        void parameterValueChanged (int, float value) override { events.add ("value " + juce::String (value, 2)); }
        void parameterGestureChanged (int, bool starting) override { events.add (starting ? "begin" : "end"); }
        juce::AudioProcessorParameter& parameter;
        juce::StringArray& events;
    };

    // Member order matters: the control receives a pointer to the services and the window receives
    // the control, so they are built in that order and destroyed in reverse. The bounds are set in
    // the constructor body, once all three exist.
    template <typename Control>
    struct SwitchFixture
    {
        explicit SwitchFixture (juce::Rectangle<int> bounds) { control.setBounds (bounds); }

        // Takes a point in the control's own coordinates and shifts it by the control's position:
        // { 80, 12 } on a control at (10, 10) is sent as (90, 22). The first event holds the
        // button down and the second, without modifiers, releases it at the same place.
        void press (juce::Point<float> at, int modifiers = switchesLeft)
        {
            window.sendMouse (at + control.getPosition().toFloat(), juce::ModifierKeys (modifiers));
            window.sendMouse (at + control.getPosition().toFloat(), juce::ModifierKeys());
        }

        SwitchesRecordingServices services;
        Control control { &services };
        DesktopWindow window { control, 200, 100 };
    };

    const char dotIcon[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8"><circle cx="4" cy="4" r="3" fill="#FF00FF"/></svg>)";
}

TEST (ZRKTwoOptionRadioButton, EveryClickTogglesAndWritesOnlyZeroOrOneInsideAGestureTheHostHears)
{
    SwitchFixture<ZRKTwoOptionRadioButton> f ({ 10, 10, 100, 24 });
    f.control.setStyle (2);
    f.control.setOptionTexts ("Hard", "Smooth");
    f.control.fadeOnChange = true;
    f.control.attachToParameter (ZRKParameterKind::crossoverSmooth);
    auto& blend = f.services.parameter (ZRKParameterKind::crossoverSmooth);
    blend.setValueNotifyingHost (0.5f);
    EXPECT_TRUE (f.control.getToggleState()) << "a plain value that is not 0 shows the second option";

    OrderedHost host (blend, f.services.events);

    // A click on the selected (right) option switches to the first: the control is a toggle.
    f.press ({ 80.0f, 12.0f });
    // x 80 lies in the right half of the 100-pixel control, where the selected option already is,
    // yet the state flips. The next press, at x 20, flips it back to the right option.
    EXPECT_FALSE (f.control.getToggleState());
    f.press ({ 20.0f, 12.0f });
    EXPECT_TRUE (f.control.getToggleState());
    // The fades must enclose the gesture and the gesture must enclose the value, so the value
    // changes after the fade-out request and before the fade-in request.
    EXPECT_EQ (f.services.events, juce::StringArray ({ "fadeOut", "begin", "value 0.00", "end", "fadeIn",
                                                       "fadeOut", "begin", "value 1.00", "end", "fadeIn" }));

    // A host change moves the switch without writing back.
    f.services.events.clear();
    blend.setValueNotifyingHost (0.0f);
    EXPECT_FALSE (f.control.getToggleState());
    // A lone value entry shows that the switch followed the host without a gesture, a fade or a
    // second write.
    EXPECT_EQ (f.services.events, juce::StringArray ({ "value 0.00" }));
}

TEST (ZRKTwoOptionRadioButton, ATreeBoundSwitchWritesABoolAndTheThumbFollowsTheSelection)
{
    const juce::Identifier modeId ("TEST_PING_PONG");
    SwitchFixture<ZRKTwoOptionRadioButton> f ({ 10, 10, 100, 24 });
    f.control.setStyle (2);
    f.control.setOptionTexts ("Stereo", "Ping Pong");
    f.control.attachToSessionState (modeId);
    f.press ({ 20.0f, 12.0f });
    EXPECT_EQ (f.services.session.getTree()[modeId], juce::var (true));

    // The thumb's blue-purple gradient sits behind the selected option only.
    const auto thumbIsAt = [&f] (int x)
    {
        // Takes a new snapshot on each call, so it sees the state after the latest press. The x
        // positions 25 and 75 are the middles of the two halves, and y 4 is close to the top edge.
        const auto pixel = snapshot (f.control).getPixelAt (x, 4);
        return pixel.getBlue() > 200 && pixel.getRed() > 90;
    };
    EXPECT_TRUE (thumbIsAt (75));
    EXPECT_FALSE (thumbIsAt (25));
    // The same point on the left half is pressed as before, and this time it turns the switch off.
    f.press ({ 20.0f, 12.0f });
    EXPECT_EQ (f.services.session.getTree()[modeId], juce::var (false));
    EXPECT_TRUE (thumbIsAt (25));
    EXPECT_FALSE (thumbIsAt (75));
}

TEST (ZRKThreeStateButton, PressesFromOneWriteTwoZeroOneEachInAGestureInsideAFade)
{
    SwitchFixture<ZRKThreeStateButton> f ({ 10, 10, 24, 24 });
    f.control.fadeOnChange = true;
    int clicks = 0;
    f.control.onClick = [&] { ++clicks; };
    f.control.attachToParameter (ZRKParameterKind::limitingOption);
    auto& limiter = f.services.parameter (ZRKParameterKind::limitingOption);
    limiter.setPlainValueNotifyingHost (1.0f);
    EXPECT_EQ (f.control.getState(), 1);

    OrderedHost host (limiter, f.services.events);
    juce::Array<float> plains;

    for (int i = 0; i < 3; ++i)
    {
        f.press ({ 12.0f, 12.0f });
        plains.add (limiter.getPlainValue());
    }

    // The cycle goes up by one and wraps after 2, so a start at 1 gives 2, 0, 1.
    EXPECT_EQ (plains, juce::Array<float> ({ 2.0f, 0.0f, 1.0f }));
    EXPECT_EQ (clicks, 3);
    // The empty entry marks the place of the value, whose number differs from press to press, so
    // only its prefix is compared there.
    const juce::StringArray one { "fadeOut", "begin", "", "end", "fadeIn" };
    // Three presses of five events each. A wrong count ends the test here, before the loop
    // compares entries by position; index 7, for example, is 7 % 5 = 2, the value of the second
    // press.
    ASSERT_EQ (f.services.events.size(), 15);

    for (int i = 0; i < 15; ++i)
        if (one[i % 5].isNotEmpty())
            EXPECT_EQ (f.services.events[i], one[i % 5]) << i;
        else
            EXPECT_TRUE (f.services.events[i].startsWith ("value")) << i;
}

TEST (ZRKThreeStateButton, ValuesTruncateADisabledButtonIgnoresPressesAndUnboundItCyclesItself)
{
    SwitchFixture<ZRKThreeStateButton> f ({ 10, 10, 24, 24 });
    f.control.icon = ZRKSvgIcon (dotIcon, std::strlen (dotIcon));
    int clicks = 0;
    f.control.onClick = [&] { ++clicks; };

    // With no parameter attached the button starts at 0 and keeps its own state, still calling
    // onClick once per press.
    for (const auto expected : { 1, 2, 0 })
    {
        f.press ({ 12.0f, 12.0f });
        EXPECT_EQ (f.control.getState(), expected);
    }

    EXPECT_EQ (clicks, 3);

    // Each state shows its own circle: grey, blue-purple, red-orange (away from the icon).
    const juce::Colour expectedNearTopLeft[] { juce::Colour (0xff353d47), juce::Colour (0xff665cea), juce::Colour (0xffff4647) };

    for (int s = 0; s < 3; ++s)
    {
        // The state is assigned directly instead of by a press, so the click count stays at 3 for
        // the check further down.
        f.control.state = s;
        f.control.repaint();
        const auto pixel = snapshot (f.control).getPixelAt (6, 6);
        EXPECT_LT (std::abs (pixel.getRed() - expectedNearTopLeft[s].getRed()), 40) << s;
        EXPECT_LT (std::abs (pixel.getBlue() - expectedNearTopLeft[s].getBlue()), 40) << s;
    }

    juce::Component parent;
    // Adding the control to this parent takes it out of its previous one, so the press is
    // delivered by calling mouseDown directly. Disabling the parent also disables the child, which
    // is the condition under test.
    parent.addAndMakeVisible (f.control);
    parent.setEnabled (false);
    f.control.state = 0;
    f.control.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                           &f.control, &f.control, juce::Time(), {}, juce::Time(), 1, false));
    EXPECT_EQ (f.control.getState(), 0);
    EXPECT_EQ (clicks, 3);

    // A plain value of 1.9 shows state 1.
    SwitchFixture<ZRKThreeStateButton> bound ({ 10, 10, 24, 24 });
    bound.control.attachToParameter (ZRKParameterKind::inputGain);
    bound.services.parameter (ZRKParameterKind::inputGain).setPlainValueNotifyingHost (1.9f);
    // Confirms that the parameter really holds 1.9 and did not snap to a whole number. State 1
    // then has to come from truncation, as rounding would give 2.
    EXPECT_NEAR (bound.services.parameter (ZRKParameterKind::inputGain).getPlainValue(), 1.9f, 1e-3f);
    EXPECT_EQ (bound.control.getState(), 1);
}

TEST (ZRKSwitchesContactSheet, EveryTwoOptionStyleAndThreeStateLookInEachState)
{
    KnobServices services;

    for (const auto scale : { 1.0f, 2.0f })
    {
        const int cellWidth = 130, cellHeight = 100;
        juce::Image sheet (juce::Image::ARGB, juce::roundToInt (5 * cellWidth * scale), juce::roundToInt (3 * cellHeight * scale), true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff2b2f36));

        // Puts the control in a temporary cell and draws the cell's snapshot at the scaled
        // position. The cell paints no background, so several controls can be drawn into the same
        // grid cell one after another. When the cell is destroyed it lets go of the control, which
        // belongs to the caller.
        const auto place = [&] (juce::Component& control, juce::Rectangle<int> bounds, int column, int row)
        {
            juce::Component cell;
            cell.setSize (cellWidth, cellHeight);
            cell.addAndMakeVisible (control);
            control.setBounds (bounds);
            g.drawImageAt (cell.createComponentSnapshot (cell.getLocalBounds(), true, scale),
                           juce::roundToInt (column * cellWidth * scale), juce::roundToInt (row * cellHeight * scale));
        };

        // Style 0 stands for a button on which setStyle is never called. The columns are the
        // styles, with the off state in row 0 and the on state in row 1.
        for (int style = 0; style <= 4; ++style)
        {
            for (const auto on : { false, true })
            {
                ZRKTwoOptionRadioButton button (&services);

                if (style > 0)
                    button.setStyle (style);

                const bool vertical = style <= 1;
                button.setOptionTexts (style == 1 ? "PRE" : "Hard", style == 1 ? "POST" : "Smooth");
                button.setToggleState (on, juce::dontSendNotification);
                place (button, vertical ? juce::Rectangle<int> (style == 1 ? 50 : 30, 6, style == 1 ? 30 : 70, 88) : juce::Rectangle<int> (10, 36, 110, 28),
                       style, on ? 1 : 0);
            }
        }

        for (int look = 0; look <= 1; ++look)
        {
            for (int state = 0; state < 3; ++state)
            {
                ZRKThreeStateButton button (&services);
                button.icon = ZRKSvgIcon (dotIcon, std::strlen (dotIcon));
                button.look = look;
                button.state = state;
                // The three states share one cell per look, side by side at x 20, 50 and 80.
                place (button, { 20 + 30 * state, 38, 24, 24 }, look, 2);
            }
        }

        writePng (sheet, "switches-x" + juce::String (juce::roundToInt (scale)));
        EXPECT_FALSE (isFullyTransparent (sheet));
    }
}
