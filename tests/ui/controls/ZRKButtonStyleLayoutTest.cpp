/*
 * Checks where styles put icons and text, by painting a StyledButton and measuring the ink of a
 * solid magenta square or of the label. The style is set up through its concrete type, then the
 * button is painted and the ink's bounds compared with positions worked out from the button size.
 * The last test depends on its order of paints, because that style remembers having been on.
 */
#include <gtest/gtest.h>

#include "support/ui/StyledButton.h"
#include "tables/ZRKFonts.h"
#include "ui/controls/ZRKBS_FlatSVGText.h"
#include "ui/controls/ZRKBS_TextOne.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyle.h"

namespace
{
    using namespace vrex::test::ui;

    /** A 12 x 12 buttonStyleLayoutMagenta square: its ink shows exactly where a style put the icon. */
    const char square[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12"><rect x="0" y="0" width="12" height="12" fill="#FF00FF"/></svg>)";
    const juce::Colour buttonStyleLayoutMagenta (0xffff00ff);
}

TEST (ZRKButtonStyleLayout, FlatSVGTextPlacesItsGroupLeftRightOrCentred)
{
    // One placement of the same 12-pixel icon, with name used to label a failure.
    struct Case
    {
        const char* name;
        int justification;
        int offsetX;
        int expectedIconLeft; // the group's left edge, where a 12-pixel icon laid out 12 wide starts
    };

    // A 100-pixel button, icon laid out 12 wide, no text: the group is 6 + 12 pixels wide.
    const Case cases[] {
        { "left from the offset", juce::Justification::left, 5, 5 },
        { "right: the group ends at the right edge", juce::Justification::right, 0, 100 - 18 },
        { "centred", juce::Justification::centred, 0, (100 - 18) / 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StyledButton b (ZRKButtonStyle::flatSVGText, 100, 24);
        b.giveIcon (square);
        // Casting to a reference throws std::bad_cast if the factory returns another style, so the
        // test fails there and does not go on with a wrong object.
        auto& style = dynamic_cast<ZRKBS_FlatSVGText&> (*b.button.style);
        style.contentJustification = c.justification;
        style.contentOffsetX = c.offsetX;
        style.iconWidthOverride = 12;
        style.icon.setColour (buttonStyleLayoutMagenta);
        // Icon and off colour are both magenta, so the exact-colour search finds the square
        // whether or not the style tints it.
        style.offColour = buttonStyleLayoutMagenta;
        const auto ink = StyledButton::inkOf (b.paint(), buttonStyleLayoutMagenta);
        // With a group of 18 the left edge is 5, 100 - 18 = 82 or 82 / 2 = 41. Right-justified,
        // the icon covers 82 to 94 and the group's other 6 pixels fill the rest up to 100.
        EXPECT_NEAR (ink.getX(), c.expectedIconLeft, 1) << "the icon is centred on half its laid-out width from the group's left";
        EXPECT_EQ (ink.getWidth(), 12);
    }

    // An override of 20 lays the icon out 20 wide: its centre moves to 10 from the group's left.
    StyledButton wide (ZRKButtonStyle::flatSVGText, 100, 24);
    wide.giveIcon (square);
    auto& style = dynamic_cast<ZRKBS_FlatSVGText&> (*wide.button.style);
    style.contentJustification = juce::Justification::left;
    style.iconWidthOverride = 20;
    style.offColour = buttonStyleLayoutMagenta;
    const auto wideInk = StyledButton::inkOf (wide.paint(), buttonStyleLayoutMagenta);
    // Laid out 12 wide, the icon would be centred on 6; the override of 20 moves that to 10. The
    // centre is measured because it depends on the laid-out width and not on how wide the square
    // is drawn.
    EXPECT_NEAR (wideInk.getCentreX(), 10, 1) << wideInk.toString();
}

TEST (ZRKButtonStyleLayout, NeumorphicV2CentresIconGapAndTextAsOneGroup)
{
    StyledButton b (ZRKButtonStyle::neumorphicV2, 120, 30);
    b.giveIcon (square);
    b.button.setButtonText ("Go");

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (ZRKFonts::get().ui12, "Go", 0.0f, 0.0f);
    const auto textWidth = glyphs.getBoundingBox (0, -1, true).getWidth();
    // Half of icon and text is taken off the middle, 6 leads from the icon's left edge to its
    // centre, and 4 is half of an 8-pixel gap. With a text width of 16 the centre is 60 - 14 + 6 -
    // 4 = 48: the icon covers 42 to 54, the text 62 to 78, and the group is centred on 60.
    const auto expectedCentre = 60.0f - (12.0f + textWidth) * 0.5f + 6.0f - 4.0f;

    const auto ink = StyledButton::inkOf (b.paint(), buttonStyleLayoutMagenta);
    EXPECT_NEAR (ink.toFloat().getCentreX(), expectedCentre, 1.0f);
    EXPECT_NEAR (ink.toFloat().getCentreY(), 15.0f, 1.0f);

    // Without text the gap has to go as well; if it stayed, the icon would sit 4 pixels left of
    // the middle.
    b.button.setButtonText ({});
    EXPECT_NEAR (StyledButton::inkOf (b.paint(), buttonStyleLayoutMagenta).toFloat().getCentreX(), 60.0f, 1.0f) << "alone, the icon is centred";
}

TEST (ZRKButtonStyleLayout, TextOneSplitsLinesInsetsAndTurnsText)
{
    StyledButton lines (ZRKButtonStyle::textOne, 60, 40);
    lines.button.setButtonText ("Up\r\nDown");
    const auto twoLines = inkBounds (lines.paint(), juce::Colours::transparentBlack);
    EXPECT_LT (twoLines.getY(), 20);
    EXPECT_GT (twoLines.getBottom(), 20);

    StyledButton inset (ZRKButtonStyle::textOne, 30, 6);
    inset.button.setButtonText ("Text");
    // The insets apply on both sides: 30 - 2 * 10 leaves a width of 10, while 6 - 2 * 4 would be
    // negative and ends as a height of 0.
    dynamic_cast<ZRKBS_TextOne&> (*inset.button.style).textInsets = { 10, 4 };
    EXPECT_TRUE (isFullyTransparent (inset.paint())) << "the text rectangle (10, 4, 10, 0) holds nothing";

    StyledButton upright (ZRKButtonStyle::textOne, 20, 100);
    upright.button.setButtonText ("Vertical");
    dynamic_cast<ZRKBS_TextOne&> (*upright.button.style).verticalText = true;
    const auto turned = inkBounds (upright.paint(), juce::Colours::transparentBlack);
    // Written across, the word would be wider than tall, so a height over three times the width
    // shows that it was turned.
    EXPECT_GT (turned.getHeight(), 3 * turned.getWidth());
}

TEST (ZRKButtonStyleLayout, MiniRadioDotIsOutlinedAlwaysAndFilledOnlyWhenOn)
{
    StyledButton b (ZRKButtonStyle::miniRadioWithText, 80, 20);
    // The lambda holds the button by reference and paints anew on each call, so it reports the
    // state at that moment. The dot's rectangle (1, 7, 6, 6) has its centre at (4, 10).
    const auto centreOfDot = [&b] { return b.paint().getPixelAt (4, 10).getAlpha(); };
    EXPECT_LT (centreOfDot(), 100);
    EXPECT_GT (b.paint().getPixelAt (1, 10).getAlpha(), 0) << "the outline at the dot's left edge (1, 7, 6, 6)";

    b.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (centreOfDot(), 255);
}

TEST (ZRKButtonStyleLayout, NeumorphicSVGAlt1KeepsTheLightTintAfterSwitchingOff)
{
    StyledButton b (ZRKButtonStyle::neumorphicSVGAlt1, 30, 30);
    b.giveIcon (square);
    // This paint has to come before the button is first switched on, as the icon's own magenta
    // does not return afterwards.
    EXPECT_EQ (b.paint().getPixelAt (15, 15), buttonStyleLayoutMagenta) << "the icon's own colours until shown on";

    b.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (b.paint().getPixelAt (15, 15), juce::Colour (0xfff2f2f5));
    b.button.setToggleState (false, juce::dontSendNotification);
    // Off again, the icon still has the light tint and not its first colour, so the look of an off
    // button depends on its past.
    EXPECT_EQ (b.paint().getPixelAt (15, 15), juce::Colour (0xfff2f2f5));
}
