/*
 * Exercises the list as a user of the panel sees it: connections are made or removed in the shared
 * services, and the tests read back both the model's rows and the row components on screen.
 * Rebuilding sorts the rows, whereas a change that arrives while the list is showing must leave
 * the existing rows in place. The remaining tests cover ownership of offered row components, the
 * units of an amount and the painting of the scroll bar.
 */
#include <gtest/gtest.h>

#include "modulation/ZRKModulatorSlot.h"
#include "support/ui/KnobServices.h"
#include "ui/modulation/ZRKModMatrixListBox.h"
#include "ui/modulation/ZRKModMatrixRow.h"

namespace
{
    using namespace vrex::test;
    using namespace vrex::test::ui;

    struct ListInWindow
    {
        ListInWindow() { listBox.setSize (801, 6 * ZRKModMatrixListBox::rowHeight); }

        void rebuild()
        {
            listBox.clearRows();
            listBox.rebuild();
        }

        // Writes each row as slot>parameter, so LFO on the input gain reads 0>13 and the blank row
        // at the end reads -1>-1.
        juce::String listed()
        {
            juce::StringArray lines;

            for (int i = 0; i < listBox.getNumRows(); ++i)
                lines.add (juce::String (listBox.model.getRow (i).modulatorSlot) + ">" + juce::String (listBox.model.getRow (i).parameterIndex));

            return lines.joinIntoString (" ");
        }

        // Gives null when the list has no component for that row, which is why callers assert it
        // before use where the row is in doubt.
        ZRKModMatrixRow* row (int index) { return dynamic_cast<ZRKModMatrixRow*> (listBox.list.getComponentForRowNumber (index)); }

        KnobServices services;
        ZRKModMatrixListBox listBox { &services };
        DesktopWindow window { listBox, 801, 6 * ZRKModMatrixListBox::rowHeight };
    };

    /** A channel of a colour lifted a fifth of the way to white, as a double. */
    int liftedChannel (int channel) { return static_cast<int> (255.0 - (255.0 - channel) * 0.8); }
}

TEST (ModMatrixListBox, ALineBeyondTheRowsDropsTheOfferedComponent)
{
    ListInWindow f;
    f.rebuild();
    // With no connections the list still holds its blank row, so row 1 is the first index past the
    // end.
    ASSERT_EQ (f.listBox.getNumRows(), 1);

    // JUCE hands ownership of the offered component to the callee, which must delete it when it
    // returns null; the safe pointer turns null once that has happened.
    auto* offered = new juce::Component();
    const juce::Component::SafePointer<juce::Component> watch (offered);

    EXPECT_EQ (f.listBox.refreshComponentForRow (1, false, offered), nullptr);
    EXPECT_EQ (watch.getComponent(), nullptr);
    EXPECT_NE (f.row (0), nullptr);
}

TEST (ModMatrixListBox, FollowsConnectionsMadeAndRemovedElsewhereWithoutReordering)
{
    ListInWindow f;
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::curve2, 0.5f);
    f.rebuild();
    ASSERT_EQ (f.listed(), "2>33 -1>-1");

    // A knob's drop elsewhere: listed just above the blank row although its slot sorts first.
    f.services.connect (Kind::inputGain, ZRKModulatorSlot::lfo, 0.5f);
    EXPECT_EQ (f.listed(), "2>33 0>13 -1>-1");
    ASSERT_NE (f.row (1), nullptr);
    EXPECT_EQ (f.row (1)->sourceButton.getButtonText(), "LFO");

    f.services.modulation().removeModulatorConnection (Kind::cutoff, ZRKModulatorSlot::curve2);
    EXPECT_EQ (f.listed(), "0>13 -1>-1");
    // The component at row 0 showed Curve 2 before, so this checks that it was refreshed along
    // with the model.
    EXPECT_EQ (f.row (0)->sourceButton.getButtonText(), "LFO");
}

TEST (ModMatrixListBox, AMappingSwitchOfAListedTargetShowsTheAmountInTheNewUnits)
{
    ListInWindow f;
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::lfo, 0.25f);
    auto& cutoff = f.services.parameter (Kind::cutoff);
    cutoff.setCurrentMappingSkipModel (1);   // Hz, a skewed mapping: percent
    f.rebuild();
    EXPECT_EQ (f.row (0)->amountSlider.getShownText(), "25%");

    cutoff.setCurrentMappingSkipModel (0);   // a linear -60 .. 60 mapping: depths of -120 .. 120
    // The stored depth stays 0.25; over a span of 120 it reads 0.25 * 120 = 30.
    EXPECT_EQ (f.row (0)->amountSlider.getShownText(), "+30.00");
}

TEST (ModMatrixListBox, TheScrollBarThumbLightensUnderTheMouseAndItsTrackStaysTheSame)
{
    ListInWindow f;
    auto& scrollBar = f.listBox.list.getViewport()->getVerticalScrollBar();
    const auto thumb = scrollBar.findColour (juce::ScrollBar::thumbColourId);
    ASSERT_EQ (thumb, juce::Colour (0xffa6aec0));

    const auto draw = [&] (bool over)
    {
        // The thumb covers 20 to 60 along the bar, so y = 40 samples the thumb and y = 90 the bare
        // track.
        return render (7, 100, [&] (juce::Graphics& g) { f.listBox.lookAndFeel.drawScrollbar (g, scrollBar, 0, 0, 7, 100, true, 20, 40, over, false); },
                       juce::Colour (0xff1c1f24));
    };

    const auto resting = draw (false), hovered = draw (true);
    EXPECT_EQ (pixelAt (resting, 3, 40), thumb);
    // For the red channel 0xa6 = 166 this gives 255 - 89 * 0.8 = 183.8, cut to 183.
    EXPECT_EQ (pixelAt (hovered, 3, 40), juce::Colour::fromRGB (static_cast<juce::uint8> (liftedChannel (0xa6)), static_cast<juce::uint8> (liftedChannel (0xae)),
                                                                 static_cast<juce::uint8> (liftedChannel (0xc0))));
    EXPECT_EQ (pixelAt (resting, 3, 90), pixelAt (hovered, 3, 90));
    writePng (hovered, "ModMatrixScrollBarHovered");
}

TEST (ModMatrixListBox, ConnectionsMadeWhileHiddenAreListedInOrderWhenShownAgain)
{
    ListInWindow f;
    f.services.connect (Kind::cutoff, ZRKModulatorSlot::curve2, 0.5f);
    f.rebuild();
    f.listBox.setVisible (false);

    f.services.connect (Kind::inputGain, ZRKModulatorSlot::lfo, 0.5f);
    f.listBox.setVisible (true);
    // Rows are not cleared first, yet the rebuild must sort the new LFO row ahead of the Curve 2
    // row that was already listed.
    f.listBox.rebuild();

    EXPECT_EQ (f.listed(), "0>13 2>33 -1>-1");
}
