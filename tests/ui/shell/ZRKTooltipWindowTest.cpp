#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ui/EditorHarness.h"
#include "ui/shell/ZRKTooltipWindow.h"

namespace
{
    using namespace vrex::test::ui;

    /** The editor's delay before a tip shows. */
    constexpr int tipDelayMs = 750;

    /** A window with a control that has a tooltip, a control without one, and the tooltip window. */
    struct TipFixture
    {
        TipFixture()
        {
            content.setBounds (0, 0, 300, 120);
            withTip.setTooltip ("Turns the stage on");
            withTip.setBounds (10, 10, 80, 30);
            content.addAndMakeVisible (withTip);
            withoutTip.setBounds (150, 10, 80, 30);
            content.addAndMakeVisible (withoutTip);
        }

        /** Brings the test window to the front, so this process is the foreground one. */
        bool makeForeground()
        {
            window.window.getPeer()->grabFocus();
            return vrex::test::pumpMessagesUntil ([] { return juce::Process::isForegroundProcess(); }, 1000);
        }

        /** Hovers a point for longer than the delay and tells whether a tip is showing. */
        bool tipShowsAfterHovering (juce::Point<float> point)
        {
            window.moveMouse (point);
            return vrex::test::pumpMessagesUntil ([this] { return tips.isVisible(); }, tipDelayMs + 600);
        }

        juce::Component content;
        juce::TextButton withTip { "With tip" };
        juce::Label withoutTip { {}, "No tip" };
        DesktopWindow window { content, 300, 120 };
        ZRKTooltipWindow tips { &content, tipDelayMs };
    };
}

TEST (ZRKTooltipWindow, ShowsTheControlsTipOnlyOnceTipsAreSwitchedOn)
{
    TipFixture f;
    ASSERT_TRUE (f.makeForeground());
    EXPECT_EQ (f.tips.getTipFor (f.withTip), juce::String()) << "tips start switched off";
    EXPECT_FALSE (f.tipShowsAfterHovering ({ 40.0f, 25.0f }));

    f.tips.tooltipsShown = true;
    EXPECT_EQ (f.tips.getTipFor (f.withTip), "Turns the stage on");
    EXPECT_EQ (f.tips.getTipFor (f.withoutTip), juce::String());
    f.window.moveMouseAway();
    EXPECT_TRUE (f.tipShowsAfterHovering ({ 42.0f, 26.0f }));

    const auto picture = f.tips.createComponentSnapshot (f.tips.getLocalBounds());
    writePng (picture, "tooltip");
    EXPECT_FALSE (isFullyTransparent (picture));

    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (f.tips.getTipFor (f.withTip), juce::String()) << "no tip while a button is held";
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
}
